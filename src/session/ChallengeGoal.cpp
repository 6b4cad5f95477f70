/*
 * Rounds, writes and reads study goals in hours. Writing and reading build their ICU format in the
 * same way, so both follow the same locale's decimal sign.
 */
#include "session/ChallengeGoal.h"

#include <unicode/numfmt.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace vantorel::challenge {
namespace {
// An empty name means the process locale. Returns null when ICU cannot make a format, which both
// callers check.
std::unique_ptr<icu::NumberFormat> FormatFor(const std::string& name) {
    icu::Locale locale = name.empty() ? icu::Locale::getDefault() : icu::Locale(name.c_str());
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> f(icu::NumberFormat::createInstance(locale, status));
    if (U_FAILURE(status)) return nullptr;
    f->setGroupingUsed(false);
    f->setMaximumFractionDigits(2);
    return f;
}
}  // namespace

float SnapGoal(float hours) {
    // Clamping would let NaN through, so non-finite values are replaced first.
    if (!std::isfinite(hours)) return kMinGoal;
    // 2.3 is 4.6 steps, rounds to 5 and gives 2.5; 0.1 rounds to 0 and is raised to 0.5.
    return std::clamp(std::round(hours / kGoalStep) * kGoalStep, kMinGoal, kMaxGoal);
}

std::string FormatGoal(float hours, const std::string& locale) {
    auto f = FormatFor(locale);
    std::string text;
    // Without a format the number is still shown, in the C library's form.
    if (!f) return std::to_string(hours);
    icu::UnicodeString out;
    f->format(static_cast<double>(hours), out);
    out.toUTF8String(text);
    return text;
}

std::optional<float> ParseGoal(const std::string& text, const std::string& locale) {
    auto f = FormatFor(locale);
    if (!f) return std::nullopt;
    icu::UnicodeString in = icu::UnicodeString::fromUTF8(text);
    icu::Formattable value;
    icu::ParsePosition at(0);
    f->parse(in, value, at);
    // The whole text must be the number: "4 hours" or "" is no goal.
    if (at.getErrorIndex() >= 0 || at.getIndex() == 0 || at.getIndex() != in.length()) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    double hours = value.getDouble(status);
    // The upper bound keeps the cast to float within its range.
    if (U_FAILURE(status) || !std::isfinite(hours) || hours <= 0 || hours > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(hours);
}

}  // namespace vantorel::challenge
