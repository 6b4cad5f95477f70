#pragma once
// UTF-8 and the few character classes text layout needs.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vt::render {

struct CodePoint {
    char32_t value;
    std::uint32_t begin, end;  // byte range in the text
};

// Malformed bytes decode to U+FFFD one byte at a time, so any input lays out.
void DecodeUtf8(std::string_view text, std::vector<CodePoint>& out);
void AppendUtf8(std::string& out, char32_t cp);
// The text with each malformed byte replaced by U+FFFD, as DecodeUtf8 reads it.
std::string ToValidUtf8(std::string_view text);

// Joins the preceding character into one cluster: combining marks, variation selectors,
// zero-width joiner, emoji skin tones and tags, the keycap.
bool IsClusterExtender(char32_t cp);
bool IsRegionalIndicator(char32_t cp);
// Spaces where a line may break (and that vanish at the break).
bool IsBreakSpace(char32_t cp);
// Chinese, Japanese and Korean characters: a line may break before and after each.
bool IsCjk(char32_t cp);
// Closing punctuation that must not start a line, opening punctuation that must not end one.
bool NoBreakBefore(char32_t cp);
bool NoBreakAfter(char32_t cp);

}  // namespace vt::render
