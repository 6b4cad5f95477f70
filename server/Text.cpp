/*
 * Checks and converts text that crosses the server's boundary: escapes, forms, UTF-8, e-mail
 * addresses and database paths on the way in, JSON and HTML on the way out. The functions are pure
 * and keep no state. Input is split at its separators first, then percent-decoded once, then
 * checked, so an escaped separator can't change the structure. NormalizeEmail, RoomKey and
 * SplitDbPath depend on each other's character rules: a normalized address must turn into one key
 * that a path accepts.
 */
#include "Text.h"

#include <algorithm>

namespace vtc {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Matches these six bytes whatever the locale, so trimming can't cut into a multibyte character.
bool IsAsciiBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The parameter is unsigned on purpose: as a signed char, a byte from 0x80 up would be negative
// and pass for a control character.
bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

}  // namespace

std::optional<std::string> PercentDecode(std::string_view in, bool plusIsSpace) {
    std::string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        if (c == '%') {
            // Both digits must exist: "%4" has size 2, so 0 + 2 >= 2 refuses it, while "%41"
            // passes and gives 4 * 16 + 1 = 65, 'A'.
            if (i + 2 >= in.size()) return std::nullopt;
            int hi = HexValue(in[i + 1]);
            int lo = HexValue(in[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out.push_back(static_cast<char>(hi * 16 + lo));
            // Skips the digits; the loop's own step passes the '%'. Output is not scanned again,
            // so "%2541" becomes "%41" and not "A".
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            out.push_back(' ');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Works on bytes, so a blank becomes "%20" and a two-byte character becomes two escapes. It never
// writes '+', so the result decodes the same with either `plusIsSpace`.
std::string PercentEncode(std::string_view in) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : in) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

// `n` is the number of continuation bytes after the lead byte, and `cp` collects the code point.
// An empty string is valid.
bool ValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t n;
        char32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The last byte needed is at i + n, so a sequence cut off by the end is refused before it
        // is read.
        if (i + n >= s.size()) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

// Only lead bytes are looked at, which is why the input must be valid. Four-byte characters lie
// above U+FFFF and take a surrogate pair: "a" followed by U+1F600 is 5 bytes and 3 units.
std::size_t Utf16Length(std::string_view s) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
        units += len == 4 ? 2 : 1;
        i += len;
    }
    return units;
}

std::optional<std::map<std::string, std::string>> ParseForm(std::string_view body) {
    std::map<std::string, std::string> fields;
    while (!body.empty()) {
        auto amp = body.find('&');
        std::string_view pair = body.substr(0, amp);
        body = amp == std::string_view::npos ? std::string_view{} : body.substr(amp + 1);
        // Stray separators are tolerated: "a=1&&b=2" gives two fields.
        if (pair.empty()) continue;
        auto eq = pair.find('=');
        // Without '=' the whole pair is the name and the value is empty. Splitting before decoding
        // keeps "%26" and "%3D" as data.
        auto name = PercentDecode(pair.substr(0, eq), true);
        auto value =
            PercentDecode(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1), true);
        if (!name || !value || !ValidUtf8(*name) || !ValidUtf8(*value)) return std::nullopt;
        fields.emplace(std::move(*name), std::move(*value));
    }
    return fields;
}

// One badly encoded pair anywhere in the query makes every name read as empty, not just its own.
std::string QueryParam(std::string_view query, std::string_view name) {
    auto form = ParseForm(query);
    if (!form) return {};
    auto it = form->find(std::string(name));
    return it == form->end() ? std::string{} : it->second;
}

std::optional<std::string> NormalizeEmail(std::string_view raw) {
    while (!raw.empty() && IsAsciiBlank(raw.front())) raw.remove_prefix(1);
    while (!raw.empty() && IsAsciiBlank(raw.back())) raw.remove_suffix(1);
    // The limit is in bytes and applies after trimming.
    if (raw.empty() || raw.size() > 254 || !ValidUtf8(raw)) return std::nullopt;
    std::string email(raw);
    for (char& c : email) {
        auto u = static_cast<unsigned char>(c);
        // A ',' is refused because RoomKey turns '.' into ',': "a.b@x" and "a,b@x" would share one
        // key. The other characters are ones SplitDbPath refuses in a key.
        if (IsControl(u) || c == ' ' || c == ',' || c == '/' || c == '#' || c == '$' || c == '[' || c == ']')
            return std::nullopt;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    // Only the first '@' is examined; it needs at least one character on each side.
    auto at = email.find('@');
    if (at == std::string::npos || at == 0 || at + 1 == email.size()) return std::nullopt;
    return email;
}

std::string RoomKey(std::string_view email) {
    std::string key(email);
    std::replace(key.begin(), key.end(), '.', ',');
    return key;
}

// An empty path and a leading, doubled or trailing '/' all yield an empty key and are refused.
std::optional<std::vector<std::string>> SplitDbPath(std::string_view path) {
    std::vector<std::string> keys;
    std::size_t start = 0;
    while (true) {
        auto slash = path.find('/', start);
        auto raw =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        auto key = PercentDecode(raw, false);
        if (!key || key->empty() || key->size() > kMaxKeyBytes || !ValidUtf8(*key)) return std::nullopt;
        for (char c : *key) {
            // A '/' can only come from "%2F" here, since the path was already split. A '.' is
            // refused too, so rooms are addressed by the comma form RoomKey gives.
            if (IsControl(static_cast<unsigned char>(c)) || c == '.' || c == '$' || c == '#' || c == '[' ||
                c == ']' || c == '/')
                return std::nullopt;
        }
        keys.push_back(std::move(*key));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return keys;
}

std::string JsonString(std::string_view s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    static const char* kHex = "0123456789abcdef";
                    out += "\\u00";
                    out.push_back(kHex[c >> 4]);
                    out.push_back(kHex[c & 15]);
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
    }
    return out + "\"";
}

// Both kinds of quote are escaped, so the result also fits inside a quoted attribute. Text that is
// already escaped gets escaped again: "&lt;" becomes "&amp;lt;".
std::string HtmlEscape(std::string_view s) {
    std::string out;
    for (char c : s) {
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
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

}  // namespace vtc
