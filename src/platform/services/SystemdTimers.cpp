/*
 * Hands notices to the user's systemd manager by running systemd-run and systemctl on a background
 * queue, so the caller does not wait for a helper. Schedule and Cancel build the argument vector
 * on the calling thread and post a job that runs it. Scheduling jobs report back through a Shared
 * block with the backend's state and problem text, which State and Problem read. A failed
 * systemd-run turns scheduling off for the life of the object, while cancelling goes on working.
 */
#include "platform/services/SystemdTimers.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "platform/services/NoticeText.h"
#include "platform/services/Spawn.h"

namespace vt {
namespace {
// Given to each helper run. A hung helper delays the jobs queued behind it by up to this long, not
// the thread that posted them.
constexpr auto kHelperTimeout = std::chrono::seconds(15);

// Paths end up in unit properties that systemd parses as command lines: only plain characters.
bool PlainPath(const std::filesystem::path& p) {
    const std::string& s = p.native();
    // An empty path fails like a relative one, so Missing() needs no separate test for a tool that
    // was not found.
    if (s.empty() || s[0] != '/') return false;
    for (char c : s) {
        // Blanks, quotes, '%' and '$' are left out because systemd would split on them or expand
        // them: "/opt/my tools/rm" is refused for its blank.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                  c == '.' || c == '_' || c == '-' || c == '+';
        if (!ok) return false;
    }
    return true;
}

// The zone is written into the text, so the timer does not depend on the machine's local time
// zone: 0 becomes "1970-01-01 00:00:00 UTC".
std::string UtcCalendar(std::int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    // gmtime_r returns null when the year does not fit its field; a fixed, well-formed date then
    // stands in, so the argument still parses.
    if (!gmtime_r(&t, &tm)) return "2000-01-01 00:00:00 UTC";
    char buf[64];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S UTC", &tm);
    return buf;
}

// The cases are tested in this order because an exit code means something only for a helper that
// started and ended by itself. Exit 1 with the output "Denied\n" gives "systemd-run failed (exit
// 1): Denied".
std::string Summary(const ProcessResult& r, const std::string& what) {
    if (!r.started) return what + " could not be started: " + r.error;
    if (r.timedOut) return what + " did not answer";
    std::string out = r.output;
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    if (out.size() > 300) out.resize(300);
    return what + " failed (exit " + std::to_string(r.exitCode) + ")" + (out.empty() ? "" : ": " + out);
}
}  // namespace

std::string SystemdTools::Missing() const {
    std::string missing;
    auto check = [&](const std::filesystem::path& p, const char* name) {
        // A name after the first gets a comma in front, so two failures read "systemctl, rm".
        if (!PlainPath(p)) missing += (missing.empty() ? "" : ", ") + std::string(name);
    };
    check(systemdRun, "systemd-run");
    check(systemctl, "systemctl");
    check(notifySend, "notify-send");
    check(rm, "rm");
    return missing;
}

SystemdTools FindSystemdTools(const std::vector<std::filesystem::path>& folders) {
    return {FindExecutable("systemd-run", folders), FindExecutable("systemctl", folders),
            FindExecutable("notify-send", folders), FindExecutable("rm", folders)};
}

// Builds three parts in a fixed order: options for systemd-run, "--", then the notify-send
// command. systemd replaces each ${VT_...} with the unit's environment value as a single argument,
// so blanks or quotes in a title cannot split it into more.
std::vector<std::string> SystemdRunArguments(const SystemdTools& tools, const SystemTimerRequest& request) {
    const DesktopNotice& n = request.notice;
    std::string title = CleanNoticeText(n.title);
    if (title.empty()) title = CleanNoticeText(n.appName);  // notify-send refuses an empty summary
    std::vector<std::string> a = {
        tools.systemdRun.string(),
        "--user",
        "--quiet",
        "--collect",
        "--unit=" + request.unit,
        "--description=Vantorel notification",
        "--on-calendar=" + UtcCalendar(request.fireUnixSeconds),
        "--timer-property=AccuracySec=1s",
        "--timer-property=RemainAfterElapse=no",
        // rm fails when the app has already claimed (and shown) the notice: the unit is then skipped.
        "--property=ExecCondition=" + tools.rm.string() + " ${VT_CLAIM}",
        "--setenv=VT_CLAIM=" + request.claimFile.string(),
        "--setenv=VT_APP=" + CleanNoticeText(n.appName),
        "--setenv=VT_TITLE=" + title,
        // Notification services read the body as markup; the app's texts are plain.
        "--setenv=VT_BODY=" + EscapeNoticeMarkup(CleanNoticeText(n.body)),
    };
    // This test and the one before "--icon" belong together: without the variable, the command
    // would refer to an icon that was not set.
    if (!n.icon.empty()) a.push_back("--setenv=VT_ICON=" + CleanNoticeText(n.icon));
    // The manager may not know the session bus our desktop uses.
    if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS"); bus && *bus)
        a.push_back("--setenv=DBUS_SESSION_BUS_ADDRESS=" + CleanNoticeText(bus));
    // The first "--" ends systemd-run's own options; what follows is the command the timer runs,
    // so "--app-name" reaches notify-send.
    a.insert(a.end(), {"--", tools.notifySend.string(), "--app-name=${VT_APP}",
                       std::string("--urgency=") + UrgencyName(n.urgency)});
    if (!n.icon.empty()) a.push_back("--icon=${VT_ICON}");
    // "--" keeps a title that begins with '-' from being read as an option.
    a.insert(a.end(), {"--", "${VT_TITLE}", "${VT_BODY}"});
    return a;
}

// The unit names are given without a suffix, as in "--unit=", and ".timer" is added here. Names
// that IsTimerUnitName refuses are dropped silently, so the result may hold only the four fixed
// words.
std::vector<std::string> SystemctlStopArguments(const SystemdTools& tools,
                                                const std::vector<std::string>& units) {
    std::vector<std::string> a = {tools.systemctl.string(), "--user", "stop", "--"};
    for (const auto& unit : units)
        if (IsTimerUnitName(unit)) a.push_back(unit + ".timer");
    return a;
}

// The first reason is kept; later calls change nothing. The text is stored before the state is, so
// a reader that sees Unavailable finds the reason already in Problem().
void SystemdTimers::Shared::Fail(std::string why) {
    {
        std::lock_guard lock(mutex);
        if (state == BackendState::Unavailable) return;
        problem = std::move(why);
    }
    state = BackendState::Unavailable;
}

SystemdTimers::SystemdTimers(SystemdTools tools)
    : tools_(std::move(tools)), shared_(std::make_shared<Shared>()), queue_(std::make_unique<WorkQueue>()) {
    // With a tool missing the backend starts out Unavailable, and Schedule then posts nothing.
    if (std::string missing = tools_.Missing(); !missing.empty()) shared_->Fail("not installed: " + missing);
}

// queue_ is declared last and so destroyed first, which gives pending jobs their time to run. A
// job still running after that holds its own arguments and its own reference to Shared, not this
// object.
SystemdTimers::~SystemdTimers() = default;

void SystemdTimers::Schedule(const SystemTimerRequest& request) {
    if (State() == BackendState::Unavailable || !IsTimerUnitName(request.unit)) return;
    // The arguments are built here, on the caller's thread, so the job needs neither `request` nor
    // `this` later.
    queue_->Post([s = shared_, args = SystemdRunArguments(tools_, request)] {
        // Tested again because a job ahead of this one may have failed since the post.
        if (s->state == BackendState::Unavailable) return;
        ProcessResult r = RunProcess(args, kHelperTimeout);
        if (r.Succeeded()) {
            BackendState unknown = BackendState::Unknown;
            // Only Unknown becomes Ready, so a success cannot overwrite Unavailable.
            s->state.compare_exchange_strong(unknown, BackendState::Ready);
        } else {
            s->Fail(Summary(r, "systemd-run"));
        }
    });
}

void SystemdTimers::Cancel(const std::vector<std::string>& units) {
    // Asks for the tools and not for State(): after a failed systemd-run, timers set earlier can
    // still be stopped.
    if (!tools_.Missing().empty()) return;
    std::vector<std::string> args = SystemctlStopArguments(tools_, units);
    // Four words are the fixed part of the command; no more than that means no unit name was
    // accepted and there is nothing to stop.
    if (args.size() <= 4) return;
    // Timers that have already run are gone, so a failure here says nothing about the others.
    queue_->Post([args = std::move(args)] { RunProcess(args, kHelperTimeout); });
}

BackendState SystemdTimers::State() const {
    return shared_->state;
}

std::string SystemdTimers::Problem() const {
    // The text is copied under the lock, since a job may be writing it on the queue's thread.
    std::lock_guard lock(shared_->mutex);
    return shared_->problem;
}

void SystemdTimers::Flush() {
    queue_->Flush();
}

}  // namespace vt
