/*
 * Runs the rewarded video, the free-rewards page, the one-time rewards and the coin well. A press
 * sets adRewardType and shows a loaded clip; the ad service then calls back through the handlers
 * set in RequestRewardedAd, and HandleUserEarnedReward pays by that type. Closing a clip requests
 * the next one. Payouts change the saved state first and the screens after, inside Guarded blocks,
 * so a missing screen object does not take back what was given.
 */
#include "engagement/ScriptRewards.h"

#include <charconv>
#include <system_error>

#include "core/ControlBinder.h"
#include "engagement/DailyLuckPrize.h"
#include "engagement/SocialLinks.h"
#include "platform/Platform.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/InputField.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/RewardedAds.h"
#include "session/ScriptCoins.h"
#include "session/ScriptHonesty.h"
#include "store/Catalogue.h"
#include "store/ShopManagerScript.h"
#include "store/StoreFormat.h"

namespace vantorel {
namespace {

// Null when the platform has no ad service, so callers check it or ask IsRewardedAdVideoNotLoaded
// first.
vt::RewardedAds* Ads() {
    return vt::Platform::Current().ads;
}

vt::Color Hex(const char* hex) {
    vt::Color c;
    vt::ParseHexColor(hex, c);
    return c;
}

// Require throws when the path is missing, so calls belong inside a Guarded block.
void SetText(vt::Node& parent, const char* path, const std::string& text) {
    vt::SetNodeText(parent.Require(path), text);
}

void SetInteractable(vt::Node& n, bool on) {
    if (auto* b = n.GetComponent<vt::Button>()) b->interactable = on;
}

// A button that cannot be pressed looks faded, so that it does not seem to ignore its presses.
void ShowInteractable(vt::Node& button, bool on) {
    SetInteractable(button, on);
    const float alpha = on ? 1.f : 0.45f;
    if (auto* image = button.GetComponent<vt::Image>()) image->color.a = alpha;
    // Only texts on direct children fade; deeper ones keep their alpha.
    for (std::size_t i = 0; i < button.ChildCount(); ++i)
        if (auto* text = button.Child(i)->GetComponent<vt::Text>()) text->color.a = alpha;
}

// Slots run downwards: -110, -205, -300 and so on.
constexpr float kFirstIncentiveY = -110, kIncentiveStep = 95;

// What the accumulation page says under its double-coin offer while the video loads, is ready or failed.
const char* StatusCaption(std::string_view status) {
    // Any status other than these two reads as a failure.
    if (status == "success") return "Video ready";
    if (status == "loading") return "Loading a video...";
    return "No video right now. Tap to try again.";
}

}  // namespace

ScriptRewards::~ScriptRewards() {
    // The ad service outlives this controller; its events must not reach it once it is gone.
    if (handlersOn_) {
        // These handlers capture `this`. One added in RequestRewardedAd has to be cleared here as
        // well.
        handlersOn_->onFailedToLoad = nullptr;
        handlersOn_->onLoaded = nullptr;
        handlersOn_->onRewardEarned = nullptr;
        handlersOn_->onClosed = nullptr;
    }
}

// ---- the rewarded video

void ScriptRewards::InitializeRewardedAds() {
    if (vt::RewardedAds* ads = Ads()) ads->Initialize();
}

void ScriptRewards::RequestRewardedAd() {
    vt::log::Info("Requesting rewarded ad...");
    // Shown before the service is asked, so that a quick answer from it is not overwritten by
    // "loading".
    ToggleAdLoadingStatus("loading");
    vt::RewardedAds* ads = Ads();
    if (!ads) {
        vt::log::Info("Rewarded Ad failed to load.");
        ToggleAdLoadingStatus("failed");
        return;
    }
    // Kept so that the destructor clears the very object that was given the handlers.
    handlersOn_ = ads;
    ads->onFailedToLoad = [this](const std::string&) {
        vt::log::Info("Rewarded Ad failed to load.");
        ToggleAdLoadingStatus("failed");
    };
    ads->onLoaded = [this] {
        vt::log::Info("Rewarded Ad loaded!");
        ToggleAdLoadingStatus("success");
    };
    ads->onRewardEarned = [this] { HandleUserEarnedReward(); };
    ads->onClosed = [this, ads] {
        // Only a clip the user left the app during excuses the return that follows it.
        if (ads->PausedAppWhileShowing()) honesty_.adClosedRecently = true;
        RequestRewardedAd();
    };
    // Comes after the handlers are set, or an immediate answer would find none.
    ads->Load();
}

// Also true without an ad service, so a false result guarantees that Ads() is not null.
bool ScriptRewards::IsRewardedAdVideoNotLoaded() const {
    vt::RewardedAds* ads = Ads();
    return !ads || !ads->IsLoaded();
}

// The status doubles as a child name: of the banner's children, those named exactly like it are
// shown and the others hidden. The accumulation page's dot and caption follow the same word, with
// everything but "success" and "loading" drawn as failed.
void ScriptRewards::ToggleAdLoadingStatus(std::string_view status) {
    vt::Guarded("Toggle Ad Loading Status", [&] {
        vt::Node& banner = Find("AdpageUI/loadingAdBanner");
        for (std::size_t i = 0; i < banner.ChildCount(); ++i)
            banner.Child(i)->SetActive(banner.Child(i)->Name() == status);
        vt::Node& offer = Find("Study Accm UI/AdContainer/AdAvailable");
        const char* hex = status == "success" ? "23B000" : status == "loading" ? "FF8D17" : "FF3832";
        offer.Require("watch/adstatusdot").GetComponent<vt::Image>()->color = Hex(hex);
        SetText(offer, "WatchDoubleCoinButton/adstatusCaption", StatusCaption(status));
    });
}

// adRewardType must still hold what the button set before the clip was shown. A type that is
// neither of these pays nothing. The save at the end comes after the payout, so it covers the
// changed coins and uses.
void ScriptRewards::HandleUserEarnedReward() {
    if (adRewardType == "dailyLuck") {
        GrantDailyLuckPrize(DrawDailyLuckPrize(*vt::Platform::Current().random));
    } else if (adRewardType == "doubleCoin") {
        coins_.DoubleCoinGrant();
    }
    ShopManagerScript::UpdateAllCurrencyText();
    Save("Saving decremented uses or doubleCoinRedeemedCoins");
}

// ---- the free-rewards page

void ScriptRewards::AdPageButton() {
    // Opening the page starts a load when no clip is ready, so one may be waiting by the time the
    // player presses watch.
    if (IsRewardedAdVideoNotLoaded()) RequestRewardedAd();
    vt::Guarded("Ad Page Button", [&] {
        const State& st = state();
        vt::Node& page = Find("AdpageUI");
        page.SetActive(true);
        RefreshDailyLuckButton();
        SetText(page, "adcoinmoneytext", std::to_string(st.coins));
        SetText(page, "adbillmoneytext", std::to_string(st.carrots));
        // The visibility set here is what LayOutIncentives counts, so the layout has to follow
        // this loop.
        for (const SocialIncentive& incentive : SocialIncentives())
            page.Require(incentive.button).SetActive(!(st.*incentive.flag));
        LayOutIncentives();
    });
}

void ScriptRewards::LayOutIncentives() {
    // The rewards not yet taken close up, top first, so that no gap is left where one was.
    vt::Node& page = Find("AdpageUI");
    // Counts only visible buttons: if the second of three was taken, the first sits at -110 and
    // the third moves up to -205. When the count stays 0, AllCollected is shown instead.
    int shown = 0;
    for (const SocialIncentive& incentive : SocialIncentives()) {
        vt::Node& n = page.Require(incentive.button);
        if (!n.ActiveSelf()) continue;
        n.SetLocalPosition({0, kFirstIncentiveY - kIncentiveStep * static_cast<float>(shown++), 0});
    }
    page.Require("AllCollected").SetActive(shown == 0);
}

void ScriptRewards::AdPageHomeButton() {
    vt::Guarded("Ad Page Home Button", [&] { Find("AdpageUI").SetActive(false); });
}

// Not guarded itself; both callers run it inside their own Guarded block.
void ScriptRewards::RefreshDailyLuckButton() {
    vt::Node& daily = Find("AdpageUI/dailyads");
    const std::int32_t uses = state().dailyLuckRewardUsesLeft;
    SetText(daily, "dailyAdFootnote/usesLeft", std::to_string(uses));
    ShowInteractable(daily.Require("watchbutton"), uses > 0);
}

// With a try left, a loaded clip plays at once, while a missing one is only requested and needs
// another press to play. With none left nothing happens, even if a clip is ready.
void ScriptRewards::FreeRewardButton() {
    // Set before Show because the reward handler reads it once the clip has been watched.
    adRewardType = "dailyLuck";
    const bool usesLeft = state().dailyLuckRewardUsesLeft > 0;
    if (!IsRewardedAdVideoNotLoaded()) {
        if (!usesLeft) return;
        vt::log::Info("Showing rewarded ad");
        Ads()->Show();
    } else if (usesLeft) {
        RequestRewardedAd();
    }
}

// Books the prize in full before the popup starts, so the animation only displays it. The prize is
// taken by value because its custom part may be cleared on the way.
void ScriptRewards::GrantDailyLuckPrize(DailyLuckPrize prize) {
    State& st = state();
    if (prize.customPrize == "extraTry") {
        vt::log::Info("You get an extra try!");
        // Offsets the use taken below: with 2 left the count goes to 3 and back to 2, so this clip
        // costs nothing.
        st.dailyLuckRewardUsesLeft += 1;
    } else if (prize.customPrize == "rareSkin") {
        if (ShopManagerScript::OwnsItem("emeraldBun")) {
            vt::log::Info("YOU ALREADY WON RARE SKIN! DO NOTHING.");
            // Cleared so that the popup shows just the coins and carrots, not a skin that was not
            // added.
            prize.customPrize = "";
        } else {
            PlayerOwnedItem skin;
            skin.name = "emeraldBun";
            skin.category = "buncolor";
            st.ownedItems.push_back(std::move(skin));
            session_.forceStoreRefresh = true;
            // Runs before the coins and the use are booked; HandleUserEarnedReward saves those
            // when this method returns.
            Save("Saving emerald bun win");
        }
    }
    ShopManagerScript::AddCoins(prize.coins);
    ShopManagerScript::AddCarrots(prize.carrots);
    // The try is charged when the reward is earned, not when the button is pressed, so a clip that
    // earns nothing costs none.
    st.dailyLuckRewardUsesLeft -= 1;
    vt::Guarded("Daily Luck Reward", [&] {
        RefreshDailyLuckButton();
        SetText(Find("AdpageUI"), "adcoinmoneytext", std::to_string(st.coins));
    });
    vt::log::Info("Ad successfully watched for daily luck rewards, reward user now");
    StartTask(DailyLuckRewardsAnimation(prize.coins, prize.carrots, prize.customPrize));
}

// Resets the popup, runs three steps of dots, then reveals the prize. The string is a value
// parameter because the coroutine goes on after its caller has returned.
vt::Task ScriptRewards::DailyLuckRewardsAnimation(std::int32_t coins, std::int32_t carrots,
                                                  std::string customPrize) {
    const char* name = "Daily Luck Rewards Animation";
    // Looked up anew for each step rather than held as a reference across the waits, during which
    // the scene may change.
    auto popup = [this]() -> vt::Node& { return Find("AdpageUI/DailyLuckRewardsPopup"); };
    bool shown = vt::Guarded(name, [&] {
        vt::Node& p = popup();
        p.Require("extraTry").SetActive(false);
        p.Require("rareSkinPrev").SetActive(false);
        for (auto [line, y] : {std::pair{"coins", 73.26741f}, std::pair{"carrots", 6.5f}}) {
            vt::Node& n = p.Require(line);
            n.SetLocalPosition({-27, y, 0});
            n.SetActive(false);
            SetText(n, "text", "");
        }
        p.SetActive(true);
        // bgdark is the button that closes the popup; it stays off until the prize is visible, so
        // a tap during the dots cannot dismiss it.
        SetInteractable(p.Require("bgdark"), false);
        p.Require("TapToClose").SetActive(false);
        SetText(p, "dotanimation", "");
    });
    // If the popup could not be prepared the animation ends here; the prize is already booked.
    if (!shown) co_return;
    co_await vt::Wait(0.3);
    // Together with the first wait, the prize appears after 0.3 + 3 * 0.4 = 1.5.
    for (const char* dots : {".", "..", "..."}) {
        if (!vt::Guarded(name, [&] { SetText(popup(), "dotanimation", dots); })) co_return;
        co_await vt::Wait(0.4);
    }
    vt::Guarded(name, [&] {
        vt::Node& p = popup();
        SetText(p, "dotanimation", "");
        vt::Node& coinLine = p.Require("coins");
        vt::Node& carrotLine = p.Require("carrots");
        coinLine.SetActive(true);
        carrotLine.SetActive(true);
        SetText(coinLine, "text", "+" + std::to_string(coins));
        SetText(carrotLine, "text", "+" + std::to_string(carrots));
        if (customPrize == "extraTry") p.Require("extraTry").SetActive(true);
        if (customPrize == "rareSkin") {
            vt::Node& preview = p.Require("rareSkinPrev");
            if (const CatalogueItem* skin = ShopManagerScript::StoreCatalogue().Find("emeraldBun"))
                store::ShowItemPicture(preview.Require("Picture"), *skin);
            preview.SetActive(true);
        }
        // With no third prize to show, both lines move down by 38.5: coins from 73.27 to 34.77,
        // carrots from 6.5 to -32. The setup above puts them back for the next popup.
        if (customPrize.empty()) {
            coinLine.SetLocalPosition({-27, 34.76741f, 0});
            carrotLine.SetLocalPosition({-27, -32, 0});
        }
        SetInteractable(p.Require("bgdark"), true);
        p.Require("TapToClose").SetActive(true);
    });
    coins_.StartPlayCoinAudio(true);
}

void ScriptRewards::DailyLuckRewardPopupClose() {
    vt::Guarded("Daily Luck Reward Popup Close",
                [&] { Find("AdpageUI/DailyLuckRewardsPopup").SetActive(false); });
}

// ---- the one-time rewards

void ScriptRewards::PayIncentive(std::string_view social) {
    // Null means nothing was paid: the button stays as it is and no link opens.
    const SocialIncentive* paid = PaySocialIncentive(social);
    if (!paid) return;
    vt::Guarded("Incentive", [&] {
        // Hidden before the layout, which skips inactive buttons and closes the gap. The link
        // opens after this block, so a page that fails to update does not stop it.
        Find("AdpageUI").Require(paid->button).SetActive(false);
        LayOutIncentives();
    });
    OpenConfiguredLink(paid->social);
}

void ScriptRewards::FollowInstagramForIncentive() {
    PayIncentive("instagram");
}
void ScriptRewards::FollowYoutubeForIncentive() {
    PayIncentive("youtube");
}
void ScriptRewards::FollowTwitterForIncentive() {
    PayIncentive("twitter");
}
void ScriptRewards::FollowDiscordForIncentive() {
    PayIncentive("discord");
}
void ScriptRewards::WatchQuilletVideoForIncentive() {
    PayIncentive("watchquillet");
}

// ---- the coin well

void ScriptRewards::DonateCoinsUIOpen(bool flag) {
    vt::Guarded("Donate Coins UI Open", [&] {
        vt::Node& well = Find("CoinWellUI");
        // Only opening clears the last entry and message. The settings screen is always the
        // opposite of the well, so one replaces the other.
        if (flag) {
            well.Require("InputField").GetComponent<vt::InputField>()->SetText("");
            SetText(well, "Message", "");
        }
        well.SetActive(flag);
        Find("Settings UI").SetActive(!flag);
    });
}

void ScriptRewards::DonateCoinsConfirm() {
    vt::Guarded("Donate Coins Confirm", [&] {
        vt::Node& well = Find("CoinWellUI");
        const std::string& text = well.Require("InputField").GetComponent<vt::InputField>()->GetText();
        std::int32_t n = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
        // The whole text has to be one number that fits 32 bits. An empty field, " 5", "+5", "12a"
        // and "3000000000" all end here, while "-5" parses and is refused by the range check
        // below.
        if (error != std::errc() || end != text.data() + text.size()) {
            vt::log::Info("Most likely coins is empty string or less than 0: \"" + text +
                          "\" is not a number");
            SetText(well, "Message", "Type how many coins to throw in.");
            return;
        }
        const std::int32_t balance = ShopManagerScript::GetCoins();
        // Past this check 1 <= n <= balance, so negating n cannot overflow and the balance cannot
        // drop below zero. With 20 coins, 20 is accepted and 21 is answered with the allowed
        // range.
        if (n < 1 || n > balance) {
            SetText(well, "Message",
                    balance < 1 ? "You have no coins to throw in."
                                : "You can throw in 1 to " + std::to_string(balance) + " coins.");
            return;
        }
        ShopManagerScript::AddCoins(-n);
        ShopManagerScript::UpdateAllCurrencyText();
        // Closes the well and brings the settings back; the early returns above leave it open with
        // their message.
        DonateCoinsUIOpen(false);
    });
}

// ---- controls

void ScriptRewards::BindControls(ControlBinder& bind) {
    // Holds the operations without arguments; the two that open and close the well need a flag and
    // are bound separately below.
    const std::pair<const char*, void (ScriptRewards::*)()> clicks[] = {
        {"AdpageUI/Panel/AdPageHomeButton", &ScriptRewards::AdPageHomeButton},
        {"AdpageUI/dailyads/watchbutton", &ScriptRewards::FreeRewardButton},
        {"AdpageUI/FollowInsta", &ScriptRewards::FollowInstagramForIncentive},
        {"AdpageUI/FollowYoutube", &ScriptRewards::FollowYoutubeForIncentive},
        {"AdpageUI/FollowTwitter", &ScriptRewards::FollowTwitterForIncentive},
        {"AdpageUI/FollowDiscord", &ScriptRewards::FollowDiscordForIncentive},
        {"AdpageUI/WatchQuillet", &ScriptRewards::WatchQuilletVideoForIncentive},
        {"AdpageUI/DailyLuckRewardsPopup/bgdark", &ScriptRewards::DailyLuckRewardPopupClose},
        {"CoinWellUI/DonateCoinsConfirm", &ScriptRewards::DonateCoinsConfirm},
    };
    // The member pointer is captured by value because this table is gone once the method returns.
    // `this` is captured too, so the bindings must not fire after the controller is destroyed.
    for (const auto& [path, op] : clicks) bind.Click(path, [this, op] { (this->*op)(); });
    bind.Click("Settings UI/Panel/DonateCoinsUIOpen(true)", [this] { DonateCoinsUIOpen(true); });
    bind.Click("CoinWellUI/DonateCoinsUIOpen(false)", [this] { DonateCoinsUIOpen(false); });
}

}  // namespace vantorel
