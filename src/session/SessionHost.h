#pragma once
// What a study session needs from the features built on top of it: the menu it locks and opens, the
// rewarded video and review request of the accumulation page, the music preview the tick ends, and the
// visiting friends' bunnies that study along.
#include <string_view>

namespace vantorel {

class SessionHost {
  public:
    virtual ~SessionHost() = default;
    virtual void ToggleHamburgerMenu() = 0;
    // The reward the next rewarded video pays ("doubleCoin" from the accumulation page).
    virtual void SetAdRewardType(std::string_view type) = 0;
    virtual void RequestRewardedAd() = 0;
    virtual void StartAndroidRequestStoreReview() = 0;
    // A ten-second music preview ran out.
    virtual void ResetMusicPlayButtons() = 0;
    virtual void SetAllBunAppearances(std::string_view emotion, std::string_view action) = 0;
};

}  // namespace vantorel
