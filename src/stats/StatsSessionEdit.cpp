/*
 * Turns the text typed for a session's start and end into ticks and decides whether the resulting
 * block may be stored. CheckSessionTimes sends both texts through ParseClockOffset, which reads
 * the hours and minutes with ParseCultureNumber, then adds the offsets to the day's midnight. Its
 * tests run in a fixed order and the first one to fail supplies the message. The only shared state
 * is the cache of number formatters.
 */
#include "stats/StatsSessionEdit.h"

#include <unicode/numfmt.h>
#include <unicode/parsepos.h>

#include <charconv>
#include <cmath>
#include <map>
#include <memory>

#include "platform/time/Ticks.h"

namespace vantorel::stats {
namespace {

// A typed time may reach this far from its day's midnight and still be a time the checks can judge;
// further out it could only be a typing slip (or overflow the tick arithmetic).
constexpr double kFurthestMinutes = 10.0 * 24 * 60;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

icu::NumberFormat* FormatFor(const std::string& name) {
    // The cache owns the formatters, so callers must not delete the pointer. The key is the
    // resolved locale name, so a changed default locale gets its own entry.
    static std::map<std::string, std::unique_ptr<icu::NumberFormat>> cache;
    icu::Locale locale = name.empty() ? icu::Locale::getDefault() : icu::Locale(name.c_str());
    auto [it, added] = cache.try_emplace(locale.getName());
    if (added) {
        UErrorCode status = U_ZERO_ERROR;
        it->second.reset(icu::NumberFormat::createInstance(locale, status));
        // A failed creation stays cached as null, which sends ParseCultureNumber to its plain
        // from_chars branch.
        if (U_FAILURE(status)) it->second.reset();
    }
    return it->second.get();
}

}  // namespace

std::optional<double> ParseCultureNumber(std::string_view text, const std::string& locale) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    double value = 0;
    if (icu::NumberFormat* format = FormatFor(locale)) {
        icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), text.size()));
        icu::Formattable result;
        icu::ParsePosition pos(0);
        format->parse(u, result, pos);
        // The parser stops at the first character it can't use, so "9x" ends at index 1 of 2 and
        // is refused.
        if (pos.getErrorIndex() >= 0 || pos.getIndex() != u.length()) return std::nullopt;
        UErrorCode status = U_ZERO_ERROR;
        value = result.getDouble(status);
        if (U_FAILURE(status)) return std::nullopt;
    } else {
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    }
    // A parser can accept a text for infinity or not-a-number, and neither could be compared or
    // rounded later.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::int64_t> ParseClockOffset(std::string_view text, const std::string& locale) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view minutesPart = text.substr(colon + 1);
    minutesPart = minutesPart.substr(0, minutesPart.find(':'));  // seconds are ignored
    const auto hours = ParseCultureNumber(text.substr(0, colon), locale);
    const auto minutes = ParseCultureNumber(minutesPart, locale);
    if (!hours || !minutes) return std::nullopt;
    // Each part is bounded before the sum: 240 hours or 14400 minutes at most, either sign.
    if (std::fabs(*hours) > kFurthestMinutes / 60 || std::fabs(*minutes) > kFurthestMinutes)
        return std::nullopt;
    const double total = *hours * 60 + *minutes;
    if (std::fabs(total) > kFurthestMinutes) return std::nullopt;
    // "9:30" gives 570 minutes, so 34200 seconds' worth of ticks. Minutes above 59 simply add up:
    // "9:75" means 10:15.
    return std::llround(total * 60 * static_cast<double>(vt::kTicksPerSecond));
}

std::optional<vt::DateTime> ParseDayButtonDate(std::string_view text) {
    int parts[3] = {0, 0, 0};
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 3; ++i) {
        auto [next, error] = std::from_chars(p, end, parts[i]);
        if (error != std::errc{} || next == p) return std::nullopt;
        p = next;
        if (i < 2) {
            if (p == end || *p != '/') return std::nullopt;
            ++p;
        }
    }
    if (p != end) return std::nullopt;
    // The text has the month first and DateTime takes the year first: "3/5/2024" becomes {2024, 3,
    // 5}.
    vt::DateTime d{parts[2], parts[0], parts[1], 0, 0, 0, 0};
    if (!d.IsValid()) return std::nullopt;
    return d;
}

TimesCheck CheckSessionTimes(const std::vector<SessionBlock>& blocks, const vt::DateTime& day,
                             std::string_view begText, std::string_view endText, int editedIndex,
                             const std::string& locale) {
    TimesCheck c;
    const vt::DateTime midnight = day.Date();
    const auto beg = ParseClockOffset(begText, locale);
    const auto end = ParseClockOffset(endText, locale);
    if (!beg || !end) {
        c.message = kInvalidTimesMessage;
        return c;
    }
    c.start = midnight.Ticks() + *beg;
    c.end = midnight.Ticks() + *end;
    if (c.start > c.end) {
        c.message = kOrderMessage;
        return c;
    }
    if (c.end - c.start < kMinimumBlockTicks) {
        c.message = kTooShortMessage;
        return c;
    }
    // An end typed as "24:00" is already the next day's midnight and is refused here.
    if (vt::DateTime::FromTicks(c.start).Date() != midnight ||
        vt::DateTime::FromTicks(c.end).Date() != midnight) {
        c.message = kSameDayMessage;
        return c;
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (static_cast<int>(i) == editedIndex) continue;
        // Both comparisons are strict, so blocks may touch: 10:00 to 11:00 fits before 11:00 to
        // 12:00, while 10:30 to 11:30 overlaps either.
        if (c.start < blocks[i].sessionEnded && blocks[i].sessionStarted < c.end) {
            c.message = kOverlapMessage;
            return c;
        }
    }
    c.ok = true;
    return c;
}

}  // namespace vantorel::stats
