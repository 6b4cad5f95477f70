/*
 * Gives a scheduled notice two ways to the user: the running app shows it when it falls due, or a
 * system timer does if the app has gone by then. A claim file for each timer keeps the two apart,
 * as whoever removes it shows the notice. Scheduling creates the claim, saves its number in a list
 * on disk and then starts the timer; showing or cancelling drops the number again. The constructor
 * rebuilds that list first, so that timers of an earlier run can still be cancelled. A missing
 * backend, folder or clock switches off its half.
 */
#include "platform/services/DesktopNotifications.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <sstream>
#include <string_view>

#include "platform/log/Log.h"
#include "platform/prefs/DataFolder.h"
#include "platform/services/LibnotifyDisplay.h"
#include "platform/services/NotificationIcon.h"
#include "platform/services/Spawn.h"
#include "platform/services/SystemdTimers.h"
#include "platform/time/Clock.h"

namespace vt {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
// The app schedules at most hours ahead; anything beyond a year is a bad input, kept in the app.
constexpr std::int64_t kMaxTimerLeadSeconds = 366LL * 24 * 3600;
// A tampered or runaway list must not make a start slow or a cancel huge.
constexpr std::size_t kMaxTracked = 1000;
constexpr std::size_t kMaxListBytes = 64 * 1024;
// The largest number of 15 digits, the most that ParseNumber accepts: a longer name could not be
// read back.
constexpr std::int64_t kMaxNumber = 999'999'999'999'999;

// Takes plain digits only, without sign or space, and only values above zero. Fifteen digits
// always fit in 64 bits. `out` counts only when the answer is true: "0" writes it and is still
// refused.
bool ParseNumber(std::string_view text, std::int64_t& out) {
    if (text.empty() || text.size() > 15) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out > 0;
}

// False means that the file could not be opened, as when there is no list yet. A read error later
// on keeps what was read so far.
bool ReadSmallFile(const std::filesystem::path& file, std::string& out) {
    int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    char buf[4096];
    ssize_t got;
    while (out.size() < kMaxListBytes && (got = ::read(fd, buf, sizeof buf)) != 0) {
        if (got < 0) {
            if (errno == EINTR) continue;
            break;
        }
        out.append(buf, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return true;
}

// Private to the user, replaced whole: a half-written list would lose timers to cancel.
bool WritePrivateFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // The mode given to open applies only to a new file, so a temp file left from before would
    // keep its old one.
    bool ok = ::fchmod(fd, 0600) == 0;
    std::size_t done = 0;
    while (ok && done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok = false;
        else
            done += static_cast<std::size_t>(n);
    }
    // A close can report a write that failed late, so the old list is replaced only once it has
    // succeeded.
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), file.c_str()) == 0) return true;
    ::unlink(temp.c_str());
    return false;
}

// O_EXCL fails when the name is taken, so two processes cannot both get one number. `exists` tells
// that case, where the next number is worth a try, from failures such as a read-only folder.
bool CreateClaimFile(const std::filesystem::path& file, bool& exists) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    exists = fd < 0 && errno == EEXIST;
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool FileExists(const std::filesystem::path& file) {
    struct stat st {};
    return ::lstat(file.c_str(), &st) == 0;
}

}  // namespace

DesktopNotifications::DesktopNotifications(DesktopNotificationsConfig config,
                                           std::unique_ptr<NotificationDisplay> display,
                                           std::unique_ptr<SystemTimers> timers)
    : config_(std::move(config)), display_(std::move(display)), timers_(std::move(timers)) {
    if (!display_) {
        displayReported_ = true;
        log::Warn("No desktop notification service: notifications are shown in the app only");
    }
    if (!config_.folder.empty()) {
        std::string error;
        folderOk_ = EnsureFolder(config_.folder, &error);
        if (!folderOk_) log::Warn("Notifications cannot be left with the system: " + error);
    }
    if (!timers_ || !folderOk_ || !config_.clock) {
        // Also set when the folder failed, which has been reported above: ReportProblems must not
        // add a warning about timers that are not used anyway.
        timersReported_ = true;
        if (timers_ && folderOk_)
            log::Warn("Notifications are delivered while the app runs only: no clock for system timers");
    }
    // Needs the folder only: even without a timer backend, removing the claims of an earlier run
    // keeps its timers silent.
    if (folderOk_) LoadList();
}

DesktopNotifications::~DesktopNotifications() = default;

// At least 1, even when the clock fails, since claim numbers start from here and ParseNumber reads
// back only positive ones.
std::int64_t DesktopNotifications::UnixNow() const {
    std::int64_t now = config_.unixNow ? config_.unixNow() : static_cast<std::int64_t>(std::time(nullptr));
    return std::max<std::int64_t>(now, 1);
}

std::filesystem::path DesktopNotifications::ClaimFile(std::int64_t number) const {
    return config_.folder / (std::to_string(number) + ".claim");
}

