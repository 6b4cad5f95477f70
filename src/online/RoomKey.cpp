/*
 * Makes a database key from an address: letters are lowered, dots swapped, then the result is
 * checked.
 */
#include "online/RoomKey.h"

#include "platform/services/CloudDatabase.h"

namespace vantorel::online {

std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::optional<std::string> RoomKey(std::string_view email) {
    std::string key = AsciiLower(email);
    for (char& c : key)
        if (c == '.') c = ',';
    // The check sees the rewritten key: "A.b" is tested as "a,b".
    if (!vt::CloudDatabase::IsValidKey(key)) return std::nullopt;
    return key;
}

}  // namespace vantorel::online
