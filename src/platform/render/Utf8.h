#pragma once
// UTF-8 decoding that lays out any bytes, and two Unicode character classes text drawing asks about.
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

// A code point that adds to the character before it rather than being drawn on its own: combining
// marks, variation selectors, the zero-width joiner, emoji skin tones and tags, the keycap.
bool IsClusterExtender(char32_t cp);
// Spaces where a line may break and that vanish at the break.
bool IsBreakSpace(char32_t cp);

}  // namespace vt::render
