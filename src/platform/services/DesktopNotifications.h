#pragma once
// Notifications delivered by the desktop: shown through the notification service while the app
// runs, and handed to per-user system timers so that they still appear after the app has closed or
// been killed. The history (scheduled / shown / cancelled) is the in-app one, so the rest of the app
// and the driver see the same thing whichever way a notice reached the user.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/NotificationBackends.h"
#include "platform/services/Notifications.h"

namespace vt {

class Clock;

struct DesktopNotificationsConfig {
    std::string appName = "Vantorel";
    std::string icon;              // file path given to the desktop
    std::filesystem::path folder;  // claim files and the list of timers; empty: no timers
    const Clock* clock = nullptr;  // the app's clock, in whose ticks fire times are given; none: no timers
    // Real seconds since 1970 (system timers run on the real clock); empty: the system's.
    std::function<std::int64_t()> unixNow;
};

class DesktopNotifications final : public InAppNotifications {
  public:
    // Either backend may be null: that half is then delivered in the app only.
    DesktopNotifications(DesktopNotificationsConfig config, std::unique_ptr<NotificationDisplay> display,
                         std::unique_ptr<SystemTimers> timers);
    // Timers stay: notices due after the app has gone are theirs to show.
    ~DesktopNotifications() override;

    std::int64_t Schedule(const std::string& channel, const std::string& title, const std::string& body,
                          std::int64_t fireTicks) override;
    void CancelAllScheduled() override;
    void CancelAllDisplayed() override;
    void Deliver(std::int64_t nowTicks) override;

    // The timers named in the list file (this run's and those a killed run left), oldest first.
    std::vector<std::string> TrackedTimers() const;

    static constexpr const char* kListFile = "timers";
    // Notices due sooner than this are left to the app alone: a timer could not beat it.
    static constexpr std::int64_t kMinTimerLeadSeconds = 2;

  protected:
    void Show(const Notification& n) override;

  private:
    DesktopNotice NoticeFor(const Notification& n) const;
    bool DisplayUsable() const;
    bool TimersUsable() const;
    std::filesystem::path ClaimFile(std::int64_t number) const;
    std::int64_t UnixNow() const;
    void HandToSystem(const Notification& n);
    void LoadList();
    void SaveList();
    void Forget(std::int64_t number);
    void ReportProblems();

    DesktopNotificationsConfig config_;
    std::unique_ptr<NotificationDisplay> display_;
    std::unique_ptr<SystemTimers> timers_;
    bool folderOk_ = false;
    std::int64_t nextNumber_ = 1;
    std::vector<std::int64_t> pending_;             // timer numbers with a claim file, oldest first
    std::map<std::int64_t, std::int64_t> timerOf_;  // notification id -> timer number, this run
    bool displayReported_ = false;
    bool timersReported_ = false;
    bool fileReported_ = false;
};

// The real thing: the desktop's notification service (libnotify) while the app runs and per-user
// systemd timers for after it has gone; each half falls back to in-app delivery where it is missing.
// `icon` is the app's picture that notices carry (see EnsureNotificationIcon).
std::unique_ptr<Notifications> MakeDesktopNotifications(const std::filesystem::path& dataFolder,
                                                        const std::filesystem::path& icon,
                                                        const Clock& clock);

}  // namespace vt
