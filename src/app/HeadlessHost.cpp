/*
 * Steps an AppRuntime frame by frame without a window, then saves a PNG if one was asked for and
 * shuts the app down. The signal handler only sets gStop; the loop looks at it before each frame,
 * so a frame under way is finished. The screenshot comes before Shutdown because it is drawn from
 * the live node tree, and its result decides the exit status.
 */
#include "app/HeadlessHost.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "app/AppRuntime.h"
#include "platform/log/Log.h"
#include "platform/render/Capture.h"

namespace vantorel {
namespace {
std::atomic<bool> gStop{false};
void OnSignal(int) {
    gStop = true;
}

constexpr int kScreenshotWidth = 750;

bool SaveScreenshot(AppRuntime& app, const std::filesystem::path& file) {
    vt::Node* canvas = app.World().Root().FindChild("Canvas");
    vt::Vec2 size = canvas ? canvas->Size() : vt::Vec2{750, 1334};
    std::string error;
    if (vt::RenderToPng(app.World().Root(), size, kScreenshotWidth, file, app.Platform().assetFolder.string(),
                        &error))
        return true;
    vt::log::Error("Could not save the screenshot " + file.string() + ": " + error);
    return false;
}
}  // namespace

int RunHeadless(AppRuntime& app) {
    gStop = false;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    const Options& options = app.GetOptions();
    const int frameLimit = options.exitAfterFrames;
    // Both conditions matter: with no frame limit, a loop that never sleeps would spin until a
    // signal came.
    const bool driven = app.ManualClock() != nullptr && frameLimit > 0;
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    for (int frame = 0; !gStop && (frameLimit == 0 || frame < frameLimit); ++frame) {
        int fps = app.Platform().app.targetFrameRate > 0 ? app.Platform().app.targetFrameRate : 60;
        if (driven) {
            app.Frame(1.f / static_cast<float>(fps));
            continue;
        }
        // Paced from the previous frame's start: at 60 fps the gap is 1'000'000 / 60 = 16666 µs. A
        // late frame is followed at once, and missed ones are not made up.
        std::this_thread::sleep_until(last + std::chrono::microseconds(1'000'000 / fps));
        auto now = clock::now();
        app.Frame(std::chrono::duration<float>(now - last).count());
        last = now;
    }
    bool shot = options.screenshotAtExit.empty() || SaveScreenshot(app, options.screenshotAtExit);
    app.Shutdown();
    return shot ? 0 : 1;
}

}  // namespace vantorel
