#pragma once
// Everything the features need from the device, reached from one place. The app sets it up once at
// start; each test sets up its own (memory store, manual clock, recording services).
#include <filesystem>

#include "platform/services/AppControl.h"

namespace vt {

class PreferenceStore;
class Clock;
class Random;
class Notifications;
class Links;
class RewardedAds;
class TrackPlayer;
class World;
class HttpClient;
class AuthService;
class CloudDatabase;
class CredentialStore;
struct CloudConfig;

struct Platform {
    PreferenceStore* prefs = nullptr;
    Clock* clock = nullptr;
    Random* random = nullptr;
    Notifications* notifications = nullptr;
    Links* links = nullptr;
    RewardedAds* ads = nullptr;
    TrackPlayer* music = nullptr;
    World* world = nullptr;
    // The cloud: HTTP, the hosted accounts and database, where secrets are kept, and the settings.
    HttpClient* http = nullptr;
    AuthService* auth = nullptr;
    CloudDatabase* database = nullptr;
    CredentialStore* credentials = nullptr;
    const CloudConfig* cloud = nullptr;
    AppControl app;
    std::filesystem::path dataFolder;
    // The user's own cache folder, for files handed to other apps (a shared picture).
    std::filesystem::path cacheFolder;
    std::filesystem::path assetFolder;

    // The platform in force; a Scope installs one for its lifetime.
    static Platform& Current();
    class Scope {
      public:
        explicit Scope(Platform& platform);
        ~Scope();
        Scope(const Scope&) = delete;

      private:
        Platform* previous_;
    };
};

}  // namespace vt
