/*
 * Checks and copies notice text in one pass over its bytes. CleanNoticeText asks SequenceLength
 * about each position, then copies the character, drops it or puts U+FFFD in its place, until the
 * byte limit is reached. EscapeNoticeMarkup is a separate step that can make text longer, up to
 * five bytes for one, so its result may exceed the limit applied by cleaning.
 */
#include "platform/services/NoticeText.h"

#include <algorithm>

namespace vt {
namespace {
// Length of the well-formed UTF-8 sequence at s[i], or 0.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    if (n == 1) return 1;
    unsigned cp = n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
    for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (byte(i + k) & 0x3F);
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000)) return 0;
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
    return n;
}
}  // namespace

std::string CleanNoticeText(std::string_view text, std::size_t maxBytes) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(std::min(text.size(), maxBytes));
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = SequenceLength(text, i);
        std::string_view piece = n ? text.substr(i, n) : kReplacement;
        // A bad byte advances by one only, so good text after it is kept: E2 82 followed by 'A'
        // gives two replacements, then 'A'.
        i += n ? n : 1;
        if (n == 1) {
            unsigned char c = static_cast<unsigned char>(piece[0]);
            if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F) continue;
        }
        // Stops before a character that would not fit whole, so the cut never splits a sequence.
        if (out.size() + piece.size() > maxBytes) break;
        out += piece;
    }
    return out;
}

std::string EscapeNoticeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace vt
