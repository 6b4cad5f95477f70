#pragma once
// The links the app opens for its social accounts and videos, kept as configuration in
// assets/data/social_links.json under short keys ("instagram", "watchquillet"...).
#include <optional>
#include <string>
#include <string_view>

namespace vantorel {

// The web address configured for `key`; nothing (and a warning) when it is missing or not https.
std::optional<std::string> SocialLink(std::string_view key);

// Opens the link of `key` through the platform's links, when one is configured.
void OpenSocialLink(std::string_view key);

}  // namespace vantorel
