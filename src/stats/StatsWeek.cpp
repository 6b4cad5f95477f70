/*
 * Does the date arithmetic of the week grid and builds its label and key texts. WeekOf relies on
 * DayOfWeekOf to find Sunday, and BarFor turns a block's ticks into a position and height. Nothing
 * here keeps state.
 */
#include "stats/StatsWeek.h"

#include <cstdio>

namespace vantorel::stats {
namespace {
bool SameDate(const vt::DateTime& a, const vt::DateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}
float Hours(const vt::DateTime& t) {
    return static_cast<float>(t.hour) + static_cast<float>(t.minute) / 60.f;
}
}  // namespace

WeekRange WeekOf(const vt::DateTime& date) {
    WeekRange r;
    // Date() drops the time of day that DayOfWeekOf carries over, so the week begins at midnight.
    r.begin = DayOfWeekOf(date, 0).Date().Ticks();
    r.end = vt::DateTime::FromTicks(r.begin).AddDays(7).Ticks();
    return r;
}

vt::DateTime DayOfWeekOf(const vt::DateTime& date, int offset) {
    // For a Wednesday (3), offset 0 goes back three days to Sunday and offset 6 goes forward three
    // to Saturday.
    return date.AddDays(offset - date.DayOfWeek());
}

BarGeometry BarFor(const SessionBlock& block) {
    vt::DateTime start = vt::DateTime::FromTicks(block.sessionStarted);
    vt::DateTime end = vt::DateTime::FromTicks(block.sessionEnded);
    BarGeometry g;
    g.startHours = Hours(start);
    if (block.sessionEnded < block.sessionStarted)
        g.endHours = g.startHours;
    else
        g.endHours = SameDate(start, end) ? Hours(end) : 24.f;
    // Tuesday 09:30 to 11:00 gives height 1.5 * 138.179 = 207.27, x = 80 * 2 - 165 = -5 and y =
    // 1681.11 - 138.179 * 9.5 = 368.41.
    g.height = (g.endHours - g.startHours) * kHourHeight;
    g.x = kColumnStep * static_cast<float>(start.DayOfWeek()) + kSundayX;
    g.y = kMidnightY - kHourHeight * g.startHours;
    return g;
}

std::string ClockText(const vt::DateTime& t) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d:%02d", t.hour, t.minute);
    return buf;
}

std::string DayLabel(const vt::DateTime& d, bool monthFirst) {
    return monthFirst ? std::to_string(d.month) + "/" + std::to_string(d.day)
                      : std::to_string(d.day) + "/" + std::to_string(d.month);
}

std::string DayButtonName(const vt::DateTime& d) {
    return std::to_string(d.month) + "/" + std::to_string(d.day) + "/" + std::to_string(d.year);
}

std::string CarryoverKey(const vt::DateTime& d) {
    return std::to_string(d.month) + "-" + std::to_string(d.year) + "-carryoverAsked";
}

}  // namespace vantorel::stats
