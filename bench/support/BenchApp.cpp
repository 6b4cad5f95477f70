/*
 * Starts the app headless with a fixed clock and seed, so that runs are repeatable, then steps
 * frames until scene 1 has a session state. The data folder carries the process id and is emptied
 * before the start.
 */
#include "support/BenchApp.h"

#include <unistd.h>

#include "core/Script.h"
#include "platform/log/Log.h"

namespace bench {

vantorel::Options BenchApp::HeadlessOptions(const std::filesystem::path& dir) {
    vantorel::Options o;
    o.headless = o.driver = true;
    o.dataDir = dir;
    o.clock = vt::DateTime::ParseIso("2026-03-14T09:00:00");
    o.seed = 1;
    return o;
}

void BenchApp::RunToMainScene(vantorel::AppRuntime& app) {
    // Gives up after 200 frames, about 3.3 seconds of app time.
    for (int i = 0; i < 200 && !(app.Platform().app.sceneIndex == 1 && app.Session().state); ++i)
        app.Frame(1.f / 60.f);
    app.Frame(1.f / 60.f);
}

BenchApp::BenchApp(const std::string& tag) {
    vt::log::SetStderrEnabled(false);
    dir_ =
        std::filesystem::temp_directory_path() / ("vantorel-bench-" + tag + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    app_ = std::make_unique<vantorel::AppRuntime>(HeadlessOptions(dir_));
    std::string error;
    if (!app_->Start(&error)) return;
    RunToMainScene(*app_);
    ok_ = app_->Session().state != nullptr;
}

BenchApp::~BenchApp() {
    // The app goes before the folder it uses.
    app_.reset();
    std::filesystem::remove_all(dir_);
}

}  // namespace bench
