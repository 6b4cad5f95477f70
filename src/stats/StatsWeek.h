#pragma once
// The week view's arithmetic, apart from any screen object: which blocks a week holds, where their bars go,
// and the plain-number texts of its labels.
#include <cstdint>
#include <string>

#include "core/state/State.h"
#include "platform/time/DateTime.h"

namespace vantorel::stats {

// The week grid in the units of the scrolling `content`: 00:00 at the top, one hour per row.
inline constexpr float kMidnightY = 1681.11f;
inline constexpr float kHourHeight = 138.179f;
inline constexpr float kSundayX = -165.f;
inline constexpr float kColumnStep = 80.f;
inline constexpr float kBarWidth = 83.f;

// Sunday 00:00:00 of the week that holds `date`, and the first moment of the following Sunday.
struct WeekRange {
    std::int64_t begin = 0;
    std::int64_t end = 0;  // excluded, so that every moment belongs to exactly one week
    bool Contains(std::int64_t ticks) const { return ticks >= begin && ticks < end; }
};
WeekRange WeekOf(const vt::DateTime& date);

// The day `offset` days from Sunday (0..6) of the week that holds `date`, at the time of day of `date`.
vt::DateTime DayOfWeekOf(const vt::DateTime& date, int offset);

struct BarGeometry {
    float x = 0, y = 0;  // the bar's top centre within `content`
    float width = kBarWidth;
    float height = 0;
    float startHours = 0, endHours = 0;  // hour + minute / 60 of the drawn span
};
// A bar hangs down from its start; one that runs past midnight is drawn to 24:00 of its start day only.
// A block that ends before it starts has no length, and is drawn with none.
BarGeometry BarFor(const SessionBlock& block);

// 09:05: hour and minute with two digits each, 24-hour clock.
std::string ClockText(const vt::DateTime& t);
// 3/5 when month first, else 5/3; no leading zeros.
std::string DayLabel(const vt::DateTime& d, bool monthFirst);
// 3/5/2024, whatever the label order: the date a day button stands for.
std::string DayButtonName(const vt::DateTime& d);
// 3-2024-carryoverAsked: set once the carry-over question has been asked in that month.
std::string CarryoverKey(const vt::DateTime& d);

}  // namespace vantorel::stats
