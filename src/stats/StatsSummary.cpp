/*
 * Adds up study hours per period and writes an hour count as text. Summarize computes the period
 * bounds once, then passes over the blocks a single time, so one block can count in several
 * periods.
 */
#include "stats/StatsSummary.h"

#include <cmath>

#include "platform/time/Ticks.h"
#include "stats/StatsMonth.h"
#include "stats/StatsWeek.h"

namespace vantorel::stats {

SummaryTotals Summarize(const std::vector<SessionBlock>& blocks, const vt::DateTime& now,
                        const vt::DateTime& selected) {
    SummaryTotals t;
    const std::int64_t todayBegin = now.Date().Ticks();
    const std::int64_t todayEnd = now.Date().AddDays(1).Ticks();
    const MonthRange month = MonthOf(selected);
    const WeekRange week = WeekOf(selected);
    constexpr double kTicksPerHour = 3600.0 * static_cast<double>(vt::kTicksPerSecond);
    for (const SessionBlock& b : blocks) {
        // In doubles: a damaged block's ticks may lie far apart.
        const double h =
            (static_cast<double>(b.sessionEnded) - static_cast<double>(b.sessionStarted)) / kTicksPerHour;
        t.lifetimeHours += h;
        if (b.sessionStarted >= todayBegin && b.sessionStarted < todayEnd) t.today.Add(b.color, h);
        if (month.Contains(b.sessionStarted)) t.month.Add(b.color, h);
        // Testing the end as well leaves out a block that runs from Saturday night into Sunday,
        // though today and the month may still count it.
        if (b.sessionStarted >= week.begin && b.sessionEnded < week.end) t.week.Add(b.color, h);
    }
    return t;
}

std::string HourMinuteText(double hours) {
    // Converting a non-finite double to an integer is undefined, so such a value becomes 0.
    if (!std::isfinite(hours)) hours = 0;
    long long whole = static_cast<long long>(hours);                              // toward zero
    long long minutes = std::llround((hours - static_cast<double>(whole)) * 60);  // halves away from zero
    // 1.9999 hours splits into 1 and 59.994 minutes, which round to 60, so the text is "2 h 0 m".
    if (minutes == 60 || minutes == -60) {
        whole += minutes / 60;
        minutes = 0;
    }
    return std::to_string(whole) + " h " + std::to_string(minutes) + " m";
}

}  // namespace vantorel::stats
