#pragma once
// The database key of an account's published room, made from its e-mail address.
#include <optional>
#include <string>
#include <string_view>

namespace vantorel::online {

// Every "." becomes "," and ASCII letters are lower-cased (never by the locale's rules, which would turn
// "I" into a dotless i in some languages). Absent when the result cannot name a database node, so that
// such an address is refused before anything is sent.
std::optional<std::string> RoomKey(std::string_view email);

// ASCII letters lower-cased, every other byte kept.
std::string AsciiLower(std::string_view text);

}  // namespace vantorel::online
