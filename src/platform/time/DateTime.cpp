/*
 * Converts between calendar fields and a count of ticks, and does date arithmetic on that count.
 * Most operations go through Ticks(), which normalises and clamps the fields, and come back
 * through FromTicks(), so their results lie within the calendar. Intermediate sums saturate
 * instead of wrapping, which lets the final clamp pick the right end. ParseIso is stricter: it
 * rejects fields that are out of range instead of carrying them over.
 */
#include "platform/time/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/time/Ticks.h"

namespace vt {
namespace {

namespace chr = std::chrono;

// Day 0 of the tick count; day numbers in this code are offsets from it.
constexpr chr::sys_days kEpoch{chr::year{1} / chr::January / 1};
constexpr int64_t kTicksPerHour = 3600 * kTicksPerSecond;
constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;

int64_t Clamp(int64_t ticks) {
    return std::clamp<int64_t>(ticks, 0, DateTime::kMaxTicks);
}

// Overflow can only come from absurd inputs; saturating keeps the clamp meaningful.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t r;
    // A sum overflows only when both terms have the same sign, so the sign of b tells the
    // direction.
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? INT64_MAX : INT64_MIN;
    return r;
}

int64_t SaturatingMul(int64_t a, int64_t b) {
    int64_t r;
    // Unequal signs mean the true product is negative, so it saturates downwards.
    if (__builtin_mul_overflow(a, b, &r)) return (a < 0) != (b < 0) ? INT64_MIN : INT64_MAX;
    return r;
}

// Rounds toward minus infinity where '/' rounds toward zero: -1 / 12 gives -1, not 0. Month
// arithmetic needs this to step back into the previous year.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

bool IsLeap(int64_t y) {
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

}  // namespace

int DateTime::DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

int64_t DateTime::Ticks() const {
    // Counting months from year 0 carries any month into the year. Year 2024, month 13 gives
    // 24300, which is year 2025, month 1; month 0 gives 24287, which is December 2023.
    int64_t months = int64_t{year} * 12 + (month - 1);
    // Years far outside 1..9999 clamp anyway; keep chrono within its own range.
    int64_t y = std::clamp<int64_t>(FloorDiv(months, 12), -30000, 30000);
    int m = static_cast<int>(months - FloorDiv(months, 12) * 12) + 1;
    chr::sys_days first{chr::year{static_cast<int>(y)} / chr::month{static_cast<unsigned>(m)} / 1};
    // The day is added as an offset from the first of the month, so day 0 is the day before it and
    // day 32 runs on into the next month.
    int64_t days = (first - kEpoch).count() + (int64_t{day} - 1);
    // Hours, minutes and seconds need no range check: hour 24 simply adds a whole day.
    int64_t seconds = days * 86400 + int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
    return Clamp(SaturatingAdd(SaturatingMul(seconds, kTicksPerSecond), fraction));
}

DateTime DateTime::FromTicks(int64_t ticks) {
    // Clamping first keeps every remainder below non-negative and the year within 1..9999.
    ticks = Clamp(ticks);
    int64_t days = ticks / kTicksPerDay;
    int64_t rest = ticks % kTicksPerDay;
    chr::year_month_day ymd{kEpoch + chr::days{days}};
    DateTime d;
    d.year = static_cast<int>(ymd.year());
    d.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    d.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    d.hour = static_cast<int>(rest / kTicksPerHour);
    rest %= kTicksPerHour;
    d.minute = static_cast<int>(rest / kTicksPerMinute);
    rest %= kTicksPerMinute;
    d.second = static_cast<int>(rest / kTicksPerSecond);
    d.fraction = rest % kTicksPerSecond;
    return d;
}

bool DateTime::IsValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
           second >= 0 && second <= 59 && fraction >= 0 && fraction < kTicksPerSecond;
}

int DateTime::DayOfWeek() const {
    // Day 0, 0001-01-01, is a Monday and gives 1.
    chr::weekday wd{kEpoch + chr::days{Ticks() / kTicksPerDay}};
    return static_cast<int>(wd.c_encoding());
}

