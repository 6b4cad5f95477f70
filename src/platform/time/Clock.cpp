/*
 * Supplies the app's local time from the system or from a tick count that is set and advanced by
 * hand.
 */
#include "platform/time/Clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/time/Ticks.h"

namespace vt {

DateTime SystemClock::Now() const {
    auto now = std::chrono::system_clock::now();
    // Rounded down, not toward zero, so the fraction below stays non-negative even before 1970.
    auto whole = std::chrono::floor<std::chrono::seconds>(now);
    std::time_t t = std::chrono::system_clock::to_time_t(whole);
    std::tm local{};
    localtime_r(&t, &local);
    DateTime d;
    d.year = local.tm_year + 1900;
    d.month = local.tm_mon + 1;
    d.day = local.tm_mday;
    d.hour = local.tm_hour;
    d.minute = local.tm_min;
    d.second = std::min(local.tm_sec, 59);  // a leap second shows as :59
    d.fraction = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>>(
                     now - whole)
                     .count();
    return d;
}

ManualClock::ManualClock(DateTime start) : ticks_(start.Ticks()) {}

DateTime ManualClock::Now() const {
    return DateTime::FromTicks(ticks_);
}

void ManualClock::Set(DateTime now) {
    ticks_ = now.Ticks();
    // The carried part belongs to the old moment.
    remainder_ = 0;
}

void ManualClock::Advance(double seconds) {
    if (!std::isfinite(seconds)) return;
    double exact = seconds * static_cast<double>(kTicksPerSecond) + remainder_;
    // Below this limit the cast to int64 and the sum with ticks_ both fit.
    if (std::fabs(exact) >= 1e18) {  // far beyond the calendar: saturate
        ticks_ = DateTime::FromTicks(exact > 0 ? DateTime::kMaxTicks : 0).Ticks();
        remainder_ = 0;
        return;
    }
    // A step of 1/60 s is 166666.67 ticks: 166667 are applied and -0.33 is carried into the next
    // step.
    double whole = std::nearbyint(exact);
    remainder_ = exact - whole;
    ticks_ = std::clamp<int64_t>(ticks_ + static_cast<int64_t>(whole), 0, DateTime::kMaxTicks);
}

}  // namespace vt
