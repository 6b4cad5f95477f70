#pragma once
// Runs the real app in-process without a window: its own data folder, a set clock, a fixed seed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/AppRuntime.h"
#include "app/driver/Driver.h"
#include "core/Script.h"
#include "platform/log/Log.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "store/Catalogue.h"

namespace vantorel::testing {

inline std::filesystem::path FreshFolder(const std::string& tag) {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Parameterised tests have a '/' in their names; one folder per test, so removing it leaves nothing
    // behind.
    auto leaf = "vantorel-" + tag + "-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" +
                info->name();
    std::replace(leaf.begin(), leaf.end(), '/', '_');
    auto dir = std::filesystem::temp_directory_path() / leaf;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

class AppFixture : public ::testing::Test {
  protected:
    std::filesystem::path dataDir;
    std::unique_ptr<AppRuntime> app;
    std::unique_ptr<Driver> driver;
    std::size_t logStart = 0;
    // The catalogue the store lists instead of the installed one, from the next launch on.
    const Catalogue* storeCatalogue = nullptr;
    // The assets the next launch reads instead of the installed ones.
    std::filesystem::path assetDir;
    // The cloud server the next launch speaks to.
    std::optional<std::string> cloudUrl;

    void SetUp() override {
        vt::log::SetStderrEnabled(false);
        dataDir = FreshFolder("app");
    }
    void TearDown() override {
        driver.reset();
        app.reset();
        std::filesystem::remove_all(dataDir);
    }

    // Writes preferences as an earlier run would have left them.
    void SeedPrefs(const std::function<void(vt::PreferenceStore&)>& write) {
        std::string error;
        auto prefs = vt::SqlitePreferenceStore::Open(dataDir / "preferences.sqlite3", &error);
        ASSERT_TRUE(prefs) << error;
        write(*prefs);
        ASSERT_TRUE(prefs->Flush());
    }

    // Starts on an empty data folder that holds only this saved state (and what `morePrefs` writes).
    void LaunchFresh(const std::string& stateJson, const std::function<void(vt::PreferenceStore&)>& morePrefs,
                     const std::string& clock) {
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        SeedPrefs([&](vt::PreferenceStore& p) {
            p.SetString("STATE", stateJson);
            if (morePrefs) morePrefs(p);
        });
        Launch(clock);
    }

    // Starts the app and runs frames until the main scene has run its start-up.
    void Launch(const std::string& clock = "2026-03-14T09:00:00") {
        driver.reset();
        app.reset();
        logStart = vt::log::LinesFrom(0).next;
        Options o;
        o.headless = o.driver = true;
        o.dataDir = dataDir;
        o.clock = vt::DateTime::ParseIso(clock);
        o.seed = 7;
        o.assetDir = assetDir;
        o.cloudUrl = cloudUrl;
        app = std::make_unique<AppRuntime>(o);
        app->Session().catalogueOverride = storeCatalogue;
        std::string error;
        ASSERT_TRUE(app->Start(&error)) << error;
        driver = std::make_unique<Driver>(*app);
        for (int i = 0; i < 120 && !MainStarted(); ++i) app->Frame(1.f / 60.f);
        ASSERT_TRUE(MainStarted()) << "the main scene never started";
    }
    bool MainStarted() { return app->Platform().app.sceneIndex == 1 && app->Session().state != nullptr; }

    // Ends the app in order and starts it again on the same data, as a person reopening it.
    void Relaunch(const std::string& clock = "2026-03-14T09:00:00") {
        app->Shutdown();
        Launch(clock);
    }

    vt::Node& Ui(const std::string& path) {
        return app->World().Root().Require("Canvas/UIContainer/" + path);
    }
    bool Visible(const std::string& path) { return Ui(path).ActiveInHierarchy(); }
    std::string Cmd(const std::string& json) {
        bool quit = false;
        return driver->Handle(json, quit);
    }
    std::vector<std::string> LogSinceLaunch() { return vt::log::LinesFrom(logStart).lines; }
    bool Logged(const std::string& needle) {
        for (auto& l : LogSinceLaunch())
            if (l.find(needle) != std::string::npos) return true;
        return false;
    }
    State& St() { return *app->Session().state; }
};

}  // namespace vantorel::testing
