#pragma once
// What desktop delivery needs from the system: something that shows a notice now, and timers that
// show one later even when the app has gone. Interfaces, so that the delivery rules are tested with
// fakes and a desktop without one of them still gets the other.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vt {

enum class Urgency { Low, Normal, Critical };
// The phone scale (1 min ... 5 max) mapped onto the desktop's three levels.
Urgency UrgencyForImportance(int importance);
const char* UrgencyName(Urgency urgency);  // "low", "normal", "critical"

struct DesktopNotice {
    std::int64_t id = 0;  // the app's notification id
    std::string appName;
    std::string title;
    std::string body;
    std::string icon;  // a file path, or empty
    Urgency urgency = Urgency::Normal;
};

enum class BackendState {
    Unknown,  // not known yet (being probed, or nothing tried); treated as usable
    Ready,
    Unavailable,  // for the rest of the run
};

class NotificationDisplay {
  public:
    virtual ~NotificationDisplay() = default;
    // Neither call waits for the desktop.
    virtual void Show(const DesktopNotice& notice) = 0;
    // Closes what this display showed in this run.
    virtual void CloseAll() = 0;
    // Cheap enough to ask every frame.
    virtual BackendState State() const = 0;
    virtual std::string Problem() const = 0;
};

struct SystemTimerRequest {
    std::string unit;  // "vantorel-notify-<n>"
    std::int64_t fireUnixSeconds = 0;
    // The timer shows the notice only if it is the one that removes this file, and the app only if
    // it is: so a notice due while the app runs is shown once, whoever gets there first.
    std::filesystem::path claimFile;
    DesktopNotice notice;
};

class SystemTimers {
  public:
    virtual ~SystemTimers() = default;
    // Neither call waits for the system.
    virtual void Schedule(const SystemTimerRequest& request) = 0;
    virtual void Cancel(const std::vector<std::string>& units) = 0;
    virtual BackendState State() const = 0;
    virtual std::string Problem() const = 0;
};

// "vantorel-notify-<number>": every unit the app creates is named this way, from a number only.
std::string TimerUnitName(std::int64_t number);
bool IsTimerUnitName(const std::string& unit);

}  // namespace vt
