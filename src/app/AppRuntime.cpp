#include "app/AppRuntime.h"

#include <cstdlib>

#include "app/AssetFolder.h"
#include "core/Scenes.h"
#include "core/Script.h"
#include "online/HostedServices.h"
#include "platform/audio/MprisBridge.h"
#include "platform/desktop/FolderWindow.h"
#include "platform/log/Log.h"
#include "platform/prefs/DataFolder.h"
#include "platform/prefs/FolderLock.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/DesktopNotifications.h"

namespace vantorel {

AppRuntime::AppRuntime(Options options) : options_(std::move(options)) {
    if (options_.seed) random_.Seed(*options_.seed);
    if (options_.clock) {
        manualClock_ = std::make_unique<vt::ManualClock>(*options_.clock);
    } else {
        clock_ = std::make_unique<vt::SystemClock>();
    }
    if (options_.headless) {
        links_ = std::make_unique<vt::RecordingLinks>();
    } else {
        links_ = std::make_unique<vt::DesktopLinks>();
    }
    platform_.clock = manualClock_ ? static_cast<vt::Clock*>(manualClock_.get()) : clock_.get();
    platform_.random = &random_;
    // The driver and the tests need delivery they can predict; the desktop one is made in Start,
    // once the data folder is known.
    if (options_.driver) notifications_ = std::make_unique<vt::InAppNotifications>();
    platform_.notifications = notifications_.get();
    platform_.links = links_.get();
    platform_.world = &world_;
    platform_.assetFolder = FindAssetFolder(options_.assetDir, &assetFoldersTried_);
    vt::HouseAds::Options ads;
    ads.inventoryFile = platform_.assetFolder / "data/house_ads.json";
    ads_ = std::make_unique<vt::HouseAds>(std::move(ads));
    platform_.ads = ads_.get();
    SetTrackPlayer(std::make_unique<vt::RecordingTrackPlayer>(platform_.assetFolder / "music"));
    scope_ = std::make_unique<vt::Platform::Scope>(platform_);
    vt::AudioSource::SetOutput(&audio_);
}

AppRuntime::~AppRuntime() {
    Shutdown();
    vt::AudioSource::SetOutput(nullptr);
}

void AppRuntime::SetTrackPlayer(std::unique_ptr<vt::TrackPlayer> player) {
    mediaControls_.reset();  // they answer for the player that goes
    music_ = std::move(player);
    platform_.music = music_.get();
}

void AppRuntime::StartMediaControls() {
    mediaControls_ = std::make_unique<vt::MprisBridge>(*music_);
    if (!mediaControls_->Ok()) mediaControls_.reset();
}

vt::PreferenceStore& AppRuntime::Prefs() {
    return *prefs_;
}

bool AppRuntime::Start(std::string* error) {
    if (platform_.assetFolder.empty()) {
        *error = "the app's pictures and layouts are not installed (looked in " + assetFoldersTried_ +
                 "); name their folder with --assets DIR";
        return false;
    }
    if (!IsAssetFolder(platform_.assetFolder)) {
        *error = platform_.assetFolder.string() + " holds no app assets (no layout/ and pictures/ folders)";
        return false;
    }
    std::filesystem::path data = options_.dataDir.empty() ? vt::DefaultDataFolder() : options_.dataDir;
    if (!vt::EnsureFolder(data, error)) return false;
    // Before anything in the folder is touched: a second instance must leave the first one's data alone.
    vt::FolderLock::Outcome locked;
    folderLock_ = vt::FolderLock::Take(data, &locked, error);
    if (!folderLock_) {
        // Started again to get at it: the running one's window comes forward where the desktop allows.
        if (locked == vt::FolderLock::Outcome::HeldByAnother && !options_.headless)
            vt::log::Info(std::string("The running instance: ") +
                          vt::Describe(vt::RaiseFolderWindow(data, std::chrono::seconds(2))));
        return false;
    }
    platform_.dataFolder = data;
    // A run on a folder of its own (the driver, the tests) keeps its cache there too.
    platform_.cacheFolder = options_.dataDir.empty() ? vt::DefaultCacheFolder() : data / "cache";
    vt::log::OpenFile(data / "vantorel.log");
    vt::log::Info("Assets from " + platform_.assetFolder.string());
    prefs_ = vt::SqlitePreferenceStore::Open(data / "preferences.sqlite3", error);
    if (!prefs_) return false;
    if (prefs_->RecoveredFromDamage()) {
        vt::log::Warn("The preference file was damaged and was kept as " + prefs_->DamagedCopy().string());
        session_.damagedStateNotice =
            "Your saved data file could not be read, so Vantorel started fresh. The old "
            "file was kept as " +
            prefs_->DamagedCopy().string() + ".";
    }
    platform_.prefs = prefs_.get();
    StartCloud(data);
    if (!notifications_) {
        notifications_ =
            vt::MakeDesktopNotifications(data, AppIconFile(platform_.assetFolder), *platform_.clock);
        platform_.notifications = notifications_.get();
    }
    try {
        world_.SetScene(BuildScene(kSplashScene));
    } catch (const vt::LayoutError& e) {
        *error = std::string("the app's screens could not be read: ") + e.what();
        return false;
    }
    return true;
}

void AppRuntime::StartCloud(const std::filesystem::path& data) {
    std::vector<std::filesystem::path> files = {platform_.assetFolder / "data/cloud.json"};
    if (!options_.cloudConfig.empty()) {
        files.push_back(options_.cloudConfig);
    } else if (options_.dataDir.empty()) {
        const char* xdg = std::getenv("XDG_CONFIG_HOME");
        const char* home = std::getenv("HOME");
        if (xdg && *xdg) {
            files.push_back(std::filesystem::path(xdg) / "vantorel/cloud.json");
        } else if (home && *home) {
            files.push_back(std::filesystem::path(home) / ".config/vantorel/cloud.json");
        }
    } else {
        // A run on a folder of its own (the driver, the tests) reads no settings from elsewhere.
        files.push_back(data / "cloud.json");
    }
    std::optional<std::string> url = options_.cloudUrl;
    if (const char* env = std::getenv("VANTOREL_CLOUD_URL"); !url && env && *env) url = env;
    std::vector<std::string> problems;
    cloudConfig_ = vt::LoadCloudConfig(files, url, &problems);
    for (const std::string& p : problems) vt::log::Warn("Cloud settings: " + p);
    vt::log::Info("Cloud server: " + (cloudConfig_.server.empty() ? "none" : cloudConfig_.server));
    // Automation runs keep their secrets beside their data unless told otherwise: never the desktop's
    // keyring.
    vt::CredentialBackend backend = cloudConfig_.credentials;
    if (backend == vt::CredentialBackend::Auto && options_.driver) backend = vt::CredentialBackend::File;
    credentials_ = vt::OpenCredentialStore(data, backend);
    http_ = std::make_unique<vt::HttpClient>(cloudConfig_.timeouts, cloudConfig_.caFile);
    auth_ = std::make_unique<vt::AuthService>(*http_, *credentials_, cloudConfig_.server);
    database_ = std::make_unique<vt::CloudDatabase>(*auth_);
    platform_.cloud = &cloudConfig_;
    platform_.credentials = credentials_.get();
    platform_.http = http_.get();
    platform_.auth = auth_.get();
    platform_.database = database_.get();
}

void AppRuntime::Frame(float dt) {
    if (manualClock_) manualClock_->Advance(dt);
    // Requests that ended since the last frame complete now, so that this frame's waiting steps see them.
    if (http_) http_->Poll();
    ads_->Update(dt);
    music_->Advance(dt);
    if (mediaControls_) mediaControls_->Pump();
    try {
        world_.Step(dt);
    } catch (const vt::LayoutError& e) {
        // Only a broken install can get here (the main scene's layout); the message says what is wrong.
        vt::log::Error(std::string("The main screen could not be built: ") + e.what());
        throw;
    }
    EndOperation();
    if (notifications_) notifications_->Deliver(platform_.clock->Now().Ticks());
}

void AppRuntime::EndOperation() {
    session_.Commit();
    // A notice waits for the main screen, which shows it.
    Script* script = Script::Instance();
    if (!script) return;
    if (std::string notice = session_.TakeSaveNotice(); !notice.empty())
        script->Menu().ShowSaveNotice(notice);
}

void AppRuntime::SetBackground(bool background) {
    if (platform_.app.inBackground == background) return;
    platform_.app.inBackground = background;
    ads_->OnApplicationPause(background);
    music_->SetAppInBackground(background);
    world_.NotifyApplicationPause(background);
    EndOperation();
}

void AppRuntime::SetFocus(bool focused) {
    world_.NotifyApplicationFocus(focused);
    EndOperation();
}

void AppRuntime::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    // A request still under way ends now, so that nothing waits for a server at exit.
    if (http_) http_->Close();
    HostedServices::Join();
    // The scene ends as any scene does, so that what its components keep for their OnDisable (a room
    // item let go a moment ago, waiting to be saved) is saved with the rest.
    if (scope_) world_.SetScene(std::make_unique<vt::Node>("Closed"));
    if (prefs_ && !prefs_->Flush())
        vt::log::Error("Could not write the preferences at exit: " + prefs_->LastError());
}

}  // namespace vantorel
