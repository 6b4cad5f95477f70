// vantorel-cloud: accounts, the JSON database and the account-server endpoint for Vantorel.
#include <curl/curl.h>

#include <iostream>

#include "App.h"
#include "HttpServer.h"
#include "Log.h"
#include "platform/log/Log.h"

namespace {

// Starts the server process: it reads the command line, loads the settings, opens the storage,
// builds the mailer, the app and the HTTP server on top of it, and then serves until Run returns.
// The order matters, since each object is handed references or settings made before it, and the
// public address is known only after the port is bound. The exit code is 0 for success, 1 for a
// failure while starting or running, and 2 for a bad option or setting.
constexpr const char* kVersion = "0.1.0";

// The app's assets for the web page's room pictures: the setting, else the ones installed beside
// this binary, else the checkout's it was built from; "none" or nothing found: no pictures.
std::filesystem::path AssetsDir(const std::filesystem::path& setting) {
    if (setting == "none") return {};
    // An explicit setting is taken as it is, without looking for a pictures folder in it; that
    // test is for the two guessed places below.
    if (!setting.empty()) return setting;
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Both candidates are built before the loop body runs, so reusing ec in is_directory cannot
    // change the first one. When the link cannot be read, that candidate is an empty path and is
    // skipped.
    for (const auto& dir : {ec ? std::filesystem::path() : self.parent_path() / VT_CLOUD_ASSETS_FROM_BINARY,
                            std::filesystem::path(VT_CLOUD_CHECKOUT_ASSETS)})
        if (!dir.empty() && std::filesystem::is_directory(dir / "pictures", ec)) return dir;
    return {};
}

void Usage() {
    std::cout
        << "Usage: vantorel-cloud [--config FILE] [--set KEY=VALUE]... [--check] [--help] [--version]\n\n"
           "Serves Vantorel accounts, cloud saves and shared rooms over HTTP(S) (docs/cloud-api.md),\n"
           "and the statistics page at /stats.\n\n"
           "  --config FILE     read settings from FILE (lines of key = value, # comments)\n"
           "  --set KEY=VALUE   one setting, over the file and the environment\n"
           "  --check           read the settings, open the storage, migrate it, and exit\n\n"
           "Settings (each also as an environment variable, shown in brackets):\n"
        << vtc::ConfigHelp()
        << "\nStops on SIGTERM or SIGINT after finishing the requests under way (drain_timeout).\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path configFile;
    std::map<std::string, std::string> overrides;
    bool checkOnly = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        } else if (arg == "--version") {
            std::cout << "vantorel-cloud " << kVersion << "\n";
            // An option that lacks its value, such as a final --config, fails the i + 1 < argc
            // test and ends up in the unknown option branch.
            return 0;
        } else if (arg == "--config" && i + 1 < argc) {
            configFile = argv[++i];
        } else if (arg == "--set" && i + 1 < argc) {
            std::string kv = argv[++i];
            // Splits at the first '=', so a value may hold more of them: "a=b=c" sets a to "b=c".
            // A key given twice keeps its last value.
            auto eq = kv.find('=');
            if (eq == std::string::npos) {
                std::cerr << "--set wants KEY=VALUE\n";
                return 2;
            }
            overrides[kv.substr(0, eq)] = kv.substr(eq + 1);
        } else if (arg == "--check") {
            checkOnly = true;
        } else {
            std::cerr << "unknown option " << arg << " (see --help)\n";
            return 2;
        }
    }
    try {
        auto config = vtc::LoadConfig(configFile, overrides);
        vtc::log::Init(config.logLevel);
        // The app's saved-state reader logs in the app's form; the server reports its own way.
        vt::log::SetStderrEnabled(false);
        vt::log::SetHistoryEnabled(false);
        config.assetsDir = AssetsDir(config.assetsDir);
        vtc::InitCrypto();
        // libcurl wants its global setup done before other threads use it, so this comes ahead of
        // the mailer and the server.
        curl_global_init(CURL_GLOBAL_DEFAULT);
        if (config.storage.rfind("sqlite:", 0) == 0) std::filesystem::create_directories(config.dataDir);
        vtc::Clock clock(config.clockFile);
        if (!config.clockFile.empty()) vtc::log::Warn("test_clock", {{"file", config.clockFile.string()}});
        vtc::log::Info("web_assets",
                       {{"dir", config.assetsDir.empty() ? "none" : config.assetsDir.string()}});
        // SQLite gets a size that covers the workers and the hashing jobs together, so 8 workers
        // and 2 hashing jobs give 10; other storage uses its own pool setting.
        vtc::Store store(vtc::OpenStorage(config.storage, config.storage.rfind("sqlite:", 0) == 0
                                                              ? config.workerThreads + config.hashConcurrency
                                                              : config.pgPoolSize));
        // A check ends here, with the storage opened but no port bound and no mailer started.
        if (checkOnly) {
            std::cout << "ok\n";
            return 0;
        }
        vtc::PasswordHasher hasher(config.hashMemoryKiB, config.hashPasses, config.hashConcurrency);
        if (hasher.Weak())
            vtc::log::Warn("weak_password_hashing", {{"note", "below 19 MiB and 2 passes: tests only"}});
        vtc::Mailer mailer(config, store, clock);
        vtc::App app(config, store, hasher, mailer, clock);
        vtc::HttpServer server(config, app);
        mailer.Start();  // before the port is announced: its outbox folder exists from then on
        auto where = server.Bind();
        // Needs the address that Bind returned, so an unset public URL cannot be filled in
        // earlier.
        if (config.publicUrl.empty())
            config.publicUrl = (config.tlsCert.empty() ? "http://" : "https://") + where;
        mailer.Kick();  // mails queued before a restart go out now
        server.Run();
        mailer.Stop();
        curl_global_cleanup();
        return 0;
    } catch (const vtc::ConfigError& e) {
        // Setting errors go straight to stderr, as they can arise before the log has been set up.
        std::cerr << "vantorel-cloud: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        vtc::log::Error("fatal", {{"error", e.what()}});
        return 1;
    }
}
