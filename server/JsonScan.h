#pragma once
// Checks a JSON text and finds one top-level member without building a tree, so that the text
// itself is what the database keeps: its digits, key order and blanks stay as sent.
#include <cstddef>
#include <string>
#include <string_view>

namespace vtc {

enum class JsonType { Invalid, Null, Bool, Number, String, Array, Object };

struct JsonScan {
    JsonType root = JsonType::Invalid;
    std::size_t rootMembers = 0;
    std::size_t rootClose = 0;  // offset of the root object's closing brace
    // The member asked for, when the root is an object that has it (the last one, if repeated).
    std::size_t memberCount = 0;
    JsonType memberType = JsonType::Invalid;
    std::size_t memberBegin = 0, memberEnd = 0;  // the value's text
    bool memberBool = false;
};

// Validates `text` (UTF-8, one value, nothing after it; no recursion, so depth cannot overflow).
JsonScan ScanJson(std::string_view text, std::string_view member);

// `text` with the root object's `member` set to `value` (a JSON text), every other byte kept.
// A root that is not an object becomes an object holding only the member.
std::string SetRootMember(std::string_view text, const JsonScan& scan, std::string_view member,
                          std::string_view value);

}  // namespace vtc
