#pragma once
// The running app without its window: services, the world, the scenes, one frame at a time.
// The desktop window and the automation driver both drive it.
#include <memory>
#include <string>

#include "app/Options.h"
#include "core/AppSession.h"
#include "platform/Platform.h"
#include "platform/audio/Audio.h"
#include "platform/audio/TrackPlayer.h"
#include "platform/engine/World.h"
#include "platform/random/Random.h"
#include "platform/services/AuthService.h"
#include "platform/services/CloudConfig.h"
#include "platform/services/CloudDatabase.h"
#include "platform/services/CredentialStore.h"
#include "platform/services/HouseAds.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Links.h"
#include "platform/services/Notifications.h"
#include "platform/time/Clock.h"

namespace vt {
class FolderLock;
class SqlitePreferenceStore;
class MprisBridge;
}  // namespace vt

namespace vantorel {

class AppRuntime {
  public:
    explicit AppRuntime(Options options);
    ~AppRuntime();
    AppRuntime(const AppRuntime&) = delete;

    // Opens the data folder and the store and loads the splash scene; false with a message for the user.
    bool Start(std::string* error);
    // One frame of `dt` seconds; a manual clock moves with it. The frame's saves are committed at its end.
    void Frame(float dt);
    // A user operation has ended (a frame, an automation command): its saves reach the disk in one
    // transaction, and a problem with saving is shown to the user.
    void EndOperation();
    // An orderly exit: pending preferences are flushed.
    void Shutdown();

    void SetBackground(bool background);
    void SetFocus(bool focused);

    vt::World& World() { return world_; }
    vt::Platform& Platform() { return platform_; }
    vt::ManualClock* ManualClock() { return manualClock_.get(); }
    vt::PreferenceStore& Prefs();
    const Options& GetOptions() const { return options_; }
    vt::RecordingAudioOutput& Audio() { return audio_; }
    // The music tracks' player: one that keeps frame time until the window gives it the audio device.
    vt::TrackPlayer& Music() { return *music_; }
    void SetTrackPlayer(std::unique_ptr<vt::TrackPlayer> player);
    // Answers the desktop's media keys for the player through the session bus, when there is one.
    void StartMediaControls();
    // What this run's screens share: the saved state, the drag flag, the selections.
    vantorel::AppSession& Session() { return session_; }
    // The cloud's HTTP client (null before Start).
    vt::HttpClient* Http() { return http_.get(); }
    // Our own rewarded clips; the driver decides how their loads end and finishes or closes them.
    vt::HouseAds& Ads() { return *ads_; }

  private:
    void StartCloud(const std::filesystem::path& data);

    Options options_;
    // Outlives the world, whose components reach it until they are gone.
    AppSession session_;
    AppSession::Scope sessionScope_{session_};
    // Outlives the world too: the main controller takes its handlers off it when the scene goes.
    std::unique_ptr<vt::HouseAds> ads_;
    vt::World world_;
    vt::Platform platform_;
    std::unique_ptr<vt::Platform::Scope> scope_;
    std::unique_ptr<vt::FolderLock> folderLock_;
    std::unique_ptr<vt::SqlitePreferenceStore> prefs_;
    std::unique_ptr<vt::Clock> clock_;
    std::unique_ptr<vt::ManualClock> manualClock_;
    vt::Random random_;
    std::unique_ptr<vt::Notifications> notifications_;
    std::unique_ptr<vt::Links> links_;
    vt::RecordingAudioOutput audio_;
    std::unique_ptr<vt::TrackPlayer> music_;
    std::unique_ptr<vt::MprisBridge> mediaControls_;
    // The cloud, made in Start once the data folder is known; each one uses those above it.
    vt::CloudConfig cloudConfig_;
    std::unique_ptr<vt::CredentialStore> credentials_;
    std::unique_ptr<vt::HttpClient> http_;
    std::unique_ptr<vt::AuthService> auth_;
    std::unique_ptr<vt::CloudDatabase> database_;
    std::string assetFoldersTried_;
    bool shutDown_ = false;
};

}  // namespace vantorel
