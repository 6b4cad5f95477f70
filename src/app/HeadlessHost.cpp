#include "app/HeadlessHost.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "app/AppRuntime.h"

namespace vantorel {
namespace {
std::atomic<bool> gStop{false};
void OnSignal(int) {
    gStop = true;
}
}  // namespace

int RunHeadless(AppRuntime& app) {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    while (!gStop) {
        int fps = app.Platform().app.targetFrameRate > 0 ? app.Platform().app.targetFrameRate : 60;
        auto frameEnd = last + std::chrono::microseconds(1'000'000 / fps);
        std::this_thread::sleep_until(frameEnd);
        auto now = clock::now();
        app.Frame(std::chrono::duration<float>(now - last).count());
        last = now;
    }
    app.Shutdown();
    return 0;
}

}  // namespace vantorel
