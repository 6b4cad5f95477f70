#pragma once
// Notice texts made safe for the desktop's services: valid UTF-8 (D-Bus and systemd refuse anything
// else), no control characters but line breaks and tabs, and a bounded length.
#include <cstddef>
#include <string>
#include <string_view>

namespace vt {

inline constexpr std::size_t kMaxNoticeTextBytes = 4096;

std::string CleanNoticeText(std::string_view text, std::size_t maxBytes = kMaxNoticeTextBytes);
// For services that read the body as markup: &, < and > shown as themselves.
std::string EscapeNoticeMarkup(std::string_view text);

}  // namespace vt
