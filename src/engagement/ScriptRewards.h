#pragma once
// The rewarded video shared by the daily luck reward, the doubling of a session's coins and the honesty
// penalty, and the free-rewards page `AdpageUI`: the luck draw and its pop-up, the one-time rewards for
// following our accounts, and the coin well of the settings.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/ScriptPart.h"
#include "platform/engine/Coroutine.h"

namespace vt {
class RewardedAds;
}

namespace vantorel {

class ControlBinder;
class ScriptCoins;
class ScriptHonesty;
struct DailyLuckPrize;

class ScriptRewards : public ScriptPart {
  public:
    ScriptRewards(AppSession& session, vt::Component& owner, ScriptCoins& coins, ScriptHonesty& honesty)
        : ScriptPart(session, owner), coins_(coins), honesty_(honesty) {}
    ~ScriptRewards();

    // What the next earned reward grants: "dailyLuck", "doubleCoin" or "honestyModeAd".
    std::string adRewardType = "dailyLuck";

    // ---- the rewarded video
    void InitializeRewardedAds();
    void RequestRewardedAd();
    bool IsRewardedAdVideoNotLoaded() const;
    // "loading", "success" or "failed": the page's banner and the accumulation page's dot.
    void ToggleAdLoadingStatus(std::string_view status);
    // The earned event of a rewarded video, by `adRewardType`.
    void HandleUserEarnedReward();
    // The daily luck reward for a drawn prize: the extra try or the rare bunny, the coins and carrots, one
    // use less, and the pop-up.
    void GrantDailyLuckPrize(DailyLuckPrize prize);

    // ---- the free-rewards page
    void AdPageButton();
    void AdPageHomeButton();
    void FreeRewardButton();
    void DailyLuckRewardPopupClose();
    vt::Task DailyLuckRewardsAnimation(std::int32_t coins, std::int32_t carrots, std::string customPrize);

    // ---- the one-time rewards (shared with the announcement panel: each pays once in all)
    void FollowInstagramForIncentive();
    void FollowYoutubeForIncentive();
    void FollowTwitterForIncentive();
    void FollowDiscordForIncentive();
    void WatchQuilletVideoForIncentive();

    // ---- the coin well of the settings
    void DonateCoinsUIOpen(bool flag);
    void DonateCoinsConfirm();

    void BindControls(ControlBinder& bind);

  private:
    void RefreshDailyLuckButton();
    void LayOutIncentives();
    // The one-time reward of `social`, shared with the announcement panel: the coins once, the button
    // gone, the link opened.
    void PayIncentive(std::string_view social);

    ScriptCoins& coins_;
    ScriptHonesty& honesty_;
    // The ad service this controller's handlers are set on.
    vt::RewardedAds* handlersOn_ = nullptr;
};

}  // namespace vantorel
