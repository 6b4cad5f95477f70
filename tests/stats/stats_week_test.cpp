/*
 * Checks the calculations behind the week view without starting the app: the week a moment falls
 * in, the place and size of a bar, the texts on the screen, and the reading of a bar's name as a
 * block index. Most tests walk a table of cases in one loop and add the case's input to the
 * failure message. Times are written as ISO text and turned into dates or ticks by the small
 * helpers at the top. The geometry tests work in hours since midnight, the unit from which bar
 * height and position follow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/time/Ticks.h"
#include "stats/StatBarPrefabScript.h"
#include "stats/StatsCulture.h"
#include "stats/StatsWeek.h"

namespace vantorel {
namespace {

// The text must be a valid ISO moment, because the parse result is used without a check.
vt::DateTime At(const char* iso) {
    return *vt::DateTime::ParseIso(iso);
}
std::int64_t T(const char* iso) {
    return At(iso).Ticks();
}
// Gives the expected hours as a fraction of the day: 9:10 is 9 + 10/60, about 9.167.
float Hours(int h, int m) {
    return static_cast<float>(h) + static_cast<float>(m) / 60.f;
}

TEST(StatsWeekRange, RunsFromSundayMidnightToTheNextSunday) {
    struct Case {
        const char* selected;
        const char* sunday;
    } cases[] = {
        {"2026-03-14T09:00:00", "2026-03-08T00:00:00"},  // a Saturday
        {"2026-03-08T00:00:00", "2026-03-08T00:00:00"},  // Sunday midnight itself
        {"2026-03-11T23:59:59", "2026-03-08T00:00:00"},
        {"2026-01-01T12:00:00", "2025-12-28T00:00:00"},  // across the new year
        {"2024-03-01T08:00:00", "2024-02-25T00:00:00"},  // across a leap day
    };
    for (auto& c : cases) {
        stats::WeekRange w = stats::WeekOf(At(c.selected));
        EXPECT_EQ(w.begin, T(c.sunday)) << c.selected;
        // The end is the next Sunday's midnight, so the length is exactly seven days.
        EXPECT_EQ(w.end - w.begin, 7 * vt::kTicksPerDay) << c.selected;
        EXPECT_EQ(vt::DateTime::FromTicks(w.begin).DayOfWeek(), 0) << c.selected;
    }
}

TEST(StatsWeekRange, AStartMomentBelongsToExactlyOneWeek) {
    // The week is half open: its first tick belongs to it, its end tick belongs to the following
    // week.
    const stats::WeekRange w = stats::WeekOf(At("2026-03-11T10:00:00"));
    struct Case {
        std::int64_t start;
        bool inside;
    } cases[] = {
        {T("2026-03-08T00:00:00"), true},
        {T("2026-03-07T23:59:59"), false},
        {T("2026-03-14T23:59:59"), true},
        {T("2026-03-14T23:59:59") + vt::kTicksPerSecond / 2, true},  // a recorded moment has a fraction
        {T("2026-03-15T00:00:00"), false},
        {-5, false},
        {std::numeric_limits<std::int64_t>::max(), false},
    };
    for (auto& c : cases)
        EXPECT_EQ(w.Contains(c.start), c.inside) << vt::DateTime::FromTicks(c.start).ToIso();
}

// 1 January of year 1 is a Monday and 31 December 9999 a Friday, so a full Sunday-to-Sunday week
// would reach past either end of the calendar. The range has to be cut there.
TEST(StatsWeekRange, StaysInsideTheCalendarAtItsEnds) {
    for (const char* iso : {"0001-01-01T00:00:00", "0001-01-03T05:00:00", "9999-12-31T23:59:59"}) {
        stats::WeekRange w = stats::WeekOf(At(iso));
        EXPECT_LE(w.begin, At(iso).Ticks()) << iso;
        EXPECT_LE(w.end, vt::DateTime::kMaxTicks) << iso;
        EXPECT_GE(w.begin, 0) << iso;
    }
}

TEST(StatsBarGeometry, HangsFromTheStartAndEndsAtTheEndOrMidnight) {
    struct Case {
        const char* start;
        const char* end;
        float s, e;
        int weekday;
    } cases[] = {
        {"2026-03-10T09:10:50", "2026-03-10T10:40:10", Hours(9, 10), Hours(10, 40),
         2},                                                                   // seconds are ignored
        {"2026-03-14T23:30:00", "2026-03-15T00:45:00", Hours(23, 30), 24, 6},  // past midnight: to 24:00
        {"2026-03-08T00:00:00", "2026-03-08T01:00:00", 0, 1, 0},
        {"2026-03-08T07:00:00", "2026-04-08T08:00:00", 7, 24, 0},   // the same day number a month on
        {"2026-03-12T10:00:00", "2026-03-12T09:00:00", 10, 10, 4},  // ends before it starts: no length
        {"2026-03-12T10:00:00", "2026-03-11T09:00:00", 10, 10, 4},
    };
    for (auto& c : cases) {
        stats::BarGeometry g = stats::BarFor(SessionBlock{3, T(c.start), T(c.end)});
        EXPECT_FLOAT_EQ(g.startHours, c.s) << c.start;
        EXPECT_FLOAT_EQ(g.endHours, c.e) << c.start;
        EXPECT_FLOAT_EQ(g.width, 83) << c.start;
        // One hour is 138.179 units high. The block from 23:30 is cut at 24:00, so it gets 0.5 ×
        // 138.179, about 69.09.
        EXPECT_NEAR(g.height, (c.e - c.s) * 138.179f, 1e-3f) << c.start;
        // Columns are 80 units apart with Sunday at -165, which puts Saturday at 80 × 6 - 165 =
        // 315.
        EXPECT_FLOAT_EQ(g.x, 80.f * static_cast<float>(c.weekday) - 165.f) << c.start;
        // The y value is the bar's top edge. Midnight is at 1681.11 and later starts lie lower.
        EXPECT_NEAR(g.y, 1681.11f - 138.179f * c.s, 1e-3f) << c.start;
    }
}

// The real span is 1 h 29 m 20 s. Dropping the seconds at both ends first gives 9:10 to 10:40, so
// exactly 1.5 hours.
TEST(StatsBarGeometry, ANinePastTenBlockIsOneAndAHalfHoursHigh) {
    stats::BarGeometry g =
        stats::BarFor(SessionBlock{10, T("2026-03-10T09:10:50"), T("2026-03-10T10:40:10")});
    EXPECT_NEAR(g.height, 1.5f * 138.179f, 1e-3f);
    EXPECT_NEAR(g.y, 1681.11f - 138.179f * (9.f + 1.f / 6.f), 1e-3f);
    EXPECT_FLOAT_EQ(g.x, -5.f);  // Tuesday's column
}

TEST(StatsBarGeometry, AbsurdTicksGiveABarInsideTheDay) {
    const std::int64_t kMax = std::numeric_limits<std::int64_t>::max(),
                       kMin = std::numeric_limits<std::int64_t>::min();
    std::int64_t ticks[] = {kMin, -1, 0, 1, vt::DateTime::kMaxTicks, kMax};
    // Pairs each value with each, so reversed and equal ends are covered along with out-of-range
    // ones.
    for (std::int64_t a : ticks)
        for (std::int64_t b : ticks) {
            stats::BarGeometry g = stats::BarFor(SessionBlock{10, a, b});
            EXPECT_TRUE(std::isfinite(g.height) && std::isfinite(g.y)) << a << " " << b;
            EXPECT_GE(g.height, 0) << a << " " << b;
            EXPECT_LE(g.height, 24 * 138.179f + 1e-3f) << a << " " << b;
            // The limits are the Sunday and Saturday columns.
            EXPECT_GE(g.x, -165) << a;
            EXPECT_LE(g.x, 315) << a;
        }
}

TEST(StatsWeekTexts, UsePlainNumbers) {
    struct Case {
        const char* date;
        const char* monthDay;
        const char* dayMonth;
        const char* button;
        const char* key;
        const char* clock;
    } cases[] = {
        {"2024-03-05T09:05:00", "3/5", "5/3", "3/5/2024", "3-2024-carryoverAsked", "09:05"},
        {"2026-12-31T23:59:59", "12/31", "31/12", "12/31/2026", "12-2026-carryoverAsked", "23:59"},
        {"0987-01-01T00:00:00", "1/1", "1/1", "1/1/987", "1-987-carryoverAsked", "00:00"},
    };
    for (auto& c : cases) {
        vt::DateTime d = At(c.date);
        EXPECT_EQ(stats::DayLabel(d, true), c.monthDay);
        EXPECT_EQ(stats::DayLabel(d, false), c.dayMonth);
        // The name keeps the order month/day/year whichever label order is in use.
        EXPECT_EQ(stats::DayButtonName(d), c.button);
        EXPECT_EQ(stats::CarryoverKey(d), c.key);
        EXPECT_EQ(stats::ClockText(d), c.clock);
    }
}

TEST(StatsWeekTexts, MonthAndDateFollowTheCulture) {
    struct Case {
        const char* locale;
        const char* month;
        const char* date;
    } cases[] = {
        {"en_US", "March", "3/14/2026"},
        {"de_DE", "März", "14.3.2026"},
        {"fr_FR", "mars", "14/03/2026"},
    };
    vt::DateTime d = At("2026-03-14T23:30:00");  // late in the day: no zone may move it to the 15th
    for (auto& c : cases) {
        EXPECT_EQ(stats::MonthName(d, c.locale), c.month) << c.locale;
        EXPECT_EQ(stats::ShortDate(d, c.locale), c.date) << c.locale;
    }
    // The text depends on the machine that runs the test, so it can only be checked for being
    // there.
    EXPECT_FALSE(stats::MonthName(d).empty());  // the device's own culture
}

// A name counts only if it is a number as a whole: "4a" fails despite its leading digit, and
// 99999999999 does not fit a 32-bit int. The result -1 stands for no block.
TEST(StatBarNames, ReadBackAsTheBlockIndex) {
    struct Case {
        const char* name;
        int index;
    } cases[] = {{"0", 0}, {"42", 42}, {"", -1}, {"x", -1}, {"4a", -1}, {"-3", -1}, {"99999999999", -1}};
    for (auto& c : cases) EXPECT_EQ(StatBarPrefabScript::IndexOf(c.name), c.index) << c.name;
}

}  // namespace
}  // namespace vantorel
