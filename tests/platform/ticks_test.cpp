/*
 * Pins down date and clock arithmetic that counts time in ticks of 100 ns from midnight on 1
 * January of year 1. Expected values are written out as literal counts, calendar fields or text,
 * and conversions that have an inverse are checked both ways. The text and clock tests build some
 * of their values through DateTime, so when several tests fail together, look at the plain date
 * conversions first. One test swaps the locale of the whole process and puts it back, and the last
 * one reads the machine's real time.
 */
#include "platform/time/Ticks.h"

#include <gtest/gtest.h>

#include <ctime>
#include <limits>
#include <locale>
#include <string>

#include "platform/time/Clock.h"
#include "platform/time/DateTime.h"

namespace vt {
namespace {

// The last argument counts ticks within the second, so half a second is 5'000'000. The fields are
// stored as given, without a range check here, which lets a test pass month 14 or day 0 on
// purpose.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int64_t f = 0) {
    return DateTime{y, mo, d, h, mi, s, f};
}

// Expected counts are worked out by hand: days before Jan 1 of year Y are
// 365*(Y-1) + (Y-1)/4 - (Y-1)/100 + (Y-1)/400, and one day is 864'000'000'000 ticks.
TEST(TicksDateTime, KnownDatesConvertBothWays) {
    struct Case {
        DateTime date;
        int64_t ticks;
    };
    const Case cases[] = {
        {At(1, 1, 1), 0},
        // 2023*365 + 505 - 20 + 5 = 738885 days
        {At(2024, 1, 1), 638'396'640'000'000'000},
        // 1969*365 + 492 - 19 + 4 = 719162 days (the Unix epoch)
        {At(1970, 1, 1), 621'355'968'000'000'000},
        // 1999*365 + 499 - 19 + 4 = 730119 days, + 31 (Jan) + 28 = 730178 days,
        // + 45296 s (12:34:56) and 7'890'000 ticks (0.789 s)
        {At(2000, 2, 29, 12, 34, 56, 7'890'000), 630'874'244'967'890'000},
        {At(9999, 12, 31, 23, 59, 59, 9'999'999), DateTime::kMaxTicks},
    };
    // Both directions are checked because a matching pair of mistakes in Ticks and FromTicks would
    // survive a mere round trip. The first and last rows are the two ends of the range: tick 0 and
    // the final tick of year 9999.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.ToIso());
        EXPECT_EQ(c.date.Ticks(), c.ticks);
        EXPECT_EQ(DateTime::FromTicks(c.ticks), c.date);
    }
}

TEST(TicksDateTime, ConsecutiveDaysAcrossMonthYearAndLeapBoundaries) {
    // Walk day by day through 1899..1901 (1900 is not a leap year) and
    // 1999..2001 (2000 is): each midnight is exactly one day after the
    // previous one, the calendar fields step as a calendar does, and the
    // weekday advances by one.
    for (int startYear : {1899, 1999}) {
        DateTime day = At(startYear, 1, 1);
        int64_t ticks = day.Ticks();
        int weekday = day.DayOfWeek();
        // Three whole years are walked for each start: 1095 days from 1899 and 1096 from 1999, the
        // extra one being 29 February 2000.
        while (day.year < startYear + 3) {
            DateTime next = DateTime::FromTicks(ticks + kTicksPerDay);
            DateTime expected = day;
            // The expected date is stepped field by field, without going through ticks. After 28
            // February 1900 the day becomes 29, which is more than 28, so it turns into 1 March;
            // in 2000 the 29th is kept and the month turns a day later.
            if (++expected.day > DateTime::DaysInMonth(day.year, day.month)) {
                expected.day = 1;
                if (++expected.month > 12) {
                    expected.month = 1;
                    ++expected.year;
                }
            }
            // These are ASSERTs because the walk carries its state from day to day: after one
            // wrong date the following days would fail too and bury the first cause.
            ASSERT_EQ(next, expected) << day.ToIso();
            ASSERT_EQ(next.Ticks(), ticks + kTicksPerDay);
            ASSERT_EQ(next.DayOfWeek(), (weekday + 1) % 7);
            // The last tick of a day still belongs to it.
            ASSERT_EQ(DateTime::FromTicks(ticks + kTicksPerDay - 1),
                      At(day.year, day.month, day.day, 23, 59, 59, 9'999'999));
            day = next;
            ticks += kTicksPerDay;
            weekday = (weekday + 1) % 7;
        }
    }
}

// Weekdays run from 0 for Sunday to 6 for Saturday. The two January 2024 rows lie a single tick
// apart, so they show that the weekday changes exactly at midnight.
TEST(TicksDateTime, DayOfWeek) {
    struct Case {
        DateTime date;
        int weekday;
    };
    const Case cases[] = {
        {At(1, 1, 1), 1},                            // a Monday
        {At(2024, 1, 6, 23, 59, 59, 9'999'999), 6},  // Saturday's last tick
        {At(2024, 1, 7), 0},                         // Sunday's first
        {At(2000, 2, 29), 2},                        // a Tuesday
    };
    for (const Case& c : cases) EXPECT_EQ(c.date.DayOfWeek(), c.weekday) << c.date.ToIso();
}

TEST(TicksDateTime, Arithmetic) {
    const DateTime base = At(2024, 1, 31, 22, 30);
    struct Case {
        const char* what;
        DateTime got;
        DateTime expected;
    };
    // Months move first and the day is then cut to the length of the new month: 31 March 2024 less
    // 13 months is February 2023, so the 28th. Seconds are rounded to whole ticks: 0.26e-7 s is
    // 0.26 of a tick and vanishes, 0.74e-7 s becomes one tick. Results outside years 1 to 9999
    // stop at the nearer end. In the last row month 14 of 2023 is February 2024, and its day 0 is
    // the day before the 1st, 31 January.
    const Case cases[] = {
        {"month end clamps in a leap year", base.AddMonths(1), At(2024, 2, 29, 22, 30)},
        {"month end clamps in a common year", At(2023, 1, 31).AddMonths(1), At(2023, 2, 28)},
        {"back over a year", At(2024, 3, 31).AddMonths(-13), At(2023, 2, 28)},
        {"into the next year", At(2024, 12, 15).AddMonths(1), At(2025, 1, 15)},
        {"days across Feb 29", At(2024, 2, 28, 8).AddDays(2), At(2024, 3, 1, 8)},
        {"seconds across midnight", base.AddSeconds(5400), At(2024, 2, 1, 0, 0)},
        {"negative seconds", At(2024, 1, 1).AddSeconds(-0.5), At(2023, 12, 31, 23, 59, 59, 5'000'000)},
        {"one tick", base.AddSeconds(1e-7), At(2024, 1, 31, 22, 30, 0, 1)},
        {"rounds to the nearest tick", base.AddSeconds(0.26e-7), base},
        {"rounds up from above half a tick", base.AddSeconds(0.74e-7), At(2024, 1, 31, 22, 30, 0, 1)},
        {"NaN changes nothing", base.AddSeconds(std::numeric_limits<double>::quiet_NaN()), base},
        {"far future clamps", base.AddSeconds(1e300), DateTime::FromTicks(DateTime::kMaxTicks)},
        {"far past clamps", base.AddDays(-100'000'000), At(1, 1, 1)},
        {"midnight", At(2024, 5, 6, 13, 14, 15, 16).Date(), At(2024, 5, 6)},
        {"out-of-range fields normalise", DateTime::FromTicks(At(2023, 14, 0).Ticks()), At(2024, 1, 31)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what << ": " << c.got.ToIso();
}

TEST(TicksDateTime, DaysInMonth) {
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    // A century year is a leap year when it divides by 400, which is why 1900 and 2000 differ.
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
    // A month past 12 gives 0 days instead of a failure, so a caller comparing a day with this
    // length finds no day valid.
    EXPECT_EQ(DateTime::DaysInMonth(2023, 13), 0);
}

TEST(TicksDateTime, IsoTextParsesAndRoundTrips) {
    struct Case {
        const char* text;
        DateTime expected;
    };
    // Either a T or a space may separate date and time. The fraction is read as a decimal part,
    // not as a count: ".5" is 5'000'000 ticks, while ".0000001" is a single one.
    const Case good[] = {
        {"2024-02-29T23:59:59", At(2024, 2, 29, 23, 59, 59)},
        {"2024-02-29 07:08:09", At(2024, 2, 29, 7, 8, 9)},
        {"2024-01-01T00:00:00.5", At(2024, 1, 1, 0, 0, 0, 5'000'000)},
        {"0001-01-01T00:00:00.0000001", At(1, 1, 1, 0, 0, 0, 1)},
    };
    for (const Case& c : good) {
        auto parsed = DateTime::ParseIso(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
        // Compares two optionals, so a failed second parse counts as a difference too.
        EXPECT_EQ(DateTime::ParseIso(parsed->ToIso()), parsed);
    }
    // Writing leaves the fraction out when it is zero and otherwise pads it to seven digits: 120
    // ticks become ".0000120".
    EXPECT_EQ(At(2024, 3, 5, 6, 7, 8).ToIso(), "2024-03-05T06:07:08");
    EXPECT_EQ(At(2024, 3, 5, 6, 7, 8, 120).ToIso(), "2024-03-05T06:07:08.0000120");

    // The format is strict: fields are zero-padded, seconds are required, and nothing may stand
    // before or after the text, not even a zone letter. A fraction needs one to seven digits, so a
    // bare point and eight digits are both refused. Days are checked against their month, which
    // rejects 29 February 2023.
    const char* bad[] = {
        "2023-02-30T00:00:00",  "2023-02-29T00:00:00",
        "2023-13-01T00:00:00",  "2023-00-10T00:00:00",
        "0000-01-01T00:00:00",  "2023-01-01T24:00:00",
        "2023-01-01T10:60:00",  "2023-01-01T10:00:60",
        "2023-1-01T00:00:00",   "2023-01-01T00:00",
        "2023-01-01",           "2023-01-01T00:00:00Z",
        "2023-01-01T00:00:00.", "2023-01-01T00:00:00.12345678",
        "2023-01-01X00:00:00",  "",
        " 2023-01-01T00:00:00", "2023-01-01T00:00:0a",
    };
    for (const char* text : bad) EXPECT_FALSE(DateTime::ParseIso(text)) << text;
}

// A locale that groups digits in threes, as many user locales do.
struct GroupingPunct : std::numpunct<char> {
    char do_thousands_sep() const override { return '.'; }
    // The string holds one character whose value is 3, the group size; it is not the digit '3'.
    // With it a number stream would write 1234567 as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

TEST(TicksText, WritesPlainDigitsInAnyLocale) {
    // The new locale owns the facet and deletes it, so there is no delete here. The checks below
    // are EXPECTs so that a failure still reaches the line that restores the previous locale for
    // later tests in the process.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new GroupingPunct));
    EXPECT_EQ(TicksToText(638'396'640'000'000'000), "638396640000000000");
    EXPECT_EQ(TicksToText(0), "0");
    EXPECT_EQ(TicksToText(std::numeric_limits<int64_t>::max()), "9223372036854775807");
    EXPECT_EQ(TicksToText(-5), "0");  // never a sign: negative means "long ago"
    std::locale::global(previous);
}

TEST(TicksText, ParsesOnlyPlainDecimalDigits) {
    EXPECT_EQ(ParseTicksText("0"), 0);
    EXPECT_EQ(ParseTicksText("638396640000000000"), 638'396'640'000'000'000);
    // The largest 64-bit value is accepted, and the number one above it is in the refused list
    // below, so overflow is reported as a failure and not wrapped or clamped. Leading zeros are
    // allowed.
    EXPECT_EQ(ParseTicksText("9223372036854775807"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(ParseTicksText("007"), 7);
    for (const char* text : {"", "-1", "+1", " 1", "1 ", "1.0", "1e3", "0x10", "9223372036854775808",
                             "99999999999999999999999", "ignore", "\xd9\xa1"}) {
        EXPECT_FALSE(ParseTicksText(text)) << text;
    }
    const int64_t ticks = At(2024, 7, 15, 9, 30, 1, 42).Ticks();
    EXPECT_EQ(ParseTicksText(TicksToText(ticks)), ticks);
}

// A 60 Hz frame is 166'666.67 ticks. Rounding each frame on its own to 166'667 would gain 20 ticks
// a second and 72'000 in an hour, so the clock has to carry the unused part of a tick from one
// Advance to the next.
TEST(TicksClock, ManualClockAddsSmallStepsWithoutDrift) {
    const DateTime start = At(2024, 1, 1, 12);
    struct Case {
        double step;
        int count;
        int64_t expectedTicks;
    };
    const Case cases[] = {
        {1.0 / 60, 60, kTicksPerSecond},                // one second of 60 Hz frames
        {1.0 / 60, 60 * 3600, 3600 * kTicksPerSecond},  // an hour of them
        {1.0 / 144, 144 * 10, 10 * kTicksPerSecond},
        {0.1, 10, kTicksPerSecond},
        {1e-8, 10, 1},  // a tenth of a tick at a time still adds up
        {-1.0 / 30, 30, -kTicksPerSecond},
    };
    for (const Case& c : cases) {
        ManualClock clock(start);
        for (int i = 0; i < c.count; ++i) clock.Advance(c.step);
        EXPECT_EQ(clock.NowTicks() - start.Ticks(), c.expectedTicks) << c.step << " x " << c.count;
    }
}

TEST(TicksClock, ManualClockSetAndNow) {
    ManualClock clock(At(2024, 1, 6, 23, 59, 59));
    clock.Advance(0.4e-7);  // less than half a tick: carried, not applied
    EXPECT_EQ(clock.Now(), At(2024, 1, 6, 23, 59, 59));
    clock.Advance(1.0);
    EXPECT_EQ(clock.Now(), At(2024, 1, 7, 0, 0, 0, 0));
    EXPECT_EQ(clock.Now().DayOfWeek(), 0);
    clock.Set(At(2030, 5, 5));
    // 0.6 of a tick is past the half, so it shows as one whole tick.
    clock.Advance(0.6e-7);  // the carried part was dropped by Set
    EXPECT_EQ(clock.Now(), At(2030, 5, 5, 0, 0, 0, 1));
    // An infinite step is ignored and leaves the time as it was.
    clock.Advance(std::numeric_limits<double>::infinity());
    EXPECT_EQ(clock.Now(), At(2030, 5, 5, 0, 0, 0, 1));
}

TEST(TicksClock, SystemClockGivesLocalWallClock) {
    // The clock under test is read between two calls of time(), which gives it a lower and an
    // upper bound without fixing the date.
    std::time_t before = std::time(nullptr);
    DateTime now = SystemClock().Now();
    std::time_t after = std::time(nullptr);
    ASSERT_TRUE(now.IsValid());
    auto local = [](std::time_t t) {
        std::tm tm{};
        localtime_r(&t, &tm);
        // std::tm counts years from 1900 and months from 0, hence the two corrections.
        return At(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    };
    // time() reads a coarse clock that may still show the last second for a few milliseconds.
    EXPECT_LE(local(before).AddSeconds(-1), now);
    // time() drops the fraction of the second, so `now` may be almost a second later than `after`
    // says; two seconds leave room for that.
    EXPECT_LE(now, local(after).AddSeconds(2));
}

}  // namespace
}  // namespace vt
