#include "platform/render/Utf8.h"

#include <algorithm>
#include <iterator>

namespace vt::render {

namespace {

// The code point at s[i] and its length in bytes; a malformed byte is U+FFFD of length 1.
std::uint32_t DecodeOne(const unsigned char* s, std::size_t n, std::size_t i, char32_t* out) {
    unsigned char c = s[i];
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 1) {
        *out = c;
        return 1;
    }
    *out = 0xFFFD;
    if (len == 0 || i + len > n) return 1;
    char32_t cp = c & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        if ((s[i + k] & 0xC0) != 0x80) return 1;
        cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    bool overlong = (len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 1;
    *out = cp;
    return static_cast<std::uint32_t>(len);
}

}  // namespace

void DecodeUtf8(std::string_view text, std::vector<CodePoint>& out) {
    out.clear();
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t i = 0, n = text.size(); i < n;) {
        char32_t cp;
        std::uint32_t len = DecodeOne(s, n, i, &cp);
        out.push_back({cp, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(i + len)});
        i += len;
    }
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string ToValidUtf8(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::string out;
    std::size_t copied = 0;  // text before this is in out already
    for (std::size_t i = 0, n = text.size(); i < n;) {
        char32_t cp;
        std::uint32_t len = DecodeOne(s, n, i, &cp);
        if (cp == 0xFFFD && len == 1) {
            out.append(text.substr(copied, i - copied));
            AppendUtf8(out, cp);
            copied = i + 1;
        }
        i += len;
    }
    if (copied == 0) return std::string(text);
    out.append(text.substr(copied));
    return out;
}

namespace {
bool In(char32_t cp, char32_t lo, char32_t hi) {
    return cp >= lo && cp <= hi;
}

constexpr char32_t kNoBreakBefore[] = {
    U'!',  U')',  U',',  U'.',  U':',  U';',  U'?',  U']',  U'}',  U'、', U'。', U'〉', U'》',
    U'」', U'』', U'】', U'〕', U'〗', U'〙', U'〛', U'ー', U'ぁ', U'ぃ', U'ぅ', U'ぇ', U'ぉ',
    U'っ', U'ゃ', U'ゅ', U'ょ', U'ゎ', U'ゝ', U'ゞ', U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ッ',
    U'ャ', U'ュ', U'ョ', U'ヮ', U'ヵ', U'ヶ', U'・', U'ヽ', U'ヾ', U'々', U'！', U'）', U'，',
    U'．', U'：', U'；', U'？', U'］', U'｝', U'｡',  U'､',  U'…'};
constexpr char32_t kNoBreakAfter[] = {U'(',  U'[',  U'{',  U'〈', U'《', U'「', U'『', U'【',
                                      U'〔', U'〖', U'〘', U'〚', U'（', U'［', U'｛', U'｢'};
}  // namespace

bool IsClusterExtender(char32_t cp) {
    return In(cp, 0x0300, 0x036F) || In(cp, 0x1AB0, 0x1AFF) || In(cp, 0x1DC0, 0x1DFF) ||
           In(cp, 0x20D0, 0x20FF) || In(cp, 0xFE00, 0xFE0F) || In(cp, 0xFE20, 0xFE2F) || cp == 0x200D ||
           In(cp, 0x1F3FB, 0x1F3FF) || In(cp, 0xE0020, 0xE007F) || In(cp, 0xE0100, 0xE01EF) ||
           In(cp, 0x3099, 0x309A);
}

bool IsRegionalIndicator(char32_t cp) {
    return In(cp, 0x1F1E6, 0x1F1FF);
}

bool IsBreakSpace(char32_t cp) {
    return cp == U' ' || cp == U'\t' || cp == 0x3000 || In(cp, 0x2000, 0x200A) || cp == 0x200B;
}

bool IsCjk(char32_t cp) {
    return In(cp, 0x1100, 0x11FF) || In(cp, 0x2E80, 0x2FFF) || In(cp, 0x3001, 0x303F) ||
           In(cp, 0x3040, 0x30FF) || In(cp, 0x3130, 0x318F) || In(cp, 0x31F0, 0x31FF) ||
           In(cp, 0x3400, 0x4DBF) || In(cp, 0x4E00, 0x9FFF) || In(cp, 0xAC00, 0xD7AF) ||
           In(cp, 0xF900, 0xFAFF) || In(cp, 0xFF01, 0xFF60) || In(cp, 0xFF61, 0xFF9F) ||
           In(cp, 0x20000, 0x3FFFF);
}

bool NoBreakBefore(char32_t cp) {
    return std::find(std::begin(kNoBreakBefore), std::end(kNoBreakBefore), cp) != std::end(kNoBreakBefore);
}
bool NoBreakAfter(char32_t cp) {
    return std::find(std::begin(kNoBreakAfter), std::end(kNoBreakAfter), cp) != std::end(kNoBreakAfter);
}

}  // namespace vt::render
