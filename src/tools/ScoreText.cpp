#include "tools/ScoreText.h"

#include <unicode/numfmt.h>

#include <cmath>
#include <map>
#include <memory>

namespace vantorel {
namespace {

// Building a formatter costs far more than using one; a set list formats two numbers a row.
icu::NumberFormat* FormatterFor(const std::string& name) {
    static std::map<std::string, std::unique_ptr<icu::NumberFormat>> cache;
    icu::Locale locale = name.empty() ? icu::Locale::getDefault() : icu::Locale(name.c_str());
    auto [it, added] = cache.try_emplace(locale.getName());
    if (added) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::NumberFormat> f(icu::NumberFormat::createInstance(locale, status));
        if (U_SUCCESS(status) && f) {
            f->setGroupingUsed(false);
            f->setMaximumFractionDigits(0);
            it->second = std::move(f);
        }
    }
    return it->second.get();
}

}  // namespace

long long WholePercent(float share) {
    const float percent = share * 100.f;
    if (!std::isfinite(percent)) return 0;
    // std::round takes halves away from zero, on the float's exact value; printf would take them to even.
    const double rounded = std::round(static_cast<double>(percent));
    // A share just below zero shows 0%, not "-0%".
    return rounded == 0 ? 0 : static_cast<long long>(rounded);
}

std::string PercentText(float share, const std::string& locale) {
    const long long whole = WholePercent(share);
    std::string digits;
    if (icu::NumberFormat* f = FormatterFor(locale)) {
        icu::UnicodeString out;
        f->format(static_cast<int64_t>(whole), out);
        out.toUTF8String(digits);
    } else {
        digits = std::to_string(whole);
    }
    return digits + "%";
}

}  // namespace vantorel
