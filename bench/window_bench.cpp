// The real binary as a user starts it: the first drawn frame in a window and the peak memory, each
// beside a plain SDL program that opens the same window (bench/plain), and the headless start with a
// large saved state. The window benchmarks need a display: `make bench` gives them Xvfb.
// Goals: the first frame under 100 ms and no slower than the plain program with SDL's default
// renderer; under 80 MB peak in every state; a headless start under 100 ms at 100,000 blocks.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/TextFile.h"
#include "support/BenchStates.h"
#include "support/ChildRun.h"

namespace {
namespace fs = std::filesystem;
using bench::ChildRun;
using bench::RunChild;

constexpr int kRuns = 7;

std::string AppBinary() {
    // Another build of the app can be measured with the same benchmark.
    const char* other = std::getenv("VT_BENCH_APP");
    return other && *other ? other : VT_APP_BINARY;
}

fs::path Folder(const std::string& tag) {
    fs::path dir = fs::temp_directory_path() / ("vantorel-bench-" + tag + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

bool NeedsDisplay(benchmark::State& st) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) return true;
    st.SkipWithError("no display: run under xvfb-run (make bench does)");
    return false;
}

std::vector<std::string> AppWindow(const fs::path& data, int height, int frames) {
    return {AppBinary(), "--data-dir",          data.string(), "--window-height", std::to_string(height),
            "--frames",  std::to_string(frames)};
}
std::vector<std::string> Plain(const char* renderer, int height) {
    return {VT_PLAIN_WINDOW, renderer, std::to_string(height)};
}

// Start to exit of a run that ends after its first frame (the exit is in both).
void BM_WindowFirstFrame(benchmark::State& st) {
    if (!NeedsDisplay(st)) return;
    const int height = static_cast<int>(st.range(0));
    fs::path dir = Folder("first-frame");
    std::vector<double> app, plainDefault, plainSoftware, appCpu, defaultCpu, softwareCpu;
    // A first start: the store made, and the caches (in the data folder, as it is given by name).
    RunChild(AppWindow(dir / "data", height, 1));
    for (auto _ : st) {
        for (int i = 0; i < kRuns; ++i) {
            ChildRun a = RunChild(AppWindow(dir / "data", height, 1));
            ChildRun d = RunChild(Plain("default", height));
            ChildRun s = RunChild(Plain("software", height));
            if (!a.ok || !d.ok || !s.ok) return st.SkipWithError("a program failed");
            app.push_back(a.ms);
            plainDefault.push_back(d.ms);
            plainSoftware.push_back(s.ms);
            appCpu.push_back(a.cpuMs);
            defaultCpu.push_back(d.cpuMs);
            softwareCpu.push_back(s.cpuMs);
        }
    }
    double appMs = bench::Median(app), defaultMs = bench::Median(plainDefault);
    st.counters["app_ms"] = appMs;
    st.counters["plain_default_ms"] = defaultMs;
    st.counters["plain_software_ms"] = bench::Median(plainSoftware);
    st.counters["ratio_to_plain_default"] = appMs / defaultMs;
    st.counters["app_cpu_ms"] = bench::Median(appCpu);
    st.counters["plain_default_cpu_ms"] = bench::Median(defaultCpu);
    st.counters["plain_software_cpu_ms"] = bench::Median(softwareCpu);
    st.counters["cpu_ratio_to_plain_default"] = bench::Median(appCpu) / bench::Median(defaultCpu);
    fs::remove_all(dir);
}
BENCHMARK(BM_WindowFirstFrame)->Arg(736)->Arg(1334)->Iterations(1)->Unit(benchmark::kMillisecond);

// Peak resident memory of 2 s in the window (the splash, then the main screen), in MB.
void BM_WindowPeakMemory(benchmark::State& st) {
    if (!NeedsDisplay(st)) return;
    fs::path dir = Folder("memory");
    const std::int64_t blocks = st.range(0);
    if (blocks >= 0 && !bench::WriteDataFolder(dir / "data", bench::FurnishedState(blocks)))
        return st.SkipWithError("could not write the data folder");
    std::vector<double> app, plainDefault, plainSoftware;
    RunChild(AppWindow(dir / "data", 736, 120));
    for (auto _ : st) {
        for (int i = 0; i < 3; ++i) {
            ChildRun a = RunChild(AppWindow(dir / "data", 736, 120));
            ChildRun d = RunChild(Plain("default", 736));
            ChildRun s = RunChild(Plain("software", 736));
            if (!a.ok || !d.ok || !s.ok) return st.SkipWithError("a program failed");
            app.push_back(a.peakMb);
            plainDefault.push_back(d.peakMb);
            plainSoftware.push_back(s.peakMb);
        }
    }
    st.counters["app_peak_mb"] = bench::Median(app);
    st.counters["plain_default_mb"] = bench::Median(plainDefault);
    st.counters["plain_software_mb"] = bench::Median(plainSoftware);
    st.counters["ratio_to_goal_80mb"] = bench::Median(app) / 80.0;
    fs::remove_all(dir);
}
// -1: an empty data folder; otherwise a furnished room with that many blocks.
BENCHMARK(BM_WindowPeakMemory)
    ->Arg(-1)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The whole process's CPU time per frame in the window, as --frame-stats logs it every five seconds,
// with every room item in the room: everything moving (the effects and animated items), or the same
// room without them (the anchor). Goal: under 2 ms at 750 x 1334 with everything moving.
void BM_WindowRoomFrame(benchmark::State& st) {
    if (!NeedsDisplay(st)) return;
    const int height = static_cast<int>(st.range(0));
    const bool moving = st.range(1) != 0;
    fs::path dir = Folder("room-frame");
    vantorel::State state = bench::FurnishedState(10000);
    if (!moving)
        for (vantorel::PlayerOwnedItem& item : state.ownedItems)
            if (item.category == "animated_undraggable" || item.category == "animated") item.visible = false;
    if (!bench::WriteDataFolder(dir / "data", state))
        return st.SkipWithError("could not write the data folder");
    std::vector<std::string> args = AppWindow(dir / "data", height, 60 * 12);
    args.push_back("--frame-stats");
    // A screenshot of the last frame where VT_BENCH_SHOTS names a folder, to see what was measured.
    if (const char* shots = std::getenv("VT_BENCH_SHOTS"))
        args.insert(args.end(),
                    {"--screenshot", (fs::path(shots) / ("room-" + std::to_string(height) +
                                                         (moving ? "-moving" : "-still") + ".png"))
                                         .string()});
    for (auto _ : st)
        if (!RunChild(args).ok) return st.SkipWithError("the app failed");
    // The last full report: the room has been up for its five seconds.
    std::string log = vt::ReadWholeFile(dir / "data" / "vantorel.log").value_or("");
    const std::string marker = "ms draw, ";
    std::size_t at = log.rfind("Frames: ");
    std::size_t whole = at == std::string::npos ? at : log.find("ms present; ", at);
    if (whole == std::string::npos) return st.SkipWithError("no frame report in the log");
    double processMs = std::atof(log.c_str() + whole + std::strlen("ms present; "));
    st.counters["process_cpu_ms_per_frame"] = processMs;
    // The renderer's share and the window's, from the same report.
    for (const char* phase : {"update", "draw", "present"}) {
        std::size_t end = log.find(std::string(" ms ") + phase, at);
        std::size_t start = end == std::string::npos ? end : log.rfind(' ', end - 1);
        if (start != std::string::npos)
            st.counters[std::string(phase) + "_ms"] = std::atof(log.c_str() + start + 1);
    }
    st.counters["ratio_to_goal_2ms"] = processMs / 2.0;
    fs::remove_all(dir);
}
BENCHMARK(BM_WindowRoomFrame)
    ->Args({736, 1})
    ->Args({1334, 1})
    ->Args({1334, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// From the start of the process to its end once the main screen has started (40 driven frames: the
// splash lasts 30), headless: the saved state read, the main screen built, the start-up's save.
void BM_HeadlessStart(benchmark::State& st) {
    fs::path dir = Folder("headless-start");
    if (!bench::WriteDataFolder(dir / "data", bench::MakeState(st.range(0))))
        return st.SkipWithError("could not write the data folder");
    const std::vector<std::string> args = {
        AppBinary(), "--headless",          "--frames",   "40",
        "--clock",   "2026-03-14T09:00:00", "--data-dir", (dir / "data").string()};
    RunChild(args);
    std::vector<double> times, cpu;
    for (auto _ : st) {
        for (int i = 0; i < kRuns; ++i) {
            ChildRun r = RunChild(args);
            if (!r.ok) return st.SkipWithError("the app failed");
            times.push_back(r.ms);
            cpu.push_back(r.cpuMs);
        }
    }
    st.counters["start_ms"] = bench::Median(times);
    st.counters["ratio_to_goal_100ms"] = bench::Median(times) / 100.0;
    st.counters["start_cpu_ms"] = bench::Median(cpu);
    fs::remove_all(dir);
}
BENCHMARK(BM_HeadlessStart)->Arg(100000)->Arg(300000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
