#pragma once
// Command-line options of the app.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/time/DateTime.h"

namespace vantorel {

struct Options {
    bool headless = false;
    bool driver = false;
    std::filesystem::path dataDir;   // empty: the default data folder
    std::filesystem::path assetDir;  // empty: the installed assets
    std::optional<vt::DateTime> clock;
    std::optional<std::uint64_t> seed;
    int windowHeight = 0;  // 0: fit the screen
    // For smoke tests of the window: stop after this many frames, saving the last one as a PNG.
    int exitAfterFrames = 0;
    std::filesystem::path screenshotAtExit;
    // The cloud server's address, and a settings file read over the shipped one.
    std::optional<std::string> cloudUrl;
    std::filesystem::path cloudConfig;
    bool frameStats = false;  // log what the window's frames cost
    // Back up or restore the data folder, then leave without opening the app.
    std::filesystem::path backupFile, restoreFile;
    bool assumeYes = false;  // restore without asking
    bool showHelp = false;
    bool showVersion = false;
};

// Null error text on success; otherwise what was wrong, for the user.
std::optional<std::string> ParseOptions(int argc, char** argv, Options& out);
std::string UsageText();

}  // namespace vantorel
