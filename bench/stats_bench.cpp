// The statistics screen with many recorded blocks: every drawing scans the whole session list and makes
// one bar per block of the shown week or month. Goals: a redraw of either view (navigation, showing the
// screen) and the summary well inside one 60 fps frame (16 ms) at 10,000 blocks; the export of 100,000 blocks
// well under a second.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/Script.h"
#include "platform/time/Ticks.h"
#include "stats/StatsExport.h"
#include "stats/UltimateStatsUI.h"
#include "support/BenchApp.h"

namespace {

// Study as a person records it: four sessions a day (morning, midday, afternoon, evening), day after day back
// from the bench's clock, so that the shown week holds 28 of them and the rest lie in earlier weeks.
std::vector<vantorel::SessionBlock> History(long count) {
    constexpr std::int64_t kHour = 3600 * vt::kTicksPerSecond;
    const std::int64_t today = vt::DateTime::ParseIso("2026-03-14T00:00:00")->Ticks();
    const int starts[] = {8, 11, 14, 19};
    std::vector<vantorel::SessionBlock> blocks;
    blocks.reserve(static_cast<std::size_t>(count));
    for (long i = 0; i < count; ++i) {
        std::int64_t day = today - (i / 4) * vt::kTicksPerDay;
        std::int64_t start = day + starts[i % 4] * kHour + (i % 7) * 5 * 60 * vt::kTicksPerSecond;
        blocks.push_back({static_cast<std::int32_t>(1 + i % 15), start, start + kHour + (i % 3) * kHour / 4});
    }
    return blocks;
}

struct StatsApp {
    bench::BenchApp app{"stats"};
    vantorel::UltimateStatsUI* ui = nullptr;

    explicit StatsApp(long blocks, bool week = true) {
        if (!app.Ok()) return;
        vantorel::Script::state().stats.sessionBlocks = History(blocks);
        vantorel::Script::Instance()->StatsButton();
        ui = vantorel::UltimateStatsUI::Instance();
        if (!ui) return;
        ui->CarryoverUIClose(false);
        if (week) ui->ToggleWeekMonthView();  // the screen opens in the month view
        Frame();
    }
    void Frame() { app.App().Frame(1.f / 60.f); }
    std::size_t Bars() const { return ui->statBarsToDelete.size(); }
};

// One redraw of the bars, with the frame that destroys the previous ones.
void BM_StatsWeekBars(benchmark::State& state) {
    StatsApp stats(state.range(0));
    if (!stats.ui) return state.SkipWithError("the statistics screen did not open");
    for (auto _ : state) {
        stats.ui->GenerateStatsBar();
        stats.Frame();
    }
    state.counters["bars"] = static_cast<double>(stats.Bars());
}
BENCHMARK(BM_StatsWeekBars)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// A week forward and back: the texts (in the device's culture), the day labels and the bars, twice.
void BM_StatsWeekNavigateTwice(benchmark::State& state) {
    StatsApp stats(state.range(0));
    if (!stats.ui) return state.SkipWithError("the statistics screen did not open");
    for (auto _ : state) {
        stats.ui->PrevWeek();
        stats.Frame();
        stats.ui->NextWeek();
        stats.Frame();
    }
    state.counters["bars"] = static_cast<double>(stats.Bars());
}
BENCHMARK(BM_StatsWeekNavigateTwice)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// Closing and opening the screen from the menu: everything a showing redraws.
void BM_StatsWeekReopen(benchmark::State& state) {
    StatsApp stats(state.range(0));
    if (!stats.ui) return state.SkipWithError("the statistics screen did not open");
    vantorel::Script* script = vantorel::Script::Instance();
    for (auto _ : state) {
        stats.ui->Exit();
        script->StatsButton();
        stats.Frame();
    }
    state.counters["bars"] = static_cast<double>(stats.Bars());
}
BENCHMARK(BM_StatsWeekReopen)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// The month view's redraw: 31 rows of bars (four a day) and their totals, with the frame that destroys the
// previous ones.
void BM_StatsMonthBars(benchmark::State& state) {
    StatsApp stats(state.range(0), false);
    if (!stats.ui) return state.SkipWithError("the statistics screen did not open");
    for (auto _ : state) {
        stats.ui->GenerateMonthStatsBars();
        stats.Frame();
    }
    state.counters["objects"] = static_cast<double>(stats.Bars());
}
BENCHMARK(BM_StatsMonthBars)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// A month back and forth: the month's text, bars and legend, twice.
void BM_StatsMonthNavigateTwice(benchmark::State& state) {
    StatsApp stats(state.range(0), false);
    if (!stats.ui) return state.SkipWithError("the statistics screen did not open");
    for (auto _ : state) {
        stats.ui->PrevMonth();
        stats.Frame();
        stats.ui->NextMonth();
        stats.Frame();
    }
}
BENCHMARK(BM_StatsMonthNavigateTwice)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// The summary as its button computes and shows it.
void BM_StatsSummary(benchmark::State& state) {
    StatsApp stats(state.range(0), false);
    if (!stats.ui) return state.SkipWithError("the statistics screen did not open");
    for (auto _ : state) {
        stats.ui->OpenStatSummary();
        stats.Frame();
    }
}
BENCHMARK(BM_StatsSummary)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// Writing every block as CSV and iCalendar and the month's chart into a folder.
void BM_StatsExport(benchmark::State& state) {
    StatsApp stats(state.range(0), false);
    if (!stats.ui) return state.SkipWithError("the statistics screen did not open");
    const auto folder = stats.app.Folder() / "documents";
    std::filesystem::create_directories(folder);
    const vt::DateTime today = *vt::DateTime::ParseIso("2026-03-14T09:00:00");
    const std::string assets = stats.app.App().Platform().assetFolder.string();
    for (auto _ : state) {
        auto r =
            vantorel::stats::ExportSessions(vantorel::Script::state().stats, today, today, folder, assets);
        if (!r.ok) return state.SkipWithError(r.error.c_str());
    }
    state.counters["csvBytes"] =
        static_cast<double>(std::filesystem::file_size(folder / "vantorel-sessions-2026-03-14.csv"));
}
BENCHMARK(BM_StatsExport)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
