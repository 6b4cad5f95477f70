/*
 * Formats prices for display and reads study hours out of award names; neither function keeps
 * state.
 */
#include "store/StoreFormat.h"

#include <charconv>

namespace vantorel::store {

std::string Grouped(std::int64_t n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits is left: 12345 gets one at i = 2,
        // giving 12,345.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return n < 0 ? "-" + out : out;
}

std::optional<double> AwardThresholdHours(std::string_view awardName) {
    std::string s(awardName);
    auto replaceAll = [&s](std::string_view from, std::string_view to) {
        for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
            s.replace(at, from.size(), to);
    };
    replaceAll("hrs", "");
    // Has to run before the plain k: 1.5k becomes 1500, while replacing k first would leave
    // 1.5000, read as 1.5.
    replaceAll(".5k", "500");
    replaceAll("k", "000");
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

}  // namespace vantorel::store
