// Desktop delivery of notifications: the rules with fake backends (what is shown when, what the
// system is asked to keep and to cancel), and the real backends only where the machine lacks them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppRuntime.h"
#include "core/Script.h"
#include "platform/log/Log.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/LibnotifyDisplay.h"
#include "platform/services/NoticeText.h"
#include "platform/services/Spawn.h"
#include "platform/services/SystemdTimers.h"
#include "platform/time/Clock.h"

namespace vt {
namespace {

namespace fs = std::filesystem;
// Clock ticks in one second; a tick is 100 nanoseconds. Fire times are given to Schedule in these
// ticks, while system timers use whole Unix seconds.
constexpr std::int64_t kSecond = 10'000'000;
// The same moment as the manual clock's start when that is read as UTC, so the two clocks begin in
// step.
constexpr std::int64_t kUnixStart = 1'773'478'800;  // what the fakes call "now" on the real clock

// The process id and the test's name keep parallel runs apart. Calling it again in the same test
// gives the same path, emptied.
fs::path FreshFolder() {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        "vantorel-notify-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name();
    // Names of parameterised tests contain slashes, which would otherwise turn into subfolders.
    std::replace(name.begin(), name.end(), '/', '-');
    fs::path dir = fs::temp_directory_path() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Notes what it is asked to show. The notes live in a shared record because the notifier takes
// ownership of the display itself, while the test needs to read them and to set the state from
// outside.
class FakeDisplay final : public NotificationDisplay {
  public:
    struct Record {
        std::vector<DesktopNotice> shown;
        int closeAll = 0;
        BackendState state = BackendState::Ready;
    };
    explicit FakeDisplay(std::shared_ptr<Record> r) : r_(std::move(r)) {}
    void Show(const DesktopNotice& n) override { r_->shown.push_back(n); }
    void CloseAll() override { ++r_->closeAll; }
    BackendState State() const override { return r_->state; }
    std::string Problem() const override { return "fake display is off"; }

  private:
    std::shared_ptr<Record> r_;
};

// Stands in for the system's timers in the same way: requests are recorded, and nothing runs until
// the test calls Fire.
class FakeTimers final : public SystemTimers {
  public:
    struct Record {
        std::vector<SystemTimerRequest> scheduled;
        // One entry for each Cancel call, so a test can check how often the system was asked as
        // well as for which units.
        std::vector<std::vector<std::string>> cancelled;
        std::vector<std::string> shownBySystem;
        BackendState state = BackendState::Ready;

        // The system's side of a timer that elapses: its job shows the notice only if it removes the claim.
        bool Fire(const std::string& unit) {
            // Looks only at what was scheduled and ignores cancellations, so a test can play a
            // timer the system failed to stop. Removing a file succeeds for one party only, which
            // makes the claim decide who shows the notice. An unknown unit returns false.
            for (const auto& t : scheduled) {
                if (t.unit != unit) continue;
                if (::unlink(t.claimFile.c_str()) != 0) return false;
                shownBySystem.push_back(unit);
                return true;
            }
            return false;
        }
    };
    explicit FakeTimers(std::shared_ptr<Record> r) : r_(std::move(r)) {}
    void Schedule(const SystemTimerRequest& t) override { r_->scheduled.push_back(t); }
    void Cancel(const std::vector<std::string>& units) override { r_->cancelled.push_back(units); }
    BackendState State() const override { return r_->state; }
    std::string Problem() const override { return "fake timers are off"; }

  private:
    std::shared_ptr<Record> r_;
};

std::vector<std::string> UnitsOf(const std::vector<SystemTimerRequest>& requests) {
    std::vector<std::string> units;
    for (const auto& r : requests) units.push_back(r.unit);
    return units;
}

// Counts from a given position in the log's history, so messages from earlier cases or tests stay
// out of the result.
std::size_t LogLinesContaining(std::size_t from, const std::string& text) {
    auto lines = log::LinesFrom(from).lines;
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](auto& l) { return l.find(text) != std::string::npos; }));
}

// Sets or, for a null value, removes an environment variable for the length of a scope. Several of
// them in one scope are undone in reverse order.
class EnvOverride {
  public:
    EnvOverride(const char* name, const char* value) : name_(name) {
        // The value is copied into a string at once, because the pointer from getenv may stop
        // being valid when the variable is changed.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvOverride() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    // Kept as a pointer, so the name must outlive the object; the callers pass string literals.
    const char* name_;
    // Empty means the variable did not exist before, which is restored by removing it, not by
    // setting it to an empty text.
    std::optional<std::string> old_;
};

// Fixture for the delivery rules. It keeps two clocks, the app's in ticks and the real one in Unix
// seconds, because the app decides by the first when to show a notice and the system timers are
// set by the second.
class NotificationsDesktop : public ::testing::Test {
  protected:
    fs::path folder;
    ManualClock clock{*DateTime::ParseIso("2026-03-14T09:00:00")};
    std::int64_t unixNow = kUnixStart;
    // The records belong to the fixture, so they survive the notifier that used them. A test can
    // swap in new ones to begin a run with nothing recorded.
    std::shared_ptr<FakeDisplay::Record> display = std::make_shared<FakeDisplay::Record>();
    std::shared_ptr<FakeTimers::Record> timers = std::make_shared<FakeTimers::Record>();
    std::size_t logStart = 0;

    void SetUp() override {
        log::SetStderrEnabled(false);
        folder = FreshFolder();
        logStart = log::LinesFrom(0).next;
    }
    void TearDown() override { fs::remove_all(folder); }