bool DesktopNotifications::DisplayUsable() const {
    return display_ && display_->State() != BackendState::Unavailable;
}

bool DesktopNotifications::TimersUsable() const {
    return timers_ && folderOk_ && config_.clock && timers_->State() != BackendState::Unavailable;
}

DesktopNotice DesktopNotifications::NoticeFor(const Notification& n) const {
    const NotificationChannel* channel = FindChannel(n.channel);
    DesktopNotice notice;
    notice.id = n.id;
    notice.appName = config_.appName;
    notice.title = n.title;
    notice.body = n.body;
    notice.icon = config_.icon;
    notice.urgency =
        UrgencyForImportance(channel ? channel->importance : NotificationChannel::kImportanceDefault);
    return notice;
}

// HandToSystem gets the last history entry, taken to be the notice that the base class has just
// recorded, so nothing may be added in between.
std::int64_t DesktopNotifications::Schedule(const std::string& channel, const std::string& title,
                                            const std::string& body, std::int64_t fireTicks) {
    std::int64_t id = InAppNotifications::Schedule(channel, title, body, fireTicks);
    if (TimersUsable()) HandToSystem(history_.back());
    return id;
}

// Does nothing for a notice that is due, too near or too far ahead; that one is left to the
// running app. The order is claim, list, timer: no timer starts without the file it has to take,
// and if the app dies halfway, the next start finds the claim.
void DesktopNotifications::HandToSystem(const Notification& n) {
    std::int64_t now = config_.clock->Now().Ticks();
    if (now < 0 || n.fireTicks <= now) return;
    std::int64_t lead = n.fireTicks - now;
    if (lead < kMinTimerLeadSeconds * kTicksPerSecond || lead > kMaxTimerLeadSeconds * kTicksPerSecond)
        return;
    // Rounding up keeps the timer from firing early: a lead of 25,000,000 ticks is 2.5 seconds and
    // becomes 3, so at real second 1000 the timer is set for 1003.
    std::int64_t unixNow = UnixNow();
    // Fire times are in the app's clock, system timers run on the real one: only the lead carries over.
    std::int64_t fire = unixNow + (lead + kTicksPerSecond - 1) / kTicksPerSecond;

    // Numbers start at the current second: a fresh or lost list cannot reuse a name that a timer
    // left by an earlier run still holds. The claim file is created exclusively, which settles the rest.
    std::int64_t number = std::max(nextNumber_, unixNow);
    bool created = false;
    // A taken number leads to the next, for at most 64 tries; any other failure ends the search.
    // With nextNumber_ at 501 in real second 500, the first try is 501; if that claim exists, 502
    // is used and nextNumber_ becomes 503.
    for (int attempt = 0; attempt < 64 && number < kMaxNumber; ++attempt, ++number) {
        bool exists = false;
        if (CreateClaimFile(ClaimFile(number), exists)) {
            created = true;
            break;
        }
        if (!exists) break;
    }
    if (!created) {
        if (!fileReported_) {
            fileReported_ = true;
            log::Warn("Notifications cannot be left with the system: cannot write in " +
                      config_.folder.string() + ": " + std::strerror(errno));
        }
        return;
    }
    nextNumber_ = number + 1;
    pending_.push_back(number);
    timerOf_[n.id] = number;
    SaveList();
    timers_->Schedule({TimerUnitName(number), fire, ClaimFile(number), NoticeFor(n)});
}

// Settles the race with the notice's timer, if this run made one, before showing anything; a
// notice without a timer goes straight to the display.
void DesktopNotifications::Show(const Notification& n) {
    auto it = timerOf_.find(n.id);
    if (it != timerOf_.end()) {
        std::int64_t number = it->second;
        timerOf_.erase(it);
        // Whoever removes the claim file shows the notice. With no display of ours, a working timer
        // is left to show it; with neither, the file is only tidied away.
        bool claim = DisplayUsable() || !TimersUsable();
        // ENOENT means that the timer took the claim first, so showing the notice here would
        // double it. Other errors do not prove that, and the notice is still shown.
        bool takenByTimer = claim && ::unlink(ClaimFile(number).c_str()) != 0 && errno == ENOENT;
        Forget(number);
        if (takenByTimer || !claim) return;
    }
    if (DisplayUsable()) display_->Show(NoticeFor(n));
}

// Covers timers of earlier runs too, since LoadList put them in pending_. If the app dies after
// removing the files but before saving the list, the next start drops the numbers that have no
// file.
void DesktopNotifications::CancelAllScheduled() {
    InAppNotifications::CancelAllScheduled();
    timerOf_.clear();
    if (pending_.empty()) return;
    std::vector<std::string> units;
    for (std::int64_t number : pending_) {
        // Removing the claim is what really cancels: a timer that cannot be stopped still shows nothing.
        ::unlink(ClaimFile(number).c_str());
        units.push_back(TimerUnitName(number));
    }
    pending_.clear();
    SaveList();
    if (timers_) timers_->Cancel(units);
}

