#include "session/ScriptCoins.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bunny/HappyMeter.h"
#include "core/Script.h"
#include "platform/Platform.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/services/RewardedAds.h"
#include "store/ShopManagerScript.h"

namespace vantorel {

Script& ScriptCoins::self() {
    return static_cast<Script&>(*this);
}

int ScriptCoins::HMBonusFor(int gross) {
    if (gross <= 0) return 0;
    if (gross <= 3) return 1;
    if (gross <= 9) return 2;
    if (gross <= 15) return 3;
    if (gross <= 21) return 4;
    if (gross <= 27) return 5;
    return 6;
}

void ScriptCoins::CoinsEarnedCalculate() {
    Script& s = self();
    const std::string& mode = Script::state->selectedTimerMode;
    float* studied = nullptr;
    float* paused = nullptr;
    if (mode == Script::COUNTDOWN) {
        studied = &s.countdown_studiedtime, paused = &s.countdown_pausedtime;
    } else if (mode == Script::STOPWATCH) {
        studied = &s.stopwatch_studiedtime, paused = &s.stopwatch_pausedtime;
    }
    if (studied) {
        float minutes = std::floor(*studied / 60.f);
        float pausedMinutes = *paused / 60.f;
        *studied = minutes;
        *paused = pausedMinutes;
        // Halves away from zero: 5 minutes already pay a coin.
        s.coinsEarnedGross = static_cast<int>(std::lround(minutes / 10.0));
        s.coinsDeducted = static_cast<int>(pausedMinutes) / 7;
    }
    s.hmBonusCoinsEarned = HMBonusFor(s.coinsEarnedGross);
    s.coinsEarned = std::clamp(s.coinsEarnedGross - s.coinsDeducted, 0, 100);
    vt::log::Info("Normal coins earned : " + std::to_string(s.coinsEarned));
    vt::log::Info("HM bonus coins earned: " + std::to_string(s.hmBonusCoinsEarned));
}

void ScriptCoins::ShowAccumulationPageUIAndUpdateDoubleRedeemedCoins() {
    Script& s = self();
    vt::Guarded("Show Accumulation Page UI And Update Double Redeemed Coins", [&] {
        vt::Node& page = s.Find("Study Accm UI");
        page.SetActive(true);
        int redeemed = Script::state->doubleCoinRedeemedCoins;
        vt::SetNodeText(page.Require("RedeemedCounter"), std::to_string(redeemed) + "/10");
        vt::Node& ads = page.Require("AdContainer");
        ads.Require("AdRedeemed").SetActive(false);
        bool unavailable = redeemed >= 10 || s.coinsEarned <= 0;
        ads.Require("AdAvailable").SetActive(!unavailable);
        ads.Require("AdNotAvailable").SetActive(unavailable);
    });
    s.StartAndroidRequestStoreReview();
}

void ScriptCoins::UpdateAccmPageNumbers() {
    Script& s = self();
    vt::Guarded("Update Accm Page Numbers", [&] {
        const std::string& mode = Script::state->selectedTimerMode;
        long studied = 0, paused = 0;
        if (mode == Script::COUNTDOWN) {
            studied = static_cast<long>(s.countdown_studiedtime),
            paused = static_cast<long>(s.countdown_pausedtime);
        } else if (mode == Script::STOPWATCH) {
            studied = static_cast<long>(s.stopwatch_studiedtime),
            paused = static_cast<long>(s.stopwatch_pausedtime);
        }
        vt::Node& page = s.Find("Study Accm UI");
        auto set = [&](const char* name, long v) { vt::SetNodeText(page.Require(name), std::to_string(v)); };
        set("studyAccm", studied);
        set("breakAccm", paused);
        set("coinAccmNoBrk", s.coinsEarnedGross);
        set("coinAccmBrkDeduct", s.coinsDeducted);
        set("coinAccmTotal", s.coinsEarned);
    });
}

void ScriptCoins::WatchDoubleCoinButton() {
    Script& s = self();
    s.adRewardType = "doubleCoin";
    auto* ads = vt::Platform::Current().ads;
    if (Script::state->doubleCoinRedeemedCoins > 9) return;
    if (ads && ads->IsLoaded()) {
        vt::log::Info("Showing rewarded ad");
        ads->Show();
    } else {
        s.RequestRewardedAd();
    }
}

void ScriptCoins::DoubleCoinGrant() {
    Script& s = self();
    AccmPageHideAllAdContainers();
    vt::Guarded("Double Coin Grant", [&] { s.Find("Study Accm UI/AdContainer/AdRedeemed").SetActive(true); });
    State& st = *Script::state;
    int grant =
        st.doubleCoinRedeemedCoins + s.coinsEarned > 10 ? 10 - st.doubleCoinRedeemedCoins : s.coinsEarned;
    ShopManagerScript::CreateFakeCoinAnimation(grant);
    ShopManagerScript::AddCoins(grant);
    st.doubleCoinRedeemedCoins = std::clamp(st.doubleCoinRedeemedCoins + grant, 0, 10);
    StartPlayCoinAudio(true);
    vt::log::Info("Ad successfully watched for double coins, reward user now");
    ShopManagerScript::UpdateAllCurrencyText();
    Script::Save("Saving decremented uses or doubleCoinRedeemedCoins");
}

void ScriptCoins::AccmPageHomeButton() {
    Script& s = self();
    vt::Guarded("Accm Page Home Button", [&] {
        s.Find("Study Accm UI").SetActive(false);
        s.Find("Study UI").SetActive(false);
    });
    s.LockCertainMenuUIWhileStudying(false);
}

void ScriptCoins::AccmPageHideAllAdContainers() {
    vt::Guarded("Accm Page Hide All Ad Containers", [&] {
        vt::Node& ads = self().Find("Study Accm UI/AdContainer");
        for (std::size_t i = 0; i < ads.ChildCount(); ++i) ads.Child(i)->SetActive(false);
    });
}

vt::Task ScriptCoins::PlayCoinAudio(bool forcePlay) {
    co_await vt::NextFrame();
    Script& s = self();
    if (!forcePlay && s.coinsEarned <= 0) co_return;
    if (vt::Node* coin = s.UI().Find("Menu UI/MenuCoinImage"))
        if (auto* audio = coin->GetComponent<vt::AudioSource>()) audio->Play();
}

void ScriptCoins::StartPlayCoinAudio(bool forcePlay) {
    Script& s = self();
    if (vt::World* w = s.GetWorld()) w->GetCoroutines().Start(PlayCoinAudio(forcePlay), &s.GetNode());
}

void ScriptCoins::PlayHMBonusCoinAudio() {
    Script& s = self();
    if (s.hmBonusCoinsEarned <= 0 || !HappyMeter::PaysBonus()) return;
    if (vt::Node* meter = s.UI().Find("Menu UI/HappyMeterUI"))
        if (auto* audio = meter->GetComponent<vt::AudioSource>()) audio->PlayDelayed(1.2f);
}

}  // namespace vantorel