    // A new app run on the same folder, with fresh fakes unless given.
    std::unique_ptr<DesktopNotifications> Make(bool withDisplay = true, bool withTimers = true) {
        // Since the folder stays the same, a second call behaves like a restart: it finds the list
        // and the claim files the previous notifier left behind.
        DesktopNotificationsConfig c;
        c.icon = "/icons/bunny.png";
        c.folder = folder;
        c.clock = &clock;
        // Reads the fixture's variable at every call, so a later change to it is seen by a
        // notifier that already exists.
        c.unixNow = [this] { return unixNow; };
        auto n = std::make_unique<DesktopNotifications>(
            c, withDisplay ? std::make_unique<FakeDisplay>(display) : nullptr,
            withTimers ? std::make_unique<FakeTimers>(timers) : nullptr);
        n->RegisterChannel({"anc", "[Android] Vantorel notification channel", "Vantorel notifications",
                            NotificationChannel::kImportanceHigh});
        return n;
    }
    std::int64_t In(double seconds) const { return clock.Now().AddSeconds(seconds).Ticks(); }
    // Moves both clocks, as time passing does, and runs one frame's delivery.
    void Pass(Notifications& n, double seconds) {
        clock.Advance(seconds);
        // Whole seconds only: a step of 1499.9 moves the real clock by 1499, and one of 0.1 does
        // not move it.
        unixNow += static_cast<std::int64_t>(seconds);
        n.Deliver(clock.NowTicks());
    }
    static std::vector<Notification::Status> Statuses(const Notifications& n) {
        std::vector<Notification::Status> s;
        for (auto& h : n.History()) s.push_back(h.status);
        return s;
    }
};

using S = Notification::Status;

TEST_F(NotificationsDesktop, DeliversAtTheFireTimeAndNotBefore) {
    struct Case {
        const char* name;
        double lead;                                 // seconds from now to the fire time
        // The steps add up. In the first case 1499.9 seconds are not enough, another 0.1 reaches
        // 1500 and shows the notice, and the 60 after that must not show it again.
        std::vector<std::pair<double, bool>> steps;  // seconds passing, then: shown by now?
    };
    const Case cases[] = {
        {"countdown end", 1500, {{0, false}, {1499.9, false}, {0.1, true}, {60, true}}},
        {"a frame ahead", 0.02, {{0.01, false}, {0.01, true}}},
        {"already due", -5, {{0, true}}},
        {"long jump past it", 7200, {{20000, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is shared by the cases, so what the last one showed has to go first.
        display->shown.clear();
        auto n = Make();
        n->Schedule("anc", "Great Work!", "Study session is done. Collect your coins!", In(c.lead));
        for (auto [seconds, shown] : c.steps) {
            Pass(*n, seconds);
            EXPECT_EQ(n->History().back().status, shown ? S::Shown : S::Scheduled) << "after " << seconds;
            EXPECT_EQ(display->shown.size(), shown ? 1u : 0u) << "shown once, at its time";
        }
        ASSERT_EQ(display->shown.size(), 1u);
        const DesktopNotice& d = display->shown[0];
        EXPECT_EQ(d.id, n->History().back().id);
        EXPECT_EQ(d.appName, "Vantorel");
        EXPECT_EQ(d.title, "Great Work!");
        EXPECT_EQ(d.body, "Study session is done. Collect your coins!");
        EXPECT_EQ(d.icon, "/icons/bunny.png");
        // The channel was registered with high importance, which becomes the most urgent level on
        // the desktop.
        EXPECT_EQ(d.urgency, Urgency::Critical);
        n->CancelAllScheduled();
    }
}

TEST_F(NotificationsDesktop, UrgencyFollowsTheChannelsImportance) {
    struct Case {
        int importance;
        Urgency urgency;
    };
    // Importance 3 is the normal level; lower values become low urgency and higher ones critical.
    // Values outside the usual range, such as -7, go to the nearest end and do not fail.
    const Case cases[] = {{1, Urgency::Low},      {2, Urgency::Low},      {3, Urgency::Normal},
                          {4, Urgency::Critical}, {5, Urgency::Critical}, {-7, Urgency::Low}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.importance);
        display->shown.clear();
        auto n = Make();
        n->RegisterChannel({"anc", "name", "description", c.importance});
        n->Schedule("anc", "t", "b", In(0));
        // A notice on a channel nobody registered is still shown, with normal urgency.
        n->Schedule("unknown channel", "t", "b", In(0));
        n->Deliver(clock.NowTicks());
        ASSERT_EQ(display->shown.size(), 2u);
        EXPECT_EQ(display->shown[0].urgency, c.urgency);
        EXPECT_EQ(display->shown[1].urgency, Urgency::Normal);
    }
}

TEST_F(NotificationsDesktop, HandsEachNoticeDueLaterToASystemTimer) {
    struct Case {
        const char* name;
        std::int64_t fireTicks;  // relative to now unless absolute
        // Extreme values are passed as they are, because adding them to the present time would
        // overflow.
        bool absolute;
        // With no value here, no system timer may be requested and the notice is left to the app
        // alone.
        std::optional<std::int64_t> fires;  // real seconds from now of the timer, or none
    };
    const std::int64_t now = clock.NowTicks();
    // The limits are tested on both sides: exactly two seconds ahead gets a timer, one tick less
    // does not. 1500.2 seconds rounds up to 1501, since rounding down would let the timer run
    // before the notice is due. 400 days lies past the one-year limit.
    const Case cases[] = {
        {"countdown", 1500 * kSecond, false, 1500},
        {"part of a second rounds up", 1500 * kSecond + 2'000'000, false, 1501},
        {"stopwatch cap", 18000 * kSecond, false, 18000},
        {"just long enough", 2 * kSecond, false, 2},
        {"too soon to beat the app", 2 * kSecond - 1, false, std::nullopt},
        {"in the past", -60 * kSecond, false, std::nullopt},
        {"beyond a year", 400LL * 24 * 3600 * kSecond, false, std::nullopt},
        {"end of time", DateTime::kMaxTicks, true, std::nullopt},
        {"largest integer", INT64_MAX, true, std::nullopt},
        {"smallest integer", INT64_MIN, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        timers->scheduled.clear();
        auto n = Make();
        n->Schedule("anc", "Reminder!", "You are still in Stopwatch Mode. 2h",
                    c.absolute ? c.fireTicks : now + c.fireTicks);
        ASSERT_EQ(timers->scheduled.size(), c.fires ? 1u : 0u);
        if (c.fires) {
            const SystemTimerRequest& t = timers->scheduled[0];
            EXPECT_EQ(t.fireUnixSeconds, unixNow + *c.fires);
            EXPECT_TRUE(IsTimerUnitName(t.unit)) << t.unit;
            EXPECT_EQ(t.notice.title, "Reminder!");
            EXPECT_EQ(t.notice.urgency, Urgency::Critical);
            struct stat st {};
            // lstat looks at the entry itself and would not follow a link. The claim must exist
            // from the moment the timer is requested, because a timer that finds none shows
            // nothing.
            ASSERT_EQ(::lstat(t.claimFile.c_str(), &st), 0) << "the claim file exists while the timer waits";
            // Readable and writable by the owner alone, whatever the process's umask is.
            EXPECT_EQ(st.st_mode & 0777, 0600u);
            EXPECT_EQ(t.claimFile.parent_path(), folder);
            EXPECT_EQ(n->TrackedTimers(), std::vector<std::string>{t.unit});
        }
        // Clears this case's timer and claim, so the next notifier on the same folder starts
        // without it.
        n->CancelAllScheduled();
    }
}

TEST_F(NotificationsDesktop, TimerNamesAreNumbersThatNeverRepeat) {
    auto n = Make();
    // The clock stands still here, so the second and third numbers come from counting on and not
    // from the time.
    for (int i = 0; i < 3; ++i) n->Schedule("anc", "t", "b", In(600));
    // Numbers start at the real second: a lost list cannot hand out a name an old timer still holds.
    EXPECT_EQ(UnitsOf(timers->scheduled),
              (std::vector<std::string>{TimerUnitName(kUnixStart), TimerUnitName(kUnixStart + 1),
                                        TimerUnitName(kUnixStart + 2)}));
    // A number whose claim file exists (another instance on the same folder) is skipped.
    std::ofstream(folder / (std::to_string(kUnixStart + 3) + ".claim")).put('x');
    n->Schedule("anc", "t", "b", In(600));
    EXPECT_EQ(timers->scheduled.back().unit, TimerUnitName(kUnixStart + 4));
    // The real clock set back does not bring old numbers back.
    unixNow -= 86400;
    // The clock is now a day behind, yet the number goes on from the highest one used, from 4 to 5
    // past the start.
    n->Schedule("anc", "t", "b", In(600));
    EXPECT_EQ(timers->scheduled.back().unit, TimerUnitName(kUnixStart + 5));
}

TEST_F(NotificationsDesktop, CancelMarksScheduledOnesCancelledAndStopsExactlyTheirTimers) {
    auto n = Make();
    // A stopwatch session's reminders; the first is delivered before the user stops.
    n->Schedule("anc", "Reminder!", "You are still in Stopwatch Mode. 2h", In(7200));
    n->Schedule("anc", "Reminder!", "You are still in Stopwatch Mode. 4h", In(14400));
    n->Schedule("anc", "Great Work!", "Please take a break and collect your coins!", In(18000));
    ASSERT_EQ(timers->scheduled.size(), 3u);
    // Reaches the first reminder's time. The app shows it and removes its claim, so its timer has
    // nothing left to show.
    Pass(*n, 7200);
    ASSERT_EQ(display->shown.size(), 1u);
    EXPECT_FALSE(fs::exists(timers->scheduled[0].claimFile)) << "the app claimed the one it showed";

    n->CancelAllScheduled();
    EXPECT_EQ(Statuses(*n), (std::vector<S>{S::Shown, S::Cancelled, S::Cancelled}));
    ASSERT_EQ(timers->cancelled.size(), 1u);
    // The first unit is absent: its notice was already shown, so it is no longer among those to be
    // stopped.
    EXPECT_EQ(timers->cancelled[0],
              (std::vector<std::string>{timers->scheduled[1].unit, timers->scheduled[2].unit}));
    for (const auto& t : timers->scheduled) EXPECT_FALSE(fs::exists(t.claimFile)) << t.unit;
    EXPECT_TRUE(n->TrackedTimers().empty());
    // A timer the system failed to stop finds no claim and shows nothing.
    EXPECT_FALSE(timers->Fire(timers->scheduled[1].unit));

    Pass(*n, 20000);
    EXPECT_EQ(display->shown.size(), 1u) << "nothing cancelled is delivered later";
    // Pausing again with nothing pending does not start a helper.
    n->CancelAllScheduled();
    // Still one call, since a cancel with nothing pending must not reach the system.
    EXPECT_EQ(timers->cancelled.size(), 1u);
}

TEST_F(NotificationsDesktop, ShownOnceWhenTheAppAndItsTimerMeet) {
    struct Case {
        const char* name;
        bool timerFirst;
    };
    for (const Case c : {Case{"the app gets there first", false}, Case{"the timer gets there first", true}}) {
        SCOPED_TRACE(c.name);
        display->shown.clear();
        timers->scheduled.clear();
        timers->shownBySystem.clear();
        auto n = Make();
        n->Schedule("anc", "A well deserved break!", "Break session is over!", In(300));
        ASSERT_EQ(timers->scheduled.size(), 1u);
        std::string unit = timers->scheduled[0].unit;
        if (c.timerFirst) {
            // The timer takes the claim while the app is still running, just before the app's own
            // delivery.
            EXPECT_TRUE(timers->Fire(unit));
        }
        Pass(*n, 300);
        if (!c.timerFirst) {
            EXPECT_FALSE(timers->Fire(unit)) << "its job finds the claim gone and is skipped";
        }
        // However the race ends, the two sides together show the notice exactly once.
        EXPECT_EQ(display->shown.size() + timers->shownBySystem.size(), 1u);
        EXPECT_EQ(display->shown.size(), c.timerFirst ? 0u : 1u);
        // The app records the notice as shown even when the system was the one to show it; for the
        // history only its time having come matters.
        EXPECT_EQ(n->History()[0].status, S::Shown);
        EXPECT_TRUE(n->TrackedTimers().empty());
    }
}

TEST_F(NotificationsDesktop, ARestartedAppCancelsTheTimersAKilledRunLeft) {
    std::vector<std::string> left;
    {
        // The block ends this notifier's life without any cancel, as when the app goes away with
        // notices still pending.
        auto killed = Make();
        killed->Schedule("anc", "Great Work!", "Study session is done. Collect your coins!", In(1500));
        killed->Schedule("anc", "Reminder!", "You are still in Stopwatch Mode. 2h", In(7200));
        killed->Schedule("anc", "Reminder!", "You are still in Stopwatch Mode. 4h", In(14400));
        left = UnitsOf(timers->scheduled);
        // Going away (orderly or not) leaves the timers: they are for after the app has gone.
    }
    EXPECT_TRUE(timers->cancelled.empty());
    // While the app was gone, the first timer ran.
    EXPECT_TRUE(timers->Fire(left[0]));
    // Moves both clocks past the first notice's 1500 seconds but well short of the second's 7200.
    clock.Advance(1600);
    unixNow += 1600;

    // The old record is kept so that its timers can still be fired below; the new one receives
    // only what the restarted app asks for.
    auto oldTimers = timers;
    timers = std::make_shared<FakeTimers::Record>();
    auto restarted = Make();
    // The first unit is dropped because its claim is gone, which tells the new run that the timer
    // has already done its work.
    EXPECT_EQ(restarted->TrackedTimers(), (std::vector<std::string>{left[1], left[2]}));
    restarted->Schedule("anc", "t", "b", In(600));
    ASSERT_EQ(timers->scheduled.size(), 1u);
    EXPECT_EQ(std::count(left.begin(), left.end(), timers->scheduled[0].unit), 0) << "a new name";

    restarted->CancelAllScheduled();
    ASSERT_EQ(timers->cancelled.size(), 1u);
    // Timers inherited from the earlier run are stopped together with the new one, in a single
    // call.
    EXPECT_EQ(timers->cancelled[0], (std::vector<std::string>{left[1], left[2], timers->scheduled[0].unit}));
    // Cancelling also removed the old claims, so even if the system kept these timers they would
    // show nothing.
    EXPECT_FALSE(oldTimers->Fire(left[1]));
    EXPECT_FALSE(oldTimers->Fire(left[2]));
    EXPECT_TRUE(Make()->TrackedTimers().empty()) << "and the list says so on the next start";
}

// The list file is treated as untrusted input. In these cases a timer is tracked only if its claim
// file exists, and its name is rebuilt from the number, so text from the list cannot get into a
// command.
TEST_F(NotificationsDesktop, AListFileFromOutsideOnlyNamesOurOwnTimers) {
    struct Case {
        const char* name;
        std::string list;
        std::vector<std::int64_t> claims;  // claim files present
        std::vector<std::string> tracked;
    };
    // Claims alone are enough when the list is lost, and they come back in ascending order.
    // Malformed lines neither add a timer nor hide a real claim. Number 50 has no claim, so it has
    // run already and is dropped, while 51 stays. A number listed twice is tracked once.
    const Case cases[] = {
        {"lost list, claims on disk", "", {41, 40}, {"vantorel-notify-40", "vantorel-notify-41"}},
        {"garbage",
         "\x01\x02 pending\npending\npending  7\npending 7x\npending -7\n",
         {7},
         {"vantorel-notify-7"}},
        {"names, not numbers",
         "pending ../../etc/passwd\npending --all\npending 8; rm -rf ~\n",
         {8},
         {"vantorel-notify-8"}},
        {"too large", "pending 99999999999999999999\npending 0\n", {}, {}},
        {"run already", "next 90\npending 50\npending 51\n", {51}, {"vantorel-notify-51"}},
        {"twice", "pending 60\npending 60\n", {60}, {"vantorel-notify-60"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from an empty folder; a claim left from the one before would count as a
        // tracked timer.
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(folder / DesktopNotifications::kListFile, std::ios::binary) << c.list;
        for (auto claim : c.claims) std::ofstream(folder / (std::to_string(claim) + ".claim")).put('x');
        timers->cancelled.clear();
        auto n = Make();
        EXPECT_EQ(n->TrackedTimers(), c.tracked);
        n->CancelAllScheduled();
        // With nothing tracked there must be no cancel call at all, not a call with an empty list.
        if (c.tracked.empty()) {
            EXPECT_TRUE(timers->cancelled.empty());
        } else {
            ASSERT_EQ(timers->cancelled.size(), 1u);
            EXPECT_EQ(timers->cancelled[0], c.tracked);
        }
    }
    // A huge file is read only so far, and a start stays quick.
    std::ofstream big(folder / DesktopNotifications::kListFile, std::ios::binary);
    // The last case's claim went with its cancel, so none of these numbers has one and the result
    // must be empty.
    for (int i = 0; i < 200000; ++i) big << "pending " << (i + 1) << "\n";
    big.close();
    EXPECT_TRUE(Make()->TrackedTimers().empty()) << "none of them has a claim file";
}

TEST_F(NotificationsDesktop, FallsBackToInAppDelivery) {
    struct Case {
        const char* name;
        bool display, timers;  // present at all
        BackendState displayState, timersState;
        bool shownByDisplay, timerAsked;
        // When this is null the log is not checked for that case.
        const char* logged;  // said once, however many frames
    };
    const Case cases[] = {
        {"display off", true, true, BackendState::Unavailable, BackendState::Ready, false, true,
         "Desktop notifications are unavailable (fake display is off)"},
        {"timers off", true, true, BackendState::Ready, BackendState::Unavailable, true, false,
         "Notifications cannot be left with the system for after the app closes (fake timers are off)"},
        {"both off", true, true, BackendState::Unavailable, BackendState::Unavailable, false, false,
         "Desktop notifications are unavailable"},
        {"neither there", false, false, BackendState::Ready, BackendState::Ready, false, false,
         "No desktop notification service"},
        {"still probing", true, true, BackendState::Unknown, BackendState::Unknown, true, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // New records for each case, since the availability set below must not carry over to the
        // next.
        display = std::make_shared<FakeDisplay::Record>();
        timers = std::make_shared<FakeTimers::Record>();
        display->state = c.displayState;
        timers->state = c.timersState;
        std::size_t from = log::LinesFrom(0).next;
        auto n = Make(c.display, c.timers);
        // The plain in-app notifier gets the same notices and acts as the standard: whatever the
        // backends do, the history must come out the same.
        InAppNotifications reference;
        for (Notifications* x :
             {static_cast<Notifications*>(n.get()), static_cast<Notifications*>(&reference)}) {
            x->Schedule("anc", "Great Work!", "Study session is done. Collect your coins!", In(1500));
            x->Schedule("anc", "A well deserved break!", "Break session is over!", In(3000));
        }
        // The notices are due at 1500 and 3000 seconds. The frames fall at 1000, 2000 and 3000, so
        // the first is delivered in the second frame and the other in the third.
        for (int frame = 0; frame < 3; ++frame) Pass(*n, 1000);
        reference.Deliver(clock.NowTicks());
        EXPECT_EQ(Statuses(*n), Statuses(reference)) << "the history is the in-app one";
        EXPECT_EQ(display->shown.size(), c.shownByDisplay ? 2u : 0u);
        // A backend whose state is still unknown is used as if it worked, so notices are not held
        // back while it is being probed.
        EXPECT_EQ(timers->scheduled.size(), c.timerAsked ? 2u : 0u);
        if (c.logged) {
            // Three frames and two notices still leave a single line in the log.
            EXPECT_EQ(LogLinesContaining(from, c.logged), 1u);
        }
        if (c.timerAsked && c.displayState == BackendState::Unavailable) {
            // Nobody in the app could show them: the claims are left for the timers, which can.
            EXPECT_TRUE(timers->Fire(timers->scheduled[0].unit));
        }
        n->CancelAllDisplayed();
        // The request to close goes to the display even when it is unavailable; only a missing one
        // is skipped.
        EXPECT_EQ(display->closeAll, c.display ? 1 : 0);
    }
}

TEST_F(NotificationsDesktop, CancelAllDisplayedClosesWhatThisRunShowed) {
    auto n = Make();
    n->Schedule("anc", "t", "b", In(0));
    n->Deliver(clock.NowTicks());
    n->CancelAllDisplayed();
    n->CancelAllDisplayed();
    // Both calls are passed on; the second is not swallowed because nothing new was shown in
    // between.
    EXPECT_EQ(display->closeAll, 2);
    EXPECT_EQ(n->History()[0].status, S::Shown) << "the history keeps that it was shown";
}

const std::vector<std::string>& HostileTexts() {
    // The texts contain what a shell, an option parser or a systemd unit would act on: quotes,
    // command substitution, leading dashes, variables and percent signs. One that passes unchanged
    // has not been interpreted on the way. The list is built once, so the returned reference stays
    // valid.
    static const std::vector<std::string> texts = {
        "He said \"hi\" and 'bye'",
        "line one\nline two\n",
        "a; rm -rf ~; echo done",
        "$(touch /tmp/vantorel-pwned) `id` $HOME ${HOME} $$",
        "-u critical --icon=/etc/passwd",
        "${VT_BODY} %h %n %%",
        "Ünïcödé 🐰 学习",
        "\\ backslash \\n not a newline",
        "",
    };
    return texts;
}

TEST_F(NotificationsDesktop, TextReachesTheBackendsVerbatim) {
    for (const auto& text : HostileTexts()) {
        SCOPED_TRACE(text);
        display->shown.clear();
        timers->scheduled.clear();
        auto n = Make();
        // The added mark makes the body differ from the title, so a mix-up of the two would show.
        n->Schedule("anc", text, text + "!", In(60));
        Pass(*n, 60);
        ASSERT_EQ(timers->scheduled.size(), 1u);
        ASSERT_EQ(display->shown.size(), 1u);
        // The backends get the raw text; cleaning it is left to the point where the outside
        // service is called.
        EXPECT_EQ(timers->scheduled[0].notice.title, text);
        EXPECT_EQ(timers->scheduled[0].notice.body, text + "!");
        EXPECT_EQ(display->shown[0].title, text);
        EXPECT_EQ(display->shown[0].body, text + "!");
    }
}

TEST(NotificationsSystemdCommand, EachTextIsOneArgumentAndNeverPartOfTheCommand) {
    SystemdTools tools{"/usr/bin/systemd-run", "/usr/bin/systemctl", "/usr/bin/notify-send", "/usr/bin/rm"};
    for (const auto& text : HostileTexts()) {
        SCOPED_TRACE(text);
        SystemTimerRequest t;
        t.unit = "vantorel-notify-42";
        t.fireUnixSeconds = kUnixStart;
        t.claimFile = "/data/notifications/42.claim";
        t.notice = {1, "Vantorel", text, text + "!", "/data/notifications/icon.png", Urgency::Critical};
        std::vector<std::string> a = SystemdRunArguments(tools, t);

        // An empty title is replaced by the app's name, while other titles only go through the
        // cleaning.
        std::string title = text.empty() ? "Vantorel" : CleanNoticeText(text);
        EXPECT_EQ(std::count(a.begin(), a.end(), "--setenv=VT_TITLE=" + title), 1);
        EXPECT_EQ(std::count(a.begin(), a.end(), "--setenv=VT_BODY=" + CleanNoticeText(text + "!")), 1);
        // What the timer runs is fixed; the texts come in through the unit's environment.
        auto command = std::find(a.begin(), a.end(), "--");
        ASSERT_NE(command, a.end());
        // The first double dash ends systemd-run's own options. The second ends those of
        // notify-send, so a title such as "-u critical" is taken as text. systemd expands each
        // ${...} into a single argument, so spaces in a text do not split it.
        EXPECT_EQ(std::vector<std::string>(command, a.end()),
                  (std::vector<std::string>{"--", "/usr/bin/notify-send", "--app-name=${VT_APP}",
                                            "--urgency=critical", "--icon=${VT_ICON}", "--", "${VT_TITLE}",
                                            "${VT_BODY}"}));
        // Outside the two variables made for it, the text may not appear in any option. Very short
        // texts are left out because they could match by chance.
        for (auto it = a.begin(); it != command; ++it)
            if (!it->starts_with("--setenv=VT_TITLE=") && !it->starts_with("--setenv=VT_BODY=") &&
                text.size() > 3) {
                EXPECT_EQ(it->find(text), std::string::npos) << *it;
            }
        EXPECT_NE(std::find(a.begin(), a.end(), "--unit=vantorel-notify-42"), a.end());
        // The Unix time is written out with UTC named, so the machine's time zone cannot shift the
        // timer.
        EXPECT_NE(std::find(a.begin(), a.end(), "--on-calendar=2026-03-14 09:00:00 UTC"), a.end());
        // This is the real counterpart of Fire in the fake timers. rm without -f fails when the
        // claim is gone, and systemd then skips the notification without counting the unit as
        // failed.
        EXPECT_NE(std::find(a.begin(), a.end(), "--property=ExecCondition=/usr/bin/rm ${VT_CLAIM}"), a.end());
        EXPECT_NE(std::find(a.begin(), a.end(), "--setenv=VT_CLAIM=/data/notifications/42.claim"), a.end());
    }
}

TEST(NotificationsSystemdCommand, StopNamesOnlyOurTimers) {
    SystemdTools tools{"/usr/bin/systemd-run", "/usr/bin/systemctl", "/usr/bin/notify-send", "/usr/bin/rm"};
    // Of the six names only the two made of the prefix and a number survive. Options, added
    // commands, a bare prefix and foreign units are left out, and the rest get the .timer ending.
    EXPECT_EQ(SystemctlStopArguments(tools, {"vantorel-notify-7", "--all", "vantorel-notify-7; reboot",
                                             "vantorel-notify-", "other.timer", "vantorel-notify-8"}),
              (std::vector<std::string>{"/usr/bin/systemctl", "--user", "stop", "--",
                                        "vantorel-notify-7.timer", "vantorel-notify-8.timer"}));
}

TEST(NotificationsText, CleaningKeepsTextAndDropsWhatServicesRefuse) {
    struct Case {
        std::string in, out;
    };
    // Newlines and tabs stay, other control characters go: without its escape byte, "[31m" is only
    // plain text. Each byte that is not valid UTF-8 becomes one replacement character, so the two
    // bytes of a cut-off character give two. Long texts end at the limit.
    const Case cases[] = {
        {"Great Work!", "Great Work!"},
        {"two\nlines\tand a tab", "two\nlines\tand a tab"},
        {"bell\x07 and escape\x1b[31m", "bell and escape[31m"},
        {"bad \xff byte", "bad \xEF\xBF\xBD byte"},
        {"cut \xE5\xAD", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"🐰", "🐰"},
        {std::string(5000, 'x'), std::string(kMaxNoticeTextBytes, 'x')},
    };
    for (const auto& c : cases) EXPECT_EQ(CleanNoticeText(c.in), c.out) << c.in;
    // Two symbols of four bytes each make eight. A limit of six leaves room for one and a half, so
    // the cut moves back to four bytes.
    EXPECT_EQ(CleanNoticeText("🐰🐰", 6), "🐰") << "never half a character";
    // The ampersands that escaping itself adds are not escaped again: < becomes &lt; and not
    // &amp;lt;.
    EXPECT_EQ(EscapeNoticeMarkup("<b>Tom & Jerry</b>"), "&lt;b&gt;Tom &amp; Jerry&lt;/b&gt;");
}

TEST(NotificationsSpawn, ArgumentsReachTheProgramAsTheyAre) {
    fs::path printf = FindExecutable("printf", ExecutableFolders());
    ASSERT_FALSE(printf.empty()) << "coreutils' printf";
    for (const auto& text : HostileTexts()) {
        SCOPED_TRACE(text);
        // The text is passed as an argument and not as the format, so printf prints its percent
        // signs and backslashes as they are.
        ProcessResult r = RunProcess({printf.string(), "%s|%s", text, "second"}, std::chrono::seconds(30));
        ASSERT_TRUE(r.started) << r.error;
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.output, text + "|second");
    }
    // One of the texts would create this file if a shell had run it.
    EXPECT_FALSE(fs::exists("/tmp/vantorel-pwned"));
}

TEST(NotificationsSpawn, ProgramsThatCannotRunAreReported) {
    struct Case {
        std::vector<std::string> argv;
        bool started;
    };
    // An empty command, a name without a path and a missing file are all reported as not started,
    // with an error text, and nothing is thrown.
    const Case cases[] = {
        {{}, false},
        {{"printf", "relative names are not searched"}, false},
        {{"/nonexistent/vantorel-helper"}, false},
    };
    for (const auto& c : cases) {
        ProcessResult r = RunProcess(c.argv, std::chrono::seconds(30));
        EXPECT_EQ(r.started, c.started);
        EXPECT_FALSE(r.Succeeded());
        EXPECT_FALSE(r.error.empty());
    }
    fs::path falseProgram = FindExecutable("false", ExecutableFolders());
    ASSERT_FALSE(falseProgram.empty());
    // Here the program does start but ends with status 1, so success has to depend on the exit
    // code and not on the start alone.
    ProcessResult r = RunProcess({falseProgram.string()}, std::chrono::seconds(30));
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(r.Succeeded());
}

TEST(NotificationsSpawn, FindsOnlyExecutableFilesInAbsoluteFolders) {
    fs::path dir = FreshFolder();
    std::ofstream(dir / "plain").put('x');
    fs::create_directory(dir / "folder");
    fs::path falseProgram = FindExecutable("false", ExecutableFolders());
    // A link to a real program counts as executable, and the path returned is that of the link and
    // not its target.
    fs::create_symlink(falseProgram, dir / "tool");
    EXPECT_EQ(FindExecutable("tool", {"/nonexistent", dir}), dir / "tool");
    EXPECT_TRUE(FindExecutable("plain", {dir}).empty()) << "not executable";
    EXPECT_TRUE(FindExecutable("folder", {dir}).empty());
    // The path folder/../tool does lead to the link, so only a rule against slashes in the name
    // can refuse it.
    EXPECT_TRUE(FindExecutable("../tool", {dir / "folder"}).empty());
    EXPECT_TRUE(FindExecutable("", {dir}).empty());
    {
        // The PATH holds a relative folder, an empty entry, which by custom means the current
        // folder, and an absolute one. Only the last may be used, so the current folder cannot
        // decide which program is run.
        EnvOverride path("PATH", ("relative/bin::" + dir.string()).c_str());
        EXPECT_EQ(ExecutableFolders(), std::vector<fs::path>{dir});
    }
    fs::remove_all(dir);
}

// The machine's own backends, only where they are missing: a CI machine has neither a desktop bus
// nor a systemd user manager, and a developer's desktop must not be disturbed.
TEST(NotificationsRealBackends, NoDesktopBusMeansUnavailableNotStuck) {
    struct Case {
        const char* name;
        const char* busAddress;
        const char* runtimeDir;
    };
    const Case cases[] = {
        {"no bus at all", nullptr, "/nonexistent/vantorel-runtime"},
        {"a bus that is not there", "unix:path=/nonexistent/vantorel-test-bus", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EnvOverride bus("DBUS_SESSION_BUS_ADDRESS", c.busAddress);
        EnvOverride runtime("XDG_RUNTIME_DIR", c.runtimeDir);
        // Without DISPLAY the D-Bus library cannot start a bus of its own through X11, which would
        // otherwise make the missing bus appear.
        EnvOverride display("DISPLAY", nullptr);
        LibnotifyDisplay d("Vantorel");
        d.Show({1, "Vantorel", "Great Work!", "Study session is done.", "", Urgency::Critical});
        d.CloseAll();
        // The state is read only after the flush, when the requests above have been dealt with and
        // the missing bus has been noticed.
        d.Flush();
        EXPECT_EQ(d.State(), BackendState::Unavailable);
        EXPECT_FALSE(d.Problem().empty());
        // A call after the failure must come back as well, without waiting for a bus that is known
        // to be missing.
        d.Show({2, "Vantorel", "again", "", "", Urgency::Normal});
        d.Flush();
    }
}

TEST(NotificationsRealBackends, MissingOrFailingSystemdMeansUnavailable) {
    fs::path dir = FreshFolder();
    fs::path falseProgram = FindExecutable("false", ExecutableFolders());
    ASSERT_FALSE(falseProgram.empty());
    SystemTimerRequest t{"vantorel-notify-5",
                         kUnixStart + 600,
                         dir / "5.claim",
                         {1, "Vantorel", "Great Work!", "Study session is done.", "", Urgency::Critical}};
    {
        // The folder is still empty, so the tools cannot be found and the state is known before
        // anything is scheduled.
        SystemdTimers missing(FindSystemdTools({dir}));
        EXPECT_EQ(missing.State(), BackendState::Unavailable);
        EXPECT_NE(missing.Problem().find("systemd-run"), std::string::npos) << missing.Problem();
        // Calls on an unavailable backend have to return quietly, since callers may make them
        // without asking for the state first.
        missing.Schedule(t);
        missing.Cancel({t.unit});
        missing.Flush();
    }
    // Tools that are there but fail, as systemd-run does without a user manager.
    for (const char* tool : {"systemd-run", "systemctl", "notify-send", "rm"})
        fs::create_symlink(falseProgram, dir / tool);
    SystemdTimers failing(FindSystemdTools({dir}));
    // Finding the tools proves only that they exist; the state stays open until one of them has
    // been run.
    EXPECT_EQ(failing.State(), BackendState::Unknown);
    failing.Schedule(t);
    failing.Flush();
    // The first failed run settles the state, and the problem text carries the exit status 1 of
    // the program behind the links.
    EXPECT_EQ(failing.State(), BackendState::Unavailable);
    EXPECT_NE(failing.Problem().find("exit 1"), std::string::npos) << failing.Problem();
    failing.Cancel({t.unit});
    failing.Flush();
    fs::remove_all(dir);
}

TEST(NotificationsRealBackends, DeliveryWithoutEitherFallsBackToTheApp) {
    log::SetStderrEnabled(false);
    fs::path dir = FreshFolder();
    fs::path falseProgram = FindExecutable("false", ExecutableFolders());
    for (const char* tool : {"systemd-run", "systemctl", "notify-send", "rm"})
        fs::create_symlink(falseProgram, dir / tool);
    EnvOverride bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vantorel-test-bus");
    ManualClock clock(*DateTime::ParseIso("2026-03-14T09:00:00"));
    auto display = std::make_unique<LibnotifyDisplay>("Vantorel");
    auto timers = std::make_unique<SystemdTimers>(FindSystemdTools({dir}));
    // The notifier takes ownership below, so these plain pointers are valid only while it lives.
    // They are kept because flushing is done on the backends themselves.
    LibnotifyDisplay* d = display.get();
    SystemdTimers* s = timers.get();
    DesktopNotificationsConfig c;
    c.folder = dir / "notifications";
    c.clock = &clock;
    DesktopNotifications n(c, std::move(display), std::move(timers));
    n.RegisterChannel({"anc", "[Android] Vantorel notification channel", "Vantorel notifications", 4});
    n.Schedule("anc", "Great Work!", "Study session is done. Collect your coins!",
               clock.Now().AddSeconds(60).Ticks());
    // Lets both real backends fail before the notice is due, so that delivery already knows
    // neither can be used.
    d->Flush();
    s->Flush();
    clock.Advance(60);
    n.Deliver(clock.NowTicks());
    // The notice counts as shown through the app itself although neither backend worked.
    EXPECT_EQ(n.History()[0].status, Notification::Status::Shown);
    n.CancelAllDisplayed();
    n.CancelAllScheduled();
    s->Flush();
    fs::remove_all(dir);
}

TEST(NotificationsWiring, DesktopDeliveryOutsideTheDriver) {
    log::SetStderrEnabled(false);
    // Points at a bus that does not exist, so the app under test cannot put a notice on the
    // desktop of whoever runs it.
    EnvOverride bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vantorel-test-bus");
    // Both runs are headless and differ only in the driver flag, so that flag alone decides which
    // kind of notifier the app gets.
    for (bool driver : {false, true}) {
        SCOPED_TRACE(driver ? "driver" : "headless app");
        fs::path dir = FreshFolder();
        vantorel::Options o;
        o.headless = true;
        o.driver = driver;
        o.dataDir = dir;
        o.clock = DateTime::ParseIso("2026-03-14T09:00:00");
        {
            // The inner block ends the app's life before its data folder is deleted.
            vantorel::AppRuntime app(o);
            std::string error;
            ASSERT_TRUE(app.Start(&error)) << error;
            Notifications* n = app.Platform().notifications;
            ASSERT_NE(n, nullptr);
            // Both kinds are used through the same base class, so the cast is what tells them
            // apart: it gives null for anything but desktop delivery.
            EXPECT_EQ(dynamic_cast<DesktopNotifications*>(n) != nullptr, !driver);
            // The icon is written to disk for desktop delivery, so its absence in the driver run
            // shows that this part was not set up at all.
            EXPECT_EQ(fs::exists(dir / "notifications" / "icon.png"), !driver);
            app.Shutdown();
        }
        fs::remove_all(dir);
    }
}

}  // namespace
}  // namespace vt
