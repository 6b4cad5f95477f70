/*
 * Turns UTF-8 bytes into code points with their byte ranges and back, and answers two
 * character-class questions from ICU's property tables. The functions share no state.
 */
#include "platform/render/Utf8.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace vt::render {

// A malformed sequence gives up only its first byte, so decoding picks up again at the next one:
// E2 82 41 yields U+FFFD, U+FFFD, "A".
void DecodeUtf8(std::string_view text, std::vector<CodePoint>& out) {
    out.clear();
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned char c = s[i];
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        char32_t cp = 0xFFFD;
        if (len == 1) {
            cp = c;
        } else if (len > 1 && i + len <= n) {
            // The mask drops the length bits of the lead byte. E2 82 AC starts as 2, then becomes
            // 0x82, then 0x20AC.
            cp = c & (0x7F >> len);
            bool ok = true;
            for (int k = 1; k < len; ++k) {
                if ((s[i + k] & 0xC0) != 0x80) ok = false;
                cp = (cp << 6) | (s[i + k] & 0x3F);
            }
            bool overlong = (len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
            if (!ok || overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
                cp = 0xFFFD;
                len = 1;
            }
        } else {
            len = 1;
        }
        out.push_back({cp, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(i + len)});
        i += len;
    }
}

// The macro does no range check, so cp must be a valid code point, as those from DecodeUtf8 are.
void AppendUtf8(std::string& out, char32_t cp) {
    char units[U8_MAX_LENGTH];
    std::int32_t length = 0;
    U8_APPEND_UNSAFE(units, length, static_cast<UChar32>(cp));
    out.append(units, static_cast<std::size_t>(length));
}

bool IsClusterExtender(char32_t cp) {
    auto kind = u_getIntPropertyValue(static_cast<UChar32>(cp), UCHAR_GRAPHEME_CLUSTER_BREAK);
    return kind == U_GCB_EXTEND || kind == U_GCB_ZWJ;
}

// A newline has a line-break class of its own and gives false.
bool IsBreakSpace(char32_t cp) {
    auto c = static_cast<UChar32>(cp);
    auto lb = u_getIntPropertyValue(c, UCHAR_LINE_BREAK);
    // Ordinary and zero-width spaces, and the white spaces after which lines break (tab, em space,
    // ideographic space); no-break spaces stay.
    return lb == U_LB_SPACE || lb == U_LB_ZWSPACE || (lb == U_LB_BREAK_AFTER && u_isUWhiteSpace(c));
}

}  // namespace vt::render
