#pragma once
// Where the app's outward buttons lead (assets/data/links.json: the web page, the store pages, the
// social accounts, the link added to a shared picture), and the one-time coin rewards for following
// the social accounts, which the announcement panel and the rewards page share.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "core/state/State.h"

namespace vantorel {

class SocialLinks {
  public:
    // The installed configuration, read once; a missing or broken file leaves every link empty (logged).
    static const SocialLinks& Get();
    // Throws, naming the source, when the text is not such a configuration or a link is not https.
    static SocialLinks Load(const std::string& jsonText, std::string_view source);

    // The link under `key`, or "" when none is configured.
    const std::string& Link(std::string_view key) const;

  private:
    std::map<std::string, std::string, std::less<>> links_;
};

// One incentive button: following an account (or watching a video) pays its coins once.
struct SocialIncentive {
    const char* social;  // the button's parameter, and the key of its link
    bool State::*flag;
    std::int32_t coins;
    const char* button;
    const char* savePrefix;
};
std::span<const SocialIncentive> SocialIncentives();
const SocialIncentive* FindSocialIncentive(std::string_view social);
// The parameters of the plain social buttons, which only open their link.
std::span<const char* const> PlainSocials();
bool IsPlainSocial(std::string_view social);

// Pays the reward of `social` once: the coins, the balances shown, the flag set and saved. Null when
// there is no such reward or it was paid before; then nothing changes.
const SocialIncentive* PaySocialIncentive(std::string_view social);
// Opens the configured link of `key` in the browser; nothing when none is configured.
void OpenConfiguredLink(std::string_view key);

}  // namespace vantorel
