#pragma once
// A local calendar date-time with 100 ns resolution. The app stores moments as
// "ticks": 100 ns intervals since 0001-01-01 00:00:00 of local wall-clock time,
// proleptic Gregorian, with no time zone attached.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

struct DateTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;  // 100 ns units within the second, 0..9'999'999

    // 9999-12-31 23:59:59.9999999; results of arithmetic are clamped to [0, kMaxTicks].
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    // Out-of-range fields are normalised the way mktime does (month 13 is January
    // of the next year, day 0 the last day of the previous month, ...).
    int64_t Ticks() const;
    static DateTime FromTicks(int64_t ticks);

    bool IsValid() const;
    int DayOfWeek() const;  // 0 = Sunday ... 6 = Saturday

    // Rounds to the nearest 100 ns; NaN changes nothing.
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(int days) const;
    // Keeps the time of day; the day is clamped to the length of the new month.
    DateTime AddMonths(int months) const;
    DateTime Date() const;  // midnight at the start of the same day

    static int DaysInMonth(int year, int month);  // 0 for a month outside 1..12

    // "YYYY-MM-DDTHH:MM:SS" or with a space for the T, optionally followed by
    // "." and 1 to 7 digits of fraction. Impossible dates are rejected.
    static std::optional<DateTime> ParseIso(std::string_view text);
    // "YYYY-MM-DDTHH:MM:SS", plus ".fffffff" when the fraction is not zero.
    std::string ToIso() const;

    friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

}  // namespace vt
