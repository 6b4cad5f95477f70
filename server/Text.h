#pragma once
// Text rules for outside input: percent-decoding, forms, UTF-8, addresses and database keys.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vtc {

// Decodes %XX once; with `plusIsSpace` (forms) a '+' is a blank. nullopt for a broken escape.
std::optional<std::string> PercentDecode(std::string_view in, bool plusIsSpace);
std::string PercentEncode(std::string_view in);

bool ValidUtf8(std::string_view s);
// Length as the app counts it: UTF-16 code units. `s` must be valid UTF-8.
std::size_t Utf16Length(std::string_view s);

// application/x-www-form-urlencoded; nullopt when a name or value is badly encoded or not UTF-8.
// A repeated name keeps its first value.
std::optional<std::map<std::string, std::string>> ParseForm(std::string_view body);

// The value of `name` in a query string ("a=1&b=2"), decoded; empty when absent or broken.
std::string QueryParam(std::string_view query, std::string_view name);

// Trims ASCII blanks, lower-cases ASCII letters, refuses what would not give exactly one room key.
std::optional<std::string> NormalizeEmail(std::string_view raw);
// Every '.' becomes ','; the address is already lower-case.
std::string RoomKey(std::string_view email);

// Splits a database path ("users/abc/gameData") into decoded keys; nullopt for a bad key.
std::optional<std::vector<std::string>> SplitDbPath(std::string_view path);
inline constexpr std::size_t kMaxKeyBytes = 768;

std::string HtmlEscape(std::string_view s);
// A JSON string literal, quotes included.
std::string JsonString(std::string_view s);

}  // namespace vtc
