#include "core/ScriptStartup.h"

#include "bunny/HappyMeter.h"
#include "core/Script.h"
#include "online/HostedServices.h"
#include "online/MultiplayerScript.h"
#include "platform/Platform.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Guarded.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/random/Random.h"
#include "platform/time/Clock.h"
#include "platform/time/Ticks.h"
#include "store/ShopManagerScript.h"

namespace vantorel {

Script& ScriptStartup::self() {
    return static_cast<Script&>(*this);
}

void ScriptStartup::RunStartupSequence() {
    Script& s = self();
    auto& platform = vt::Platform::Current();
    vt::PreferenceStore& prefs = *platform.prefs;

    HostedServices::CheckReadinessAsync(nullptr);                        // 1
    s.LoadState();                                                       // 2
    SetFPS();                                                            // 3
    if (vt::Node* shop = s.GetNode().Root()->FindChild("Shop Manager"))  // 4
        shopManager_ = shop->GetComponent<ShopManagerScript>();
    platform.app.screenNeverSleeps = true;  // 5
    State& st = *Script::state;
    if (!st.bunnyName) {  // 6
        vt::Guarded("Bunny Name Prompt", [&] { s.Find("BunnyNamePromptUI").SetActive(true); });
        st.bunnyName = "";
    }
    s.UpdateBunnyNameText();  // 7
    s.AutomaticallyShowOrHideBunnyNameText();
    if (!st.hmTutorialCompleted)  // 8
        vt::Guarded("Happy Meter Prompt", [&] { s.Find("HappyMeterPromptUI").SetActive(true); });
    DefaultValues();                // 9
    if (!st.isTutorialCompleted) {  // 10
        st.isTutorialCompleted = true;
        vt::Guarded("Tutorial", [&] { s.Find("Tutorial").SetActive(true); });
    }
    if (st.announcementCounter != ANNOUNCEMENT_COUNTER) {  // 11
        st.announcementCounter = ANNOUNCEMENT_COUNTER;
        vt::Guarded("Announcement", [&] { s.Find("Announcement").SetActive(true); });
    }
    if (!prefs.HasKey("2023MochletPromo")) {  // 12
        prefs.SetInt("2023MochletPromo", 1);
        s.MochletPromoToggle();
    }
    if (!prefs.HasKey("askLanguage")) {  // 13
        prefs.SetInt("askLanguage", 1);
        s.LanguageSelectionToggle();
    }
    AdjustBelowNotch();           // 14
    s.AndroidNotificationInit();  // 15
    s.CrashRecovery();            // 16
    NextDayCheck();               // 17
    HappyMeter::UpdateHMBar(0);   // 18
    HappyMeter::ShowHappyMeterBasedOffPref();
    HappyMeter::DeductIfNextDay();
    s.MoveBunnyOrientation();  // 19
    s.UpdateStudyBookPosition();
    if (st.languageIndex != 0) s.LoadLanguage(st.languageIndex);  // 20
    MultiplayerScript::DisplayBunnyFriends();                     // 21
    s.KeepCosmicBackgroundAnimating();                            // 22
    s.UpdatePerfectAttendanceItem();                              // 23
    s.InitializeRewardedAds();                                    // 24
    s.InitAndroidInAppReview();                                   // 25
    s.UpdateVisualCueMenuIcon();                                  // 26

    if (!Script::damagedStateNotice.empty()) s.ShowDamagedStateNotice();
}

void ScriptStartup::SetFPS() {
    try {
        auto& app = vt::Platform::Current().app;
        app.vSyncCount = 0;
        app.targetFrameRate = Script::state && Script::state->powerSaverToggle ? 15 : 60;
    } catch (...) {
        // The frame rate is a nicety: a failure to set it changes nothing else.
    }
}

void ScriptStartup::PowerSaveToggle(bool powersave) {
    Script::state->powerSaverToggle = powersave;
    Script::Save(std::string("Saving powersave toggle: ") + (powersave ? "True" : "False"));
    SetFPS();
}

void ScriptStartup::NextDayCheck() {
    auto& platform = vt::Platform::Current();
    State& st = *Script::state;
    auto savedTicks = vt::ParseTicksText(st.nextDaySavedDateTime);
    if (!savedTicks) return;
    vt::DateTime saved = vt::DateTime::FromTicks(*savedTicks);
    vt::DateTime now = platform.clock->Now();
    if (saved.day == now.day && saved.month == now.month && saved.year == now.year) return;
    vt::log::Info("24 hour reset: Daily coin, carrot, doublecoin counter");
    st.nextDaySavedDateTime = vt::TicksToText(now.Ticks());
    st.dailyLuckRewardUsesLeft = 5;
    st.doubleCoinRedeemedCoins = 0;
}

void ScriptStartup::DefaultValues() {
    Script& s = self();
    try {
        auto& platform = vt::Platform::Current();
        s.bunnyColorState = "";
        s.timerSliderPicked = platform.prefs->GetInt("lastTimerSliderValue", 30);
        if (vt::Node* settings = s.UI().Find("Study Settings UI"))
            if (vt::Node* slider = settings->Find("timerSlider"))
                if (auto* sl = slider->GetComponent<vt::Slider>())
                    sl->SetValue(static_cast<float>(s.timerSliderPicked));
        s.SetBunAppearance(Script::mostRecentEmotionalState, "");
        s.timeToBlink = 2;
        s.timeToStopBlinking = 0.2f;
        s.stdyAnimIntrvl = platform.random->Range(3, 7);
        s.exerciseBunCounter = 0;
        s.exerciseBunInterval = 0.5f;
        s.exerciseAnimationPlay = false;
        ShopManagerScript::UpdateAllCurrencyText();
        s.DisplayOwnedItems();
        s.FreezeRoomLogicToggle(Script::state->freezeDraggables);
    } catch (...) {
        // An error ends the filling silently; start-up goes on with the next step.
    }
}

void ScriptStartup::AdjustBelowNotch() {
    Script& s = self();
    try {
        vt::Node& canvas = s.GetNode().Root()->Require("Canvas");
        float h = canvas.Size().y;
        vt::Node& menu = s.Find("Menu UI");
        menu.SetSize(750, h);
        auto down = [](vt::Node& n) {
            vt::Vec3 p = n.LocalPosition();
            n.SetLocalPosition({p.x, p.y - 71.4f, 0});
        };
        for (std::size_t i = 0; i < menu.ChildCount(); ++i) down(*menu.Child(i));
        down(s.Find("Study UI"));
    } catch (...) {
        // Layout only: the screens stay usable where they are.
    }
}

}  // namespace vantorel
