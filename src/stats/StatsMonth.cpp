/*
 * Computes where the month view puts its rows, bars and day totals, without touching any node.
 * MonthLayout puts each block of the selected month on the row of its start day and keeps a
 * running x per row, so bars follow one another in list order and not by time of day. Bar widths
 * come from clock times in whole minutes, day totals from exact ticks, so the two can differ
 * slightly.
 */
#include "stats/StatsMonth.h"

#include <algorithm>
#include <cmath>

#include "platform/time/Ticks.h"

namespace vantorel::stats {
namespace {
float Hours(const vt::DateTime& t) {
    return static_cast<float>(t.hour) + static_cast<float>(t.minute) / 60.f;
}
}  // namespace

MonthRange MonthOf(const vt::DateTime& date) {
    vt::DateTime first{date.year, date.month, 1, 0, 0, 0, 0};
    // The range ends at the first tick of the next month, so the month's length need not be known.
    return {first.Ticks(), first.AddMonths(1).Ticks()};
}

bool SameMonth(const vt::DateTime& a, const vt::DateTime& b) {
    return a.year == b.year && a.month == b.month;
}

float MonthRowY(int day) {
    return kMonthFirstRowY - kMonthRowStep * static_cast<float>(day - 1);
}

float UnitsPerHour(bool eightHours) {
    return eightHours ? kUnitsPerHour8 : kUnitsPerHour16;
}

// The fewer days, the larger the height; 31 days, like any count not listed, takes the default.
float CoverHeight(int days) {
    switch (days) {
        case 30:
            return 59.5f;
        case 29:
            return 91.87f;
        case 28:
            return 133.38f;
        default:
            return 1.8f;
    }
}

std::vector<MonthDay> MonthLayout(const std::vector<SessionBlock>& blocks, const vt::DateTime& selected,
                                  bool eightHours) {
    const int days = vt::DateTime::DaysInMonth(selected.year, selected.month);
    const MonthRange month = MonthOf(selected);
    const float unit = UnitsPerHour(eightHours);
    std::vector<MonthDay> out(static_cast<std::size_t>(days));
    // Where the next bar of each day starts.
    std::vector<float> x(out.size(), kMonthStartX);
    for (int d = 1; d <= days; ++d) {
        out[static_cast<std::size_t>(d - 1)].day = d;
        out[static_cast<std::size_t>(d - 1)].y = MonthRowY(d);
    }
    // One pass in list order gives each day its blocks in list order, as a walk per day would.
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const SessionBlock& b = blocks[i];
        // Blocks that pass started in the selected month, which keeps start.day - 1 a valid row.
        if (!month.Contains(b.sessionStarted)) continue;
        const vt::DateTime start = vt::DateTime::FromTicks(b.sessionStarted);
        const vt::DateTime end = vt::DateTime::FromTicks(b.sessionEnded);
        const std::size_t row = static_cast<std::size_t>(start.day - 1);
        // A block that ends before it starts has no length, as in the week view.
        const bool backwards = b.sessionEnded < b.sessionStarted;
        if (!backwards)
            out[row].minutes += static_cast<double>(b.sessionEnded - b.sessionStarted) /
                                static_cast<double>(vt::kTicksPerSecond * 60);
        const float s = Hours(start);
        // A block that runs past midnight is drawn only up to 24 on its start day: 23:00 to 01:00
        // is one hour wide, yet adds its full 120 minutes to the total.
        const float e =
            backwards ? s : (start.day == end.day && start.month == end.month ? Hours(end) : 24.f);
        const float width = unit * (e - s);
        out[row].bars.push_back({i, x[row], width});
        x[row] += width;
    }
    // The total follows the last bar but is held between fixed limits; a day without bars is
    // measured from kMonthStartX.
    for (std::size_t r = 0; r < out.size(); ++r)
        out[r].totalX = std::clamp(x[r] + kDayTotalGap, kDayTotalMinX, kDayTotalMaxX);
    return out;
}

std::string DayTotalText(double minutes) {
    const long long h = static_cast<long long>(minutes / 60.0);                    // toward zero
    // Hours are cut but minutes rounded, so 119.7 gives 1 h and 120 - 60 = 60 m, which the next
    // check turns into "2 h 0 m".
    const long long m = static_cast<long long>(std::nearbyint(minutes)) - 60 * h;  // halves to even
    if (m == 60) return std::to_string(h + 1) + " h 0 m";
    return std::to_string(h) + " h " + std::to_string(m) + " m";
}

}  // namespace vantorel::stats