DateTime DateTime::AddSeconds(double seconds) const {
    if (std::isnan(seconds)) return *this;
    double delta = seconds * static_cast<double>(kTicksPerSecond);
    // Anything beyond +-2^62 ticks leaves the representable calendar anyway.
    constexpr double kLimit = 4.6e18;
    // llround has no defined result for a value beyond its range, so large steps are cut off
    // first. Infinities are caught here too and end at the first or last tick.
    int64_t step = delta >= kLimit    ? INT64_C(4'600'000'000'000'000'000)
                   : delta <= -kLimit ? INT64_C(-4'600'000'000'000'000'000)
                                      : std::llround(delta);
    return FromTicks(SaturatingAdd(Ticks(), step));
}

DateTime DateTime::AddDays(int days) const {
    // The product can exceed int64 for large day counts; it then saturates and the result is the
    // nearest end of the calendar.
    return FromTicks(SaturatingAdd(Ticks(), SaturatingMul(days, kTicksPerDay)));
}

DateTime DateTime::AddMonths(int months) const {
    // Normalises first, so the month and day used below are real ones even if this object's fields
    // are not.
    DateTime d = FromTicks(Ticks());
    int64_t total = int64_t{d.year} * 12 + (d.month - 1) + months;
    int64_t y = FloorDiv(total, 12);
    if (y < 1) return FromTicks(0);
    if (y > 9999) return FromTicks(kMaxTicks);
    d.year = static_cast<int>(y);
    d.month = static_cast<int>(total - y * 12) + 1;
    // January 31 plus one month becomes February 29 in a leap year and February 28 otherwise.
    d.day = std::min(d.day, DaysInMonth(d.year, d.month));
    return d;
}

DateTime DateTime::Date() const {
    int64_t t = Ticks();
    return FromTicks(t - t % kTicksPerDay);
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    size_t pos = 0;
    // Reads exactly `width` digits. The position and `out` change only on success.
    auto number = [&](size_t width, int& out) {
        if (pos + width > text.size()) return false;
        int v = 0;
        for (size_t i = 0; i < width; ++i) {
            char c = text[pos + i];
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        pos += width;
        out = v;
        return true;
    };
    // Accepts one character out of `options`, which is how both "T" and a blank can separate date
    // and time.
    auto literal = [&](std::string_view options) {
        if (pos >= text.size() || options.find(text[pos]) == std::string_view::npos) return false;
        ++pos;
        return true;
    };
    DateTime d;
    if (!number(4, d.year) || !literal("-") || !number(2, d.month) || !literal("-") || !number(2, d.day) ||
        !literal("T ") || !number(2, d.hour) || !literal(":") || !number(2, d.minute) || !literal(":") ||
        !number(2, d.second))
        return std::nullopt;
    if (pos < text.size()) {
        if (!literal(".")) return std::nullopt;
        size_t digits = text.size() - pos;
        // Seven digits are the full 100 ns resolution; more are refused, not rounded.
        if (digits < 1 || digits > 7) return std::nullopt;
        int v = 0;
        if (!number(digits, v)) return std::nullopt;
        d.fraction = v;
        // Scales a short fraction up to ticks: ".5" is read as 5 and becomes 5'000'000.
        for (size_t i = digits; i < 7; ++i) d.fraction *= 10;
    }
    if (!d.IsValid()) return std::nullopt;
    return d;
}

std::string DateTime::ToIso() const {
    // Normalised so that each field fits its printed width.
    DateTime d = FromTicks(Ticks());
    char buf[40];
    int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", d.year, d.month, d.day, d.hour,
                          d.minute, d.second);
    if (d.fraction != 0)
        n += std::snprintf(buf + n, sizeof buf - n, ".%07lld", static_cast<long long>(d.fraction));
    return std::string(buf, static_cast<size_t>(n));
}

}  // namespace vt
