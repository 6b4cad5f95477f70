/*
 * Maps importance to the desktop's urgency levels, and builds and recognises timer unit names
 * around one shared prefix.
 */
#include "platform/services/NotificationBackends.h"

#include <string_view>

namespace vt {
namespace {
constexpr std::string_view kUnitPrefix = "vantorel-notify-";
}

Urgency UrgencyForImportance(int importance) {
    if (importance <= 2) return Urgency::Low;
    if (importance == 3) return Urgency::Normal;
    return Urgency::Critical;  // high and max: the end of a session should not slip by unseen
}

const char* UrgencyName(Urgency urgency) {
    switch (urgency) {
        case Urgency::Low:
            return "low";
        case Urgency::Critical:
            return "critical";
        case Urgency::Normal:
            break;
    }
    return "normal";
}

std::string TimerUnitName(std::int64_t number) {
    return std::string(kUnitPrefix) + std::to_string(number);
}

bool IsTimerUnitName(const std::string& unit) {
    std::string_view u(unit);
    if (!u.starts_with(kUnitPrefix)) return false;
    u.remove_prefix(kUnitPrefix.size());
    // At most 18 digits always fit in a signed 64-bit number. With no leading zero each number has
    // one spelling: "7" passes, "07" and "0" do not, so names made from zero or negative numbers
    // are not recognised.
    if (u.empty() || u.size() > 18 || u[0] == '0') return false;
    for (char c : u)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace vt
