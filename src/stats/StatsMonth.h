#pragma once
// The month view's arithmetic, apart from any screen object: which blocks a month holds, where each day's
// bars and total go, and the cover that hides the rows a short month lacks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/state/State.h"
#include "platform/time/DateTime.h"

namespace vantorel::stats {

// Rows in the units of `StatsBarContainer` and `DayStatsContainer`: day 1 at the top, one row a day.
inline constexpr float kMonthFirstRowY = 499.9f;
inline constexpr float kMonthRowStep = 37.55f;
inline constexpr float kMonthStartX = -303.56f;
inline constexpr float kMonthBarHeight = 33.f;
inline constexpr float kUnitsPerHour8 = 82.066f;
inline constexpr float kUnitsPerHour16 = 40.982f;
inline constexpr float kDayTotalGap = 10.f;
inline constexpr float kDayTotalMinX = -285.2f;
inline constexpr float kDayTotalMaxX = 264.3f;
inline constexpr float kCoverWidth = 750.f;

// The first moment of the month that holds `date`, and the first moment of the next month.
struct MonthRange {
    std::int64_t begin = 0;
    std::int64_t end = 0;  // excluded, so that every moment belongs to exactly one month
    bool Contains(std::int64_t ticks) const { return ticks >= begin && ticks < end; }
};
MonthRange MonthOf(const vt::DateTime& date);
bool SameMonth(const vt::DateTime& a, const vt::DateTime& b);

float MonthRowY(int day);
float UnitsPerHour(bool eightHours);
// The height of `282930cover` for a month of `days` days: it hides the rows of days 29 to 31 it lacks.
float CoverHeight(int days);

struct MonthBar {
    std::size_t block = 0;  // index in the session list
    float x = 0;            // left edge: bars grow to the right
    float width = 0;
};
struct MonthDay {
    int day = 0;
    float y = 0;
    std::vector<MonthBar> bars;  // side by side in list order, from the row's start
    double minutes = 0;          // the exact study time of the blocks that start this day
    float totalX = 0;            // where the day's total goes, kept inside the row
};
// One entry per day of the month of `selected`, day 1 first.
std::vector<MonthDay> MonthLayout(const std::vector<SessionBlock>& blocks, const vt::DateTime& selected,
                                  bool eightHours);

// A day's total as "2 h 5 m": whole minutes rounded half to even, 60 minutes carried into the hour.
std::string DayTotalText(double minutes);

}  // namespace vantorel::stats
