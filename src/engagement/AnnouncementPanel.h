#pragma once
// The announcement panel: the app's news, one-time coin rewards for following its social accounts,
// its other social links, the store page and the web page.
#include <string_view>

#include "platform/engine/Component.h"

namespace vantorel {

class AnnouncementPanel final : public vt::Component {
  public:
    std::string_view TypeName() const override { return "AnnouncementPanel"; }

    void Awake() override;
    // Each time the panel is shown: the rewards already paid are no longer offered.
    void OnEnable() override { ShowOrHideSocials(); }

    void ShowOrHideSocials();
    void RateButton();
    void OpenWebsite();
    // Pays a following reward once, hides its button and opens the account; nothing when already paid.
    void IncentiveSocialMediaButton(std::string_view social);
    // Opens a plain social link; any other parameter does nothing.
    void SocialMediaButton(std::string_view social);
};

}  // namespace vantorel
