#pragma once
// Settings: built-in defaults, then a config file of `key = value` lines, then VT_CLOUD_<KEY>
// environment variables, then --set key=value options.
#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace vtc {

struct Config {
    std::string listen = "127.0.0.1:8787";
    std::string publicUrl;  // links in mails; defaults to the bound address
    std::filesystem::path dataDir;
    std::string storage;  // sqlite:PATH or postgresql://...
    std::filesystem::path outboxDir;
    std::string smtpUrl, smtpUser, smtpPassword, mailFrom = "Vantorel <no-reply@localhost>";
    std::string tlsCert, tlsKey;
    std::vector<std::string> trustedProxies;
    std::filesystem::path portFile;   // the bound address is written here once listening
    std::filesystem::path clockFile;  // tests only: Unix seconds read from this file
    // The app's assets folder, whose item pictures the statistics page draws rooms with; empty:
    // found beside the binary (main.cpp); "none": the page draws rooms as labelled places.
    std::filesystem::path assetsDir;
    std::string logLevel = "info";
    bool accessLog = true;

    int ioThreads = 2;
    int workerThreads = 8;
    int hashConcurrency = 4;
    int pgPoolSize = 8;
    int maxPending = 4096;
    int maxConnections = 10000;

    std::uint32_t hashMemoryKiB = 19456;  // 19 MiB
    std::uint32_t hashPasses = 2;

    std::int64_t accessTokenTtl = 3600;
    std::int64_t refreshTokenTtl = 30 * 86400;
    std::int64_t verifyTokenTtl = 86400;
    std::int64_t resetTokenTtl = 3600;

    std::int64_t limitWindow = 600;
    std::int64_t limitPerAccount = 20;
    std::int64_t limitPerAddress = 100;

    std::size_t maxHeaderBytes = 16 * 1024;
    std::int64_t readTimeout = 30;
    std::int64_t idleTimeout = 60;
    std::int64_t drainTimeout = 10;

    std::int64_t mailRetrySeconds = 60;
    int mailMaxAttempts = 10;
};

struct ConfigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the file (when non-empty), the environment and the overrides; throws ConfigError.
Config LoadConfig(const std::filesystem::path& file, const std::map<std::string, std::string>& overrides);

std::string ConfigHelp();

}  // namespace vtc
