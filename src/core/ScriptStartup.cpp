/*
 * Takes the app from a freshly created scene to a usable main menu, and looks after the frame
 * rate, the daily limits and the layout. RunStartupSequence loads the saved state early, because
 * the later steps read it through state(), then opens first-run panels, fills defaults and calls
 * the other parts through the Script reference. The steps share the State, the preference store
 * and the UI tree, so moving one can change what another sees. PowerSaveToggle reuses SetFPS when
 * the setting changes.
 */
#include "core/ScriptStartup.h"

#include "bunny/HappyMeter.h"
#include "core/Script.h"
#include "engagement/DailycheckinScript.h"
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

void ScriptStartup::RunStartupSequence() {
    Script& s = script_;
    auto& platform = vt::Platform::Current();
    vt::PreferenceStore& prefs = *platform.prefs;

    HostedServices::CheckReadinessAsync(HostedServices::ServerReadiness());  // 1
    // Has to come before the first state(), which dereferences the session's pointer; SetFPS below
    // also takes the power-saver choice from the loaded state.
    session_.LoadState();                                                    // 2
    SetFPS();                                                                // 3
    // shopManager_ stays null when the scene has no such node.
    if (vt::Node* shop = s.GetNode().Root()->FindChild("Shop Manager"))      // 4
        shopManager_ = shop->GetComponent<ShopManagerScript>();
    platform.app.screenNeverSleeps = true;  // 5
    State& st = state();
    // No value means the user was never asked. The empty string stored below means asked but not
    // named, so once the state is saved the prompt does not open by itself again.
    if (!st.bunnyName) {  // 6
        vt::Guarded("Bunny Name Prompt", [&] { Find("BunnyNamePromptUI").SetActive(true); });
        st.bunnyName = "";
    }
    s.Bunny().UpdateBunnyNameText();  // 7
    s.Bunny().AutomaticallyShowOrHideBunnyNameText();
    // This flag is only read here, so the prompt returns at every start until other code sets it.
    if (!st.hmTutorialCompleted)  // 8
        vt::Guarded("Happy Meter Prompt", [&] { Find("HappyMeterPromptUI").SetActive(true); });
    DefaultValues();                // 9
    // Marked as completed when shown, not when finished: leaving the tutorial halfway does not
    // bring it back once the state is saved.
    if (!st.isTutorialCompleted) {  // 10
        st.isTutorialCompleted = true;
        vt::Guarded("Tutorial", [&] { Find("Tutorial").SetActive(true); });
    }
    // Tested for inequality, so raising the constant shows the panel once more: a state holding 68
    // opens it and becomes 69, one holding 69 skips it.
    if (st.announcementCounter != ANNOUNCEMENT_COUNTER) {  // 11
        st.announcementCounter = ANNOUNCEMENT_COUNTER;
        vt::Guarded("Announcement", [&] { Find("Announcement").SetActive(true); });
    }
    // The presence of the key is the marker, whatever its value, so the toggle runs once per
    // preference store. The language question below works the same way.
    if (!prefs.HasKey("2023MochletPromo")) {  // 12
        prefs.SetInt("2023MochletPromo", 1);
        s.Engagement().MochletPromoToggle();
    }
    if (!prefs.HasKey("askLanguage")) {  // 13
        prefs.SetInt("askLanguage", 1);
        s.Engagement().LanguageSelectionToggle();
    }
    AdjustBelowNotch();                        // 14
    s.Background().AndroidNotificationInit();  // 15
    s.CrashRecovery();                         // 16
    NextDayCheck();                            // 17
    HappyMeter::UpdateHMBar(0);                // 18
    HappyMeter::ShowHappyMeterBasedOffPref();
    HappyMeter::DeductIfNextDay();
    s.MoveBunnyOrientation();  // 19
    s.EditBunny().UpdateStudyBookPosition();
    if (st.languageIndex != 0) s.Engagement().LoadLanguage(st.languageIndex);  // 20
    MultiplayerScript::DisplayBunnyFriends();                                  // 21
    s.Bunny().KeepCosmicBackgroundAnimating();                                 // 22
    DailycheckinScript::UpdatePerfectAttendanceItem();                         // 23
    s.Rewards().InitializeRewardedAds();                                       // 24
    s.Sharing().InitAndroidInAppReview();                                      // 25
    DailycheckinScript::UpdateVisualCueMenuIcon();                             // 26

    // Comes after the other steps, so their panels are already set when the notice is activated.
    if (!session_.damagedStateNotice.empty()) s.Menu().ShowDamagedStateNotice();
}

