/*
 * Turns the studied and paused time of a session into coins, shows the result on the accumulation
 * page and lets a rewarded ad double it. The figures live in the timer, which the methods here
 * share: CoinsEarnedCalculate has to run first, because the page, the ad offer and the sounds read
 * what it leaves there. The doubling is spread over two calls, one that shows the ad and one that
 * pays once the reward is earned. It is limited by a saved count of doubled coins that stops at
 * 10.
 */
#include "session/ScriptCoins.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bunny/HappyMeter.h"
#include "platform/Platform.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/services/RewardedAds.h"
#include "session/ScriptTimer.h"
#include "session/SessionHost.h"
#include "store/ShopManagerScript.h"

namespace vantorel {

// Each limit is the last gross amount of its step: 9 coins give 2, 10 give 3, and from 28 on the
// bonus stays at 6.
int ScriptCoins::HMBonusFor(int gross) {
    if (gross <= 0) return 0;
    if (gross <= 3) return 1;
    if (gross <= 9) return 2;
    if (gross <= 15) return 3;
    if (gross <= 21) return 4;
    if (gross <= 27) return 5;
    return 6;
}

// Converts the timer's seconds to minutes in place, so it must run once per session: 3000 seconds
// become 50, and a second run would turn those 50 into 0. In a mode that is neither countdown nor
// stopwatch, the gross and deducted coins keep their earlier values.
void ScriptCoins::CoinsEarnedCalculate() {
    const std::string& mode = state().selectedTimerMode;
    float* studied = nullptr;
    float* paused = nullptr;
    if (mode == ScriptTimer::COUNTDOWN) {
        studied = &timer_.countdown_studiedtime, paused = &timer_.countdown_pausedtime;
    } else if (mode == ScriptTimer::STOPWATCH) {
        studied = &timer_.stopwatch_studiedtime, paused = &timer_.stopwatch_pausedtime;
    }
    if (studied) {
        float minutes = std::floor(*studied / 60.f);
        float pausedMinutes = *paused / 60.f;
        *studied = minutes;
        *paused = pausedMinutes;
        // Halves away from zero: 5 minutes already pay a coin.
        timer_.coinsEarnedGross = static_cast<int>(std::lround(minutes / 10.0));
        // One coin for each full 7 minutes of pause: 13.9 minutes are cut to 13 and cost 1, 14
        // cost 2.
        timer_.coinsDeducted = static_cast<int>(pausedMinutes) / 7;
    }
    // Taken from the gross coins, so pauses do not reduce the bonus.
    timer_.hmBonusCoinsEarned = HMBonusFor(timer_.coinsEarnedGross);
    // The lower bound matters after long pauses: 50 minutes studied and 42 paused give 5 - 6 = -1,
    // which pays 0.
    timer_.coinsEarned = std::clamp(timer_.coinsEarnedGross - timer_.coinsDeducted, 0, 100);
    vt::log::Info("Normal coins earned : " + std::to_string(timer_.coinsEarned));
    vt::log::Info("HM bonus coins earned: " + std::to_string(timer_.hmBonusCoinsEarned));
}

void ScriptCoins::ShowAccumulationPageUIAndUpdateDoubleRedeemedCoins() {
    vt::Guarded("Show Accumulation Page UI And Update Double Redeemed Coins", [&] {
        vt::Node& page = Find("Study Accm UI");
        page.SetActive(true);
        int redeemed = state().doubleCoinRedeemedCoins;
        vt::SetNodeText(page.Require("RedeemedCounter"), std::to_string(redeemed) + "/10");
        vt::Node& ads = page.Require("AdContainer");
        ads.Require("AdRedeemed").SetActive(false);
        // Nothing is on offer once the limit is reached or when the session paid no coins to
        // double.
        bool unavailable = redeemed >= 10 || timer_.coinsEarned <= 0;
        ads.Require("AdAvailable").SetActive(!unavailable);
        ads.Require("AdNotAvailable").SetActive(unavailable);
    });
    host_.StartAndroidRequestStoreReview();
}

// Prints the timer's times as they stand, so they must already be minutes, as CoinsEarnedCalculate
// leaves them. Fractions are cut off: 7.8 minutes of pause show as 7.
void ScriptCoins::UpdateAccmPageNumbers() {
    vt::Guarded("Update Accm Page Numbers", [&] {
        const std::string& mode = state().selectedTimerMode;
        long studied = 0, paused = 0;
        if (mode == ScriptTimer::COUNTDOWN) {
            studied = static_cast<long>(timer_.countdown_studiedtime),
            paused = static_cast<long>(timer_.countdown_pausedtime);
        } else if (mode == ScriptTimer::STOPWATCH) {
            studied = static_cast<long>(timer_.stopwatch_studiedtime),
            paused = static_cast<long>(timer_.stopwatch_pausedtime);
        }
        vt::Node& page = Find("Study Accm UI");
        auto set = [&](const char* name, long v) { vt::SetNodeText(page.Require(name), std::to_string(v)); };
        set("studyAccm", studied);
        set("breakAccm", paused);
        set("coinAccmNoBrk", timer_.coinsEarnedGross);
        set("coinAccmBrkDeduct", timer_.coinsDeducted);
        set("coinAccmTotal", timer_.coinsEarned);
    });
}

void ScriptCoins::WatchDoubleCoinButton() {
    // Set before the ad is shown, since the reward handler picks DoubleCoinGrant by this type.
    host_.SetAdRewardType("doubleCoin");
    auto* ads = vt::Platform::Current().ads;
    if (state().doubleCoinRedeemedCoins > 9) return;
    if (ads && ads->IsLoaded()) {
        vt::log::Info("Showing rewarded ad");
        ads->Show();
    } else {
        host_.RequestRewardedAd();
    }
}

void ScriptCoins::DoubleCoinGrant() {
    // Has to come before AdRedeemed is switched on, because it hides every child of the container,
    // that one included.
    AccmPageHideAllAdContainers();
    vt::Guarded("Double Coin Grant", [&] { Find("Study Accm UI/AdContainer/AdRedeemed").SetActive(true); });
    State& st = state();
    // Pays only what is left under the limit: with 8 already doubled and 5 earned, 13 exceeds 10,
    // so the grant is 2.
    int grant = st.doubleCoinRedeemedCoins + timer_.coinsEarned > 10 ? 10 - st.doubleCoinRedeemedCoins
                                                                     : timer_.coinsEarned;
    ShopManagerScript::CreateFakeCoinAnimation(grant);
    ShopManagerScript::AddCoins(grant);
    st.doubleCoinRedeemedCoins = std::clamp(st.doubleCoinRedeemedCoins + grant, 0, 10);
    // The page stays open: its count of coins doubled today must not go on showing the old number.
    vt::Guarded("Double Coin Grant", [&] {
        vt::SetNodeText(Find("Study Accm UI/RedeemedCounter"),
                        std::to_string(st.doubleCoinRedeemedCoins) + "/10");
    });
    StartPlayCoinAudio(true);
    vt::log::Info("Ad successfully watched for double coins, reward user now");
    ShopManagerScript::UpdateAllCurrencyText();
    Save("Saving decremented uses or doubleCoinRedeemedCoins");
}

void ScriptCoins::AccmPageHomeButton() {
    vt::Guarded("Accm Page Home Button", [&] {
        Find("Study Accm UI").SetActive(false);
        Find("Study UI").SetActive(false);
    });
    // Outside the guard, so the menus are unlocked even when a page cannot be found.
    timer_.LockCertainMenuUIWhileStudying(false);
}

void ScriptCoins::AccmPageHideAllAdContainers() {
    vt::Guarded("Accm Page Hide All Ad Containers", [&] {
        vt::Node& ads = Find("Study Accm UI/AdContainer");
        for (std::size_t i = 0; i < ads.ChildCount(); ++i) ads.Child(i)->SetActive(false);
    });
}

// Reads coinsEarned one frame after the start, so a value set later in the starting frame still
// counts. With forcePlay the amount is ignored.
vt::Task ScriptCoins::PlayCoinAudio(bool forcePlay) {
    co_await vt::NextFrame();
    if (!forcePlay && timer_.coinsEarned <= 0) co_return;
    if (vt::Node* coin = UI().Find("Menu UI/MenuCoinImage"))
        if (auto* audio = coin->GetComponent<vt::AudioSource>()) audio->Play();
}

void ScriptCoins::StartPlayCoinAudio(bool forcePlay) {
    StartTask(PlayCoinAudio(forcePlay));
}

void ScriptCoins::PlayHMBonusCoinAudio() {
    // The bonus is calculated whether or not the meter pays it, so both conditions are needed
    // here.
    if (timer_.hmBonusCoinsEarned <= 0 || !HappyMeter::PaysBonus()) return;
    if (vt::Node* meter = UI().Find("Menu UI/HappyMeterUI"))
        if (auto* audio = meter->GetComponent<vt::AudioSource>()) audio->PlayDelayed(1.2f);
}

}  // namespace vantorel
