// The main controller's tick during a running countdown: it runs every frame and must not allocate.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "app/AppRuntime.h"
#include "core/Script.h"
#include "platform/engine/Controls.h"
#include "platform/log/Log.h"
#include "support/AllocationCounter.h"

namespace {

void BM_SessionTick(benchmark::State& state) {
    vt::log::SetStderrEnabled(false);
    auto dir = std::filesystem::temp_directory_path() / ("vantorel-bench-tick-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    vantorel::Script::state.reset();
    vantorel::Options o;
    o.headless = o.driver = true;
    o.dataDir = dir;
    o.clock = vt::DateTime::ParseIso("2026-03-14T09:00:00");
    vantorel::AppRuntime app(o);
    std::string error;
    if (!app.Start(&error)) state.SkipWithError(error.c_str());
    for (int i = 0; i < 60; ++i) app.Frame(1.f / 60.f);
    vantorel::Script& s = *vantorel::Script::Instance();
    s.StudyButton();
    s.StartStudyButton();  // a 30-minute countdown: long enough not to end here
    for (int i = 0; i < 120; ++i) s.PerFrameTick(1.f / 60.f);  // texts reach their steady length

    long before = bench::Allocations();
    long ticks = 0;
    for (auto _ : state) {
        s.PerFrameTick(1.f / 600.f);
        ++ticks;
    }
    state.counters["allocations_per_tick"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(ticks));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SessionTick);

}  // namespace