void ScriptStartup::SetFPS() {
    // The frame rate is a nicety: a failure to set it changes nothing else.
    vt::Guarded(vt::GuardPolicy::Silent(), [&] {
        auto& app = vt::Platform::Current().app;
        app.vSyncCount = 0;
        // The null check lets this run before a state is loaded; the rate is then 60.
        app.targetFrameRate = session_.state && session_.state->powerSaverToggle ? 15 : 60;
    });
}

// The state is changed first, because SetFPS reads the flag from there and takes no argument.
void ScriptStartup::PowerSaveToggle(bool powersave) {
    state().powerSaverToggle = powersave;
    Save(std::string("Saving powersave toggle: ") + (powersave ? "True" : "False"));
    SetFPS();
}

// Compares calendar dates, not elapsed hours: a date saved at 23:50 and checked at 00:10 resets
// after twenty minutes, while 00:10 and 23:50 of the same day do not.
void ScriptStartup::NextDayCheck() {
    auto& platform = vt::Platform::Current();
    State& st = state();
    auto savedTicks = vt::ParseTicksText(st.nextDaySavedDateTime);
    if (!savedTicks) return;
    vt::DateTime saved = vt::DateTime::FromTicks(*savedTicks);
    vt::DateTime now = platform.clock->Now();
    if (saved.day == now.day && saved.month == now.month && saved.year == now.year) return;
    vt::log::Info("24 hour reset: Daily coin, carrot, doublecoin counter");
    // These three fields change in memory only; a later Save has to write them.
    st.nextDaySavedDateTime = vt::TicksToText(now.Ticks());
    st.dailyLuckRewardUsesLeft = 5;
    st.doubleCoinRedeemedCoins = 0;
}

// When a step throws, those before it stay done and those after it are skipped, so the order
// decides what survives an error.
void ScriptStartup::DefaultValues() {
    Script& s = script_;
    ScriptTimer& timer = s.Timer();
    // An error ends the filling silently; start-up goes on with the next step.
    vt::Guarded(vt::GuardPolicy::Silent(), [&] {
        auto& platform = vt::Platform::Current();
        s.Bunny().bunnyColorState = "";
        timer.timerSliderPicked = platform.prefs->GetInt("lastTimerSliderValue", 30);
        // A missing panel, node or slider component skips only the display; the timer already has
        // its value.
        if (vt::Node* settings = UI().Find("Study Settings UI"))
            if (vt::Node* slider = settings->Find("timerSlider"))
                if (auto* sl = slider->GetComponent<vt::Slider>())
                    sl->SetValue(static_cast<float>(timer.timerSliderPicked));
        s.SetBunAppearance(session_.mostRecentEmotionalState, "");
        timer.timeToBlink = 2;
        timer.timeToStopBlinking = 0.2f;
        timer.stdyAnimIntrvl = platform.random->Range(3, 7);
        timer.exerciseBunCounter = 0;
        timer.exerciseBunInterval = 0.5f;
        timer.exerciseAnimationPlay = false;
        ShopManagerScript::UpdateAllCurrencyText();
        s.DisplayOwnedItems();
        s.FreezeRoomLogicToggle(state().freezeDraggables);
    });
}

// Moves the menu's direct children, not the menu node itself, and then the study screen.
void ScriptStartup::AdjustBelowNotch() {
    // Layout only: the screens stay usable where they are.
    vt::Guarded(vt::GuardPolicy::Silent(), [&] {
        vt::Node& canvas = script_.GetNode().Root()->Require("Canvas");
        float h = canvas.Size().y;
        vt::Node& menu = Find("Menu UI");
        menu.SetSize(750, h);
        auto down = [](vt::Node& n) {
            // A child at y 300 lands at 228.6, with z set to 0. The shift is relative to the
            // current position, so a second run would move it again, to 157.2.
            vt::Vec3 p = n.LocalPosition();
            n.SetLocalPosition({p.x, p.y - 71.4f, 0});
        };
        for (std::size_t i = 0; i < menu.ChildCount(); ++i) down(*menu.Child(i));
        down(Find("Study UI"));
    });
}

}  // namespace vantorel
