#pragma once
// Rewarded video ads: initialise, load, ask, show, and the four events.
#include <functional>
#include <string>

namespace vt {

class RewardedAds {
  public:
    virtual ~RewardedAds() = default;
    virtual void Initialize() = 0;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    // Whether the app went to the background while the ad last shown was on screen.
    virtual bool PausedAppWhileShowing() const { return false; }
    std::function<void(const std::string& error)> onFailedToLoad;
    std::function<void()> onLoaded;
    std::function<void()> onRewardEarned;
    std::function<void()> onClosed;
};

// No ad is ever loaded: what the app sees until an ad service is configured.
class NoRewardedAds final : public RewardedAds {
  public:
    void Initialize() override {}
    void Load() override {
        if (onFailedToLoad) onFailedToLoad("no ad service is configured");
    }
    bool IsLoaded() const override { return false; }
    void Show() override {}
};

}  // namespace vt
