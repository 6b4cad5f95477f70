// Notification delivery is checked every frame. Goals: the check costs well under a microsecond
// and allocates nothing while nothing is due, however long the run's history; scheduling (a claim
// file and the list of timers written) stays under a millisecond, since it happens on a tap.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/log/Log.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/time/Clock.h"
#include "support/AllocationCounter.h"

namespace {

class NullDisplay final : public vt::NotificationDisplay {
  public:
    void Show(const vt::DesktopNotice&) override {}
    void CloseAll() override {}
    vt::BackendState State() const override { return vt::BackendState::Ready; }
    std::string Problem() const override { return {}; }
};

class NullTimers final : public vt::SystemTimers {
  public:
    void Schedule(const vt::SystemTimerRequest&) override {}
    void Cancel(const std::vector<std::string>&) override {}
    vt::BackendState State() const override { return vt::BackendState::Ready; }
    std::string Problem() const override { return {}; }
};

struct Fixture {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vantorel-notify-bench-" + std::to_string(::getpid()));
    vt::ManualClock clock{*vt::DateTime::ParseIso("2026-03-14T09:00:00")};
    std::unique_ptr<vt::DesktopNotifications> n;

    Fixture() {
        vt::log::SetStderrEnabled(false);
        std::filesystem::remove_all(folder);
        vt::DesktopNotificationsConfig c;
        c.folder = folder;
        c.clock = &clock;
        n = std::make_unique<vt::DesktopNotifications>(c, std::make_unique<NullDisplay>(),
                                                       std::make_unique<NullTimers>());
        n->RegisterChannel({"anc", "name", "description", 4});
    }
    ~Fixture() {
        n.reset();
        std::filesystem::remove_all(folder);
    }
};

void BM_NotificationsDeliverNothingDue(benchmark::State& state) {
    Fixture f;
    // A long day: many sessions come and go before the one now running.
    for (int i = 0; i < state.range(0); ++i) {
        f.n->Schedule("anc", "Great Work!", "Study session is done. Collect your coins!",
                      f.clock.Now().Ticks());
        f.n->Deliver(f.clock.NowTicks());
    }
    f.n->Schedule("anc", "Reminder!", "You are still in Stopwatch Mode. 2h",
                  f.clock.Now().AddSeconds(7200).Ticks());
    f.n->Schedule("anc", "Reminder!", "You are still in Stopwatch Mode. 4h",
                  f.clock.Now().AddSeconds(14400).Ticks());
    long before = bench::Allocations();
    long frames = 0;
    for (auto _ : state) {
        f.n->Deliver(f.clock.NowTicks());
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_NotificationsDeliverNothingDue)->Arg(0)->Arg(400);

void BM_NotificationsScheduleAndCancel(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        f.n->Schedule("anc", "Great Work!", "Study session is done. Collect your coins!",
                      f.clock.Now().AddSeconds(1500).Ticks());
        f.n->CancelAllScheduled();
    }
}
BENCHMARK(BM_NotificationsScheduleAndCancel)->Unit(benchmark::kMicrosecond);

}  // namespace
