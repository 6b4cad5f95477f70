/*
 * Formats dates through ICU, in the process's default locale or a named one. MonthName and
 * ShortDate fetch a pair of formatters from For, which builds them once per locale and keeps them
 * in a static map, and pass one of the pair to Format. The map and its formatters are shared
 * without a lock, so calls must not overlap between threads.
 */
#include "stats/StatsCulture.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <map>
#include <memory>
#include <stdexcept>

namespace vantorel::stats {
namespace {

struct Formats {
    std::unique_ptr<icu::SimpleDateFormat> month, shortDate;
};

std::unique_ptr<icu::SimpleDateFormat> Make(const icu::UnicodeString& pattern, const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    auto f = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("date format: ") + u_errorName(status));
    // Stored moments carry no zone: format them as they stand.
    f->adoptTimeZone(icu::TimeZone::createTimeZone("GMT"));
    return f;
}

// Building a formatter costs far more than using one; the screen formats on every navigation.
Formats& For(const std::string& name) {
    static std::map<std::string, Formats> cache;
    icu::Locale locale = name.empty() ? icu::Locale::getDefault() : icu::Locale(name.c_str());
    // Keyed by the resolved locale name, so a default locale that changes during the run gets an
    // entry of its own.
    auto [it, added] = cache.try_emplace(locale.getName());
    if (added) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::DateTimePatternGenerator> gen(
            icu::DateTimePatternGenerator::createInstance(locale, status));
        icu::UnicodeString pattern =
            U_SUCCESS(status) ? gen->getBestPattern("yMd", status) : icu::UnicodeString();
        // If the generator could not be created, status has already failed, gen is left alone and
        // this fixed pattern serves instead.
        if (U_FAILURE(status)) pattern = "M/d/yyyy";
        // LLLL is the standalone month name, which in some languages differs from the form used
        // inside a date.
        it->second.month = Make("LLLL", locale);
        it->second.shortDate = Make(pattern, locale);
    }
    return it->second;
}

std::string Format(icu::SimpleDateFormat& f, const vt::DateTime& d) {
    // Milliseconds from 1970-01-01, reading the local date-time as if it were universal time.
    constexpr std::int64_t kTicksAt1970 = 621'355'968'000'000'000;
    // 10,000 ticks make a millisecond, so midnight of 1970-01-02 gives 86,400,000. Fractions of a
    // second are dropped.
    UDate ms = static_cast<double>(
        (vt::DateTime{d.year, d.month, d.day, d.hour, d.minute, d.second}.Ticks() - kTicksAt1970) / 10'000);
    icu::UnicodeString out;
    f.format(ms, out);
    std::string text;
    out.toUTF8String(text);
    return text;
}

}  // namespace

std::string MonthName(const vt::DateTime& d, const std::string& locale) {
    return Format(*For(locale).month, d);
}
std::string ShortDate(const vt::DateTime& d, const std::string& locale) {
    return Format(*For(locale).shortDate, d);
}

}  // namespace vantorel::stats
