#include "platform/time/Ticks.h"

#include <charconv>

namespace vt {

std::string TicksToText(int64_t ticks) {
    if (ticks < 0) ticks = 0;
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, ticks);
    (void)ec;  // 24 chars always hold an int64
    return std::string(buf, end);
}

std::optional<int64_t> ParseTicksText(std::string_view text) {
    // from_chars would accept a leading '-'; only digits are a ticks text.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace vt
