/*
 * Measures the CPU time of a frame's phases and logs averages at intervals. Begin closes the phase
 * before it and opens the next; EndFrame closes the last one, adds up the frame and, once the
 * interval is over, reports and starts afresh. When disabled, both return at once.
 */
#include "app/FrameStats.h"

#include <SDL.h>
#include <fmt/format.h>

#include <ctime>

#include "platform/log/Log.h"

namespace vantorel {

namespace {
double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
}  // namespace

double FrameStats::ThreadCpuSeconds() {
    // This clock counts only the calling thread's work, so Begin and EndFrame must be called from
    // the same thread; sleeping adds next to nothing.
    return CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
}

void FrameStats::Stop() {
    // A negative index means that no phase is open.
    if (current_ < 0) return;
    spent_[current_] += ThreadCpuSeconds() - phaseStart_;
    current_ = -1;
}

void FrameStats::Begin(Phase phase) {
    if (!enabled_) return;
    Stop();
    current_ = static_cast<int>(phase);
    phaseStart_ = ThreadCpuSeconds();
}

void FrameStats::EndFrame(std::int64_t repaintedPixels, bool presented) {
    if (!enabled_) return;
    Stop();
    ++frames_;
    presented_ += presented ? 1 : 0;
    repainted_ += repaintedPixels;
    std::uint64_t now = SDL_GetPerformanceCounter();
    // Zero marks an interval not yet started; the first frame's end starts it.
    if (windowStart_ == 0) {
        windowStart_ = now;
        processStart_ = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    }
    double seconds =
        static_cast<double>(now - windowStart_) / static_cast<double>(SDL_GetPerformanceFrequency());
    if (seconds < kReportSeconds) return;
    processSpent_ = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart_;
    vt::log::Info(Report(seconds));
    *this = FrameStats(true);
    // Set again after the reset, so the next interval begins exactly where this one ended.
    windowStart_ = now;
    processStart_ = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
}

std::string FrameStats::Report(double seconds) const {
    if (frames_ == 0) return {};
    // For example, 0.3 s over 60 frames is 5 ms per frame.
    auto perFrame = [&](Phase p) { return spent_[static_cast<int>(p)] * 1000.0 / frames_; };
    return fmt::format(
        "Frames: {:.1f} per second; CPU per frame {:.2f} ms update, {:.2f} ms draw, {:.2f} ms present; "
        "{:.2f} ms for the whole process (its other threads too); {} of {} frames shown; {:.0f} pixels "
        "repainted per frame",
        frames_ / seconds, perFrame(Phase::Update), perFrame(Phase::Draw), perFrame(Phase::Present),
        processSpent_ * 1000.0 / frames_, presented_, frames_, static_cast<double>(repainted_) / frames_);
}

}  // namespace vantorel
