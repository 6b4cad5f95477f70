#include "session/ScriptTimer.h"

#include "bunny/HappyMeter.h"
#include "core/Script.h"
#include "online/MultiplayerScript.h"
#include "platform/Platform.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/random/Random.h"
#include "platform/services/RewardedAds.h"
#include "store/ShopManagerScript.h"
#include "tools/MusicUi.h"

namespace vantorel {

Script& ScriptTimer::self() {
    return static_cast<Script&>(*this);
}

namespace {
bool Crashed() {
    return vt::Platform::Current().prefs->GetString("crashed", "no") == "yes";
}
float RandomRange(float a, float b) {
    return vt::Platform::Current().random->Range(a, b);
}
}  // namespace

void ScriptTimer::ResetTimerValues() {
    timerStarted = false;
    isPaused = false;
    countdown_studiedtime = 20;
    countdown_pausedtime = 0;
    countdown_studytimeleft = 0;
    stopwatch_studiedtime = 0;
    stopwatch_pausedtime = 0;
    break_breaktimeleft = 0;
    coinsEarnedGross = 0;
    coinsDeducted = 0;
}

void ScriptTimer::BunnyStudyPose(const char* action) {
    self().SetBunAppearance(Script::mostRecentEmotionalState, action);
    MultiplayerScript::SetAllBunAppearances("happy", action);
}

void ScriptTimer::ClearBunnyAction() {
    BunnyStudyPose("");
}

void ScriptTimer::StartStudyButton() {
    Script& s = self();
    auto& platform = vt::Platform::Current();
    const std::string& mode = Script::state->selectedTimerMode;
    ResetTimerValues();
    ToggleStudySettingsUI(false);
    ToggleMenuUI(true);
    s.ToggleHamburgerMenu();
    LockCertainMenuUIWhileStudying(true);
    ToggleStudyUI(true);
    if (!platform.ads || !platform.ads->IsLoaded()) s.RequestRewardedAd();
    vt::Guarded("Start Study Button", [&] {
        s.Find("Study UI/BreakTimerModeClarity").SetActive(mode == BREAK);
        vt::Node& pause = s.Find("Study UI/pauseStudyButton");
        vt::Node& stop = s.Find("Study UI/stopStudyingButton");
        if (mode == COUNTDOWN) {
            platform.prefs->SetInt("lastTimerSliderValue", timerSliderPicked);
            BunnyStudyPose("study1");
            countdown_studytimeleft = static_cast<float>(timerSliderPicked) * 60.f;
            s.Find("BunnyAnimationTapArea").SetActive(false);
            pause.SetActive(true);
            stop.SetLocalPosition({60, 291, 0});
        } else if (mode == STOPWATCH) {
            BunnyStudyPose("study1");
            s.Find("BunnyAnimationTapArea").SetActive(false);
            pause.SetActive(true);
            stop.SetLocalPosition({60, 291, 0});
        } else if (mode == BREAK) {
            platform.prefs->SetInt("lastBreakSliderValue", timerSliderPicked);
            break_breaktimeleft = static_cast<float>(timerSliderPicked) * 60.f;
            pause.SetActive(false);
            stop.SetLocalPosition({0, 291, 0});
        }
    });
    if (!Crashed()) {
        if (mode == COUNTDOWN) {
            s.ScheduleMobileNotification(countdown_studytimeleft, "Great Work!",
                                         "Study session is done. Collect your coins!");
        } else if (mode == STOPWATCH) {
            s.ScheduleMobileNotification(7200, "Reminder!", "You are still in Stopwatch Mode. 2h");
            s.ScheduleMobileNotification(14400, "Reminder!", "You are still in Stopwatch Mode. 4h");
            s.ScheduleMobileNotification(stopwatch_studycap, "Great Work!",
                                         "Please take a break and collect your coins!");
        } else if (mode == BREAK) {
            s.ScheduleMobileNotification(break_breaktimeleft, "A well deserved break!",
                                         "Break session is over!");
        }
        if (mode == COUNTDOWN || mode == STOPWATCH) s.PrepRecordingStats();
    }
    timerStarted = true;
}

void ScriptTimer::PauseButton() {
    Script& s = self();
    exerciseAnimationPlay = false;
    isPaused = true;
    vt::Guarded("Pause Button", [&] {
        vt::Node& breakUi = s.Find("Break UI");
        breakUi.SetActive(true);
        int poster = vt::Platform::Current().random->RangeInt(1, 18);
        breakUi.Require("BreakPosters/BreakPoster (" + std::to_string(poster) + ")").SetActive(true);
        int bun = vt::Platform::Current().random->RangeInt(1, 6);
        breakUi.Require("BreakBuns/breakbun (" + std::to_string(bun) + ")").SetActive(true);
        exerciseAnimationPlay = bun == 3 || bun == 4;
    });
    s.CancelAllScheduledNotifications();
    s.RecordStats();
}

void ScriptTimer::PlayResumeButton() {
    Script& s = self();
    exerciseAnimationPlay = false;
    isPaused = false;
    vt::Guarded("Play Resume Button", [&] {
        vt::Node& breakUi = s.Find("Break UI");
        for (int i = 1; i <= 18; ++i)
            breakUi.Require("BreakPosters/BreakPoster (" + std::to_string(i) + ")").SetActive(false);
        for (int i = 1; i <= 6; ++i)
            breakUi.Require("BreakBuns/breakbun (" + std::to_string(i) + ")").SetActive(false);
        breakUi.SetActive(false);
    });
    const std::string& mode = Script::state->selectedTimerMode;
    if (mode == COUNTDOWN) {
        s.ScheduleMobileNotification(countdown_studytimeleft, "Great Work!",
                                     "Study session is done. Collect your coins!");
    } else if (mode == STOPWATCH) {
        s.ScheduleMobileNotification(stopwatch_studycap - stopwatch_studiedtime, "Great Work!",
                                     "Please take a break and collect your coins!");
    }
    s.PrepRecordingStats();
}

void ScriptTimer::StopStudyingButton() {
    vt::Guarded("Stop Studying Button", [&] { self().Find("Stop Studying UI").SetActive(true); });
}

void ScriptTimer::StopStudyNo() {
    vt::Guarded("Stop Study No", [&] { self().Find("Stop Studying UI").SetActive(false); });
}

void ScriptTimer::StopStudyYes() {
    Script& s = self();
    s.CancelAllScheduledNotifications();
    vt::Guarded("Stop Study Yes", [&] {
        s.Find("Stop Studying UI").SetActive(false);
        s.Find("BunnyAnimationTapArea").SetActive(true);
    });
    // A running countdown or break then ends on the next tick through its own end.
    countdown_studytimeleft = 0.00001f;
    break_breaktimeleft = 0.00001f;
    if (Script::state->selectedTimerMode != STOPWATCH) return;
    FinishStudySession(stopwatch_studiedtime / 60.f);
}

void ScriptTimer::FinishStudySession(float minutesStudied) {
    Script& s = self();
    HappyMeter::FinishedStudying(minutesStudied);
    s.CoinsEarnedCalculate();
    ShopManagerScript::UpdateFakeCoinCounter();
    ShopManagerScript::CreateFakeCoinAnimation(coinsEarned);
    ShopManagerScript::CreateFakeHMCoinAnimation(hmBonusCoinsEarned);
    ShopManagerScript::AddCoins(coinsEarned);
    ShopManagerScript::AddHMCoins(hmBonusCoinsEarned);
    vt::Platform::Current().prefs->Flush();
    ShopManagerScript::UpdateAllCurrencyText();
    ToggleStudyUI(false);
    LockCertainMenuUIWhileStudying(false);
    ClearBunnyAction();
    vt::Guarded("Show Bunny Tap Area", [&] { s.Find("BunnyAnimationTapArea").SetActive(true); });
    s.RecordStats();
    s.ShowAccumulationPageUIAndUpdateDoubleRedeemedCoins();
    s.UpdateAccmPageNumbers();
    ResetTimerValues();
    s.StartPlayCoinAudio(false);
    s.PlayHMBonusCoinAudio();
}

void ScriptTimer::EndOfCountdown() {
    FinishStudySession(countdown_studiedtime / 60.f);
}

void ScriptTimer::EndOfBreak() {
    ToggleStudyUI(false);
    LockCertainMenuUIWhileStudying(false);
    ToggleStudySettingsUI(false);
    ResetTimerValues();
    ToggleBreakIsOverPage(true);
}

void ScriptTimer::TickCounters(float dt) {
    const std::string& mode = Script::state->selectedTimerMode;
    if (mode == COUNTDOWN) {
        if (isPaused) {
            countdown_pausedtime += dt;
        } else {
            countdown_studiedtime += dt;
            countdown_studytimeleft -= dt;
        }
        if (countdown_studytimeleft <= 0) EndOfCountdown();
    } else if (mode == STOPWATCH) {
        if (isPaused) {
            stopwatch_pausedtime += dt;
        } else if (stopwatch_studiedtime <= stopwatch_studycap) {
            stopwatch_studiedtime += dt;
        }
        if (stopwatch_studiedtime > stopwatch_studycap) StopStudyYes();
    } else if (mode == BREAK) {
        break_breaktimeleft -= dt;
        if (break_breaktimeleft <= 0) EndOfBreak();
    }
}

void ScriptTimer::TickExercise(float dt) {
    if (!exerciseAnimationPlay) return;
    exerciseBunCounter += dt;
    if (exerciseBunCounter <= exerciseBunInterval) return;
    vt::Guarded("Exercise Animation", [&] {
        // The exercising bunny's two pictures are the break bunnies 3 and 4, shown in turn.
        vt::Node& buns = self().Find("Break UI/BreakBuns");
        vt::Node& bb3 = buns.Require("breakbun (3)");
        vt::Node& bb4 = buns.Require("breakbun (4)");
        bb3.SetActive(!bb3.ActiveSelf());
        bb4.SetActive(!bb4.ActiveSelf());
    });
    exerciseBunCounter = 0;
}

void ScriptTimer::TickBlinking(float dt) {
    const std::string& emotion = Script::mostRecentEmotionalState;
    const std::string& action = Script::mostRecentBunAction;
    if (timerStarted || isPaused || emotion == "crying" || action == "munch1" || action == "munch2") return;
    if (timeToBlink > 0) {
        timeToBlink -= dt;
        if (timeToBlink <= 0) {
            BunnyStudyPose("blink");
            timeToBlink = 0;
        }
    }
    if (timeToBlink == 0) {
        timeToStopBlinking -= dt;
        if (timeToStopBlinking <= 0) {
            ClearBunnyAction();
            timeToStopBlinking = RandomRange(0.1f, 0.2f);
            timeToBlink = RandomRange(3, 10);
        }
    }
}

void ScriptTimer::TickStudyPose(float dt) {
    const std::string& mode = Script::state->selectedTimerMode;
    if (!timerStarted || (mode != COUNTDOWN && mode != STOPWATCH)) return;
    if (stdyAnimIntrvl > 0) stdyAnimIntrvl -= dt;
    if (stdyAnimIntrvl >= 0) return;
    const std::string& action = Script::mostRecentBunAction;
    if (action == "study1") {
        BunnyStudyPose("study2");
    } else if (action == "study2") {
        BunnyStudyPose("study1");
    }
    stdyAnimIntrvl = RandomRange(2, 4);
}

void ScriptTimer::PerFrameTick(float dt) {
    auto& platform = vt::Platform::Current();
    if (timerStarted) {
        TickCounters(dt);
        UpdateTimerUI();
    }
    if (platform.world && platform.world->GetInput().KeyPressedThisFrame(vt::Key::Back))
        platform.app.MoveTaskToBack();
    if (demoMusicCounter < demoMusicTimeLimit) {
        demoMusicCounter += dt;
    } else if (demoMusicCounter > demoMusicTimeLimit) {
        demoMusicCounter = demoMusicTimeLimit;
        musicui::ResetPlayButtons();
    }
    TickExercise(dt);
    TickBlinking(dt);
    TickStudyPose(dt);
}

}  // namespace vantorel
