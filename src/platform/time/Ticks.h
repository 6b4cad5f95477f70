#pragma once
// Ticks written as text: the plain decimal digits of the count, the same in
// every locale, so that stored texts compare and parse identically everywhere.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

// Negative counts never describe a stored moment; they are written as "0"
// ("long ago") rather than with a sign that no reader accepts.
std::string TicksToText(int64_t ticks);

// Accepts one or more ASCII digits and nothing else (no sign, no blanks);
// a value beyond int64 is rejected rather than wrapped.
std::optional<int64_t> ParseTicksText(std::string_view text);

}  // namespace vt
