// The window-less host: --frames N runs exactly N frames on the app's clock, then quits in order.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/AppRuntime.h"
#include "app/HeadlessHost.h"
#include "platform/log/Log.h"
#include "support/AppFixture.h"

namespace vantorel {
namespace {

class HeadlessHost : public ::testing::Test {
  protected:
    std::filesystem::path dir;
    void SetUp() override {
        vt::log::SetStderrEnabled(false);
        dir = testing::FreshFolder("headless");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    Options Frames(int n) {
        Options o;
        o.headless = o.driver = true;  // notifications in the app: nothing reaches the desktop
        o.dataDir = dir / "data";
        o.clock = vt::DateTime::ParseIso("2026-03-14T09:00:00");
        o.exitAfterFrames = n;
        return o;
    }
};

TEST_F(HeadlessHost, RunsExactlyTheFramesAskedForEachAFrameOfTheAppsClock) {
    // Past the splash too, which loads the main screen half a second in.
    for (int n : {1, 3, 90}) {
        AppRuntime app(Frames(n));
        std::string error;
        ASSERT_TRUE(app.Start(&error)) << error;
        auto frames = app.World().FrameCount();
        auto ticks = app.ManualClock()->Now().Ticks();
        EXPECT_EQ(RunHeadless(app), 0);
        EXPECT_EQ(app.World().FrameCount() - frames, static_cast<std::uint64_t>(n));
        // Driven, not paced by real time: the clock moved by exactly n sixtieths of a second.
        double seconds = static_cast<double>(app.ManualClock()->Now().Ticks() - ticks) / 1e7;
        EXPECT_NEAR(seconds, n / 60.0, 1e-6) << n << " frames";
    }
}

TEST_F(HeadlessHost, AScreenshotThatCannotBeSavedFailsTheRunWithAMessage) {
    Options o = Frames(2);
    o.screenshotAtExit = dir / "no such folder" / "shot.png";
    AppRuntime app(o);
    std::string error;
    ASSERT_TRUE(app.Start(&error)) << error;
    std::size_t from = vt::log::LinesFrom(0).next;
    EXPECT_EQ(RunHeadless(app), 1);
    bool said = false;
    for (const auto& line : vt::log::LinesFrom(from).lines)
        said = said || line.find("Could not save the screenshot") != std::string::npos;
    EXPECT_TRUE(said);
}

}  // namespace
}  // namespace vantorel
