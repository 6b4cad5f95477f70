#pragma once
// SHA-256 of a text, as 64 lower-case hex digits.
#include <string>
#include <string_view>

namespace vt {

std::string Sha256Hex(std::string_view data);

}  // namespace vt