void DesktopNotifications::CancelAllDisplayed() {
    InAppNotifications::CancelAllDisplayed();
    if (display_) display_->CloseAll();
}

void DesktopNotifications::Deliver(std::int64_t nowTicks) {
    InAppNotifications::Deliver(nowTicks);
    ReportProblems();
}

// Each flag is set with its warning and never cleared, so a backend that stays unavailable is not
// logged again on every delivery.
void DesktopNotifications::ReportProblems() {
    if (!displayReported_ && display_ && display_->State() == BackendState::Unavailable) {
        displayReported_ = true;
        log::Warn("Desktop notifications are unavailable (" + display_->Problem() +
                  "): notifications are shown in the app only");
    }
    if (!timersReported_ && timers_ && timers_->State() == BackendState::Unavailable) {
        timersReported_ = true;
        log::Warn("Notifications cannot be left with the system for after the app closes (" +
                  timers_->Problem() + "): they are delivered while the app runs");
    }
}

std::vector<std::string> DesktopNotifications::TrackedTimers() const {
    std::vector<std::string> units;
    for (std::int64_t number : pending_) units.push_back(TimerUnitName(number));
    return units;
}

void DesktopNotifications::Forget(std::int64_t number) {
    auto it = std::find(pending_.begin(), pending_.end(), number);
    if (it == pending_.end()) return;
    pending_.erase(it);
    SaveList();
}

// Merges the list file with the claim files in the folder, then drops numbers without a file. A
// missing or damaged list is no error, as lines that do not parse are passed over. With "next 10"
// and "pending 7" listed but only 8.claim and 12.claim in the folder, pending_ ends as 8, 12 and
// nextNumber_ as 13.
void DesktopNotifications::LoadList() {
    std::string text;
    ReadSmallFile(config_.folder / kListFile, text);
    std::istringstream lines(text);
    std::string line;
    auto track = [&](std::int64_t number) {
        if (pending_.size() < kMaxTracked &&
            std::find(pending_.begin(), pending_.end(), number) == pending_.end())
            pending_.push_back(number);
    };
    while (std::getline(lines, line)) {
        std::string_view l(line);
        std::int64_t number = 0;
        if (l.starts_with("next ") && ParseNumber(l.substr(5), number))
            nextNumber_ = std::max(nextNumber_, number);
        if (l.starts_with("pending ") && ParseNumber(l.substr(8), number)) track(number);
    }
    // A claim file is a timer that may still fire, even when the list was lost.
    std::error_code ec;
    std::vector<std::int64_t> found;
    for (auto it = std::filesystem::directory_iterator(config_.folder, ec);
         !ec && it != std::filesystem::directory_iterator() && found.size() < kMaxTracked; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::int64_t number = 0;
        // "12.claim" without its last 6 characters leaves "12"; a bare ".claim" leaves nothing and
        // is refused.
        if (name.ends_with(".claim") &&
            ParseNumber(std::string_view(name).substr(0, name.size() - 6), number))
            found.push_back(number);
    }
    // A folder is listed in no particular order; sorting puts the oldest first, as numbers grow
    // with time.
    std::sort(found.begin(), found.end());
    for (std::int64_t number : found) track(number);
    // Without its claim file a timer has run (or will show nothing): nothing left to cancel.
    std::erase_if(pending_, [&](std::int64_t number) { return !FileExists(ClaimFile(number)); });
    for (std::int64_t number : pending_) nextNumber_ = std::max(nextNumber_, number + 1);
    SaveList();
}

void DesktopNotifications::SaveList() {
    if (!folderOk_) return;
    // LoadList knows its lines by the prefixes "next " and "pending ", so this one is skipped
    // there; a change to either prefix must be made in both places.
    std::string text = "# Notification timers this app left with the system: vantorel-notify-<n>.timer\n";
    text += "next " + std::to_string(nextNumber_) + "\n";
    for (std::int64_t number : pending_) text += "pending " + std::to_string(number) + "\n";
    if (!WritePrivateFile(config_.folder / kListFile, text) && !fileReported_) {
        fileReported_ = true;
        log::Warn("Cannot write the list of notification timers in " + config_.folder.string());
    }
}

// The clock is kept by pointer and must outlive the returned object. The icon and the display read
// the config, so they are made before it is moved away.
std::unique_ptr<Notifications> MakeDesktopNotifications(const std::filesystem::path& dataFolder,
                                                        const std::filesystem::path& icon,
                                                        const Clock& clock) {
    DesktopNotificationsConfig config;
    config.folder = dataFolder / "notifications";
    config.clock = &clock;
    config.icon = EnsureNotificationIcon(config.folder, icon).string();
    auto display = std::make_unique<LibnotifyDisplay>(config.appName);
    auto timers = std::make_unique<SystemdTimers>(FindSystemdTools(ExecutableFolders()));
    return std::make_unique<DesktopNotifications>(std::move(config), std::move(display), std::move(timers));
}

}  // namespace vt
