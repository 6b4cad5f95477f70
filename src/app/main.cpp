// Vantorel: a study companion that turns study time into care for a virtual bunny.
#include <csignal>
#include <cstdio>
#include <iostream>

#include "app/AppRuntime.h"
#include "app/BackupCommand.h"
#include "app/DesktopHost.h"
#include "app/HeadlessHost.h"
#include "app/Options.h"
#include "app/driver/Driver.h"
#include "platform/log/Log.h"

int main(int argc, char** argv) {
    vantorel::Options options;
    if (auto problem = vantorel::ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "vantorel: %s\n\n%s", problem->c_str(), vantorel::UsageText().c_str());
        return 2;
    }
    if (options.showHelp) {
        std::fputs(vantorel::UsageText().c_str(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::puts("vantorel " VT_VERSION);
        return 0;
    }
    if (!options.backupFile.empty() || !options.restoreFile.empty()) {
        // The terminal carries the answer, not the saved data the log would show.
        vt::log::SetStderrMinimum(vt::log::Level::Warn);
        return vantorel::RunBackupCommand(options, std::cin, std::cout, std::cerr);
    }

    // Only the driver reads the log's history; in a window the terminal shows warnings only.
    vt::log::SetHistoryEnabled(options.driver);
    if (!options.headless && !options.driver) vt::log::SetStderrMinimum(vt::log::Level::Warn);
    std::string error;
    // Before the data folder is touched: without a display there is nothing to run.
    if (!options.headless && !vantorel::OpenDisplay(&error)) {
        std::fprintf(stderr, "vantorel: %s\n", error.c_str());
        return 1;
    }
    vantorel::AppRuntime app(options);
    if (!app.Start(&error)) {
        vt::log::Error("Vantorel could not start: " + error);
        std::fprintf(stderr, "vantorel: could not start: %s\n", error.c_str());
        return 1;
    }
    if (options.driver) {
        // Standard output carries the driver's answers only.
        std::ios::sync_with_stdio(false);
        vantorel::Driver driver(app);
        return driver.Run(std::cin, std::cout);
    }
    if (options.headless) return vantorel::RunHeadless(app);
    if (vantorel::RunDesktop(app, &error)) return 0;
    vt::log::Error("The window could not be shown: " + error);
    return 1;
}
