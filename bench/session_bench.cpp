// The main controller's tick during a running countdown: it runs every frame and must not allocate.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "app/AppRuntime.h"
#include "core/Script.h"
#include "platform/engine/Controls.h"
#include "platform/log/Log.h"
#include "support/AllocationCounter.h"
#include "support/BenchApp.h"

namespace {

void BM_SessionTick(benchmark::State& state) {
    bench::BenchApp bench("tick");
    if (!bench.Ok()) return state.SkipWithError("the app did not start");
    vantorel::Script& s = *vantorel::Script::Instance();
    s.StudyButton();
    s.StartStudyButton();  // a 30-minute countdown: long enough not to end here
    for (int i = 0; i < 120; ++i) s.Timer().PerFrameTick(1.f / 60.f);  // texts reach their steady length

    long before = bench::Allocations();
    long ticks = 0;
    for (auto _ : state) {
        s.Timer().PerFrameTick(1.f / 600.f);
        ++ticks;
    }
    state.counters["allocations_per_tick"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(ticks));
}
BENCHMARK(BM_SessionTick);

}  // namespace
