/*
 * Runs a study session or break from the start button to its payout or end page. StartStudyButton
 * resets the counters, sets the length and only then raises timerStarted; PerFrameTick advances
 * the counters of the selected mode while that flag is set. Countdown and stopwatch finish in
 * FinishStudySession, which pays coins and records stats, while a break ends in EndOfBreak with
 * neither. Pausing and resuming leave timerStarted set and switch isPaused, cancelling and
 * rescheduling notifications to match. The tick also drives the bunny's blinking, studying and
 * exercising pictures.
 */
#include "session/ScriptTimer.h"

#include "bunny/HappyMeter.h"
#include "bunny/ScriptBunny.h"
#include "platform/Platform.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/random/Random.h"
#include "platform/services/RewardedAds.h"
#include "session/ScriptBackground.h"
#include "session/ScriptCoins.h"
#include "session/ScriptRecording.h"
#include "session/SessionHost.h"
#include "store/ShopManagerScript.h"

namespace vantorel {

namespace {
bool Crashed() {
    return vt::Platform::Current().prefs->GetString("crashed", "no") == "yes";
}
float RandomRange(float a, float b) {
    return vt::Platform::Current().random->Range(a, b);
}
}  // namespace

// Runs before a session and again after it. The countdown's tally starts at 20 seconds, as in the
// header, so it stays 20 ahead of the time ticked. coinsEarned and hmBonusCoinsEarned keep the
// last payout.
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
    bunny_.SetBunAppearance(session_.mostRecentEmotionalState, action);
    host_.SetAllBunAppearances("happy", action);
}

void ScriptTimer::ClearBunnyAction() {
    BunnyStudyPose("");
}

void ScriptTimer::StartStudyButton() {
    auto& platform = vt::Platform::Current();
    // A reference, not a copy: if ToggleStudySettingsUI below replaces an unknown mode with
    // Countdown, the branches here see the new value.
    const std::string& mode = state().selectedTimerMode;
    // Has to come first, since it zeroes the remaining times that the mode branches fill in below.
    ResetTimerValues();
    ToggleStudySettingsUI(false);
    ToggleMenuUI(true);
    host_.ToggleHamburgerMenu();
    LockCertainMenuUIWhileStudying(true);
    ToggleStudyUI(true);
    if (!platform.ads || !platform.ads->IsLoaded()) host_.RequestRewardedAd();
    vt::Guarded("Start Study Button", [&] {
        Find("Study UI/BreakTimerModeClarity").SetActive(mode == BREAK);
        vt::Node& pause = Find("Study UI/pauseStudyButton");
        vt::Node& stop = Find("Study UI/stopStudyingButton");
        if (mode == COUNTDOWN) {
            platform.prefs->SetInt("lastTimerSliderValue", timerSliderPicked);
            BunnyStudyPose("study1");
            // Minutes to seconds: a pick of 25 gives 1500.
            countdown_studytimeleft = static_cast<float>(timerSliderPicked) * 60.f;
            Find("BunnyAnimationTapArea").SetActive(false);
            pause.SetActive(true);
            stop.SetLocalPosition({60, 291, 0});
        } else if (mode == STOPWATCH) {
            BunnyStudyPose("study1");
            Find("BunnyAnimationTapArea").SetActive(false);
            pause.SetActive(true);
            stop.SetLocalPosition({60, 291, 0});
        } else if (mode == BREAK) {
            platform.prefs->SetInt("lastBreakSliderValue", timerSliderPicked);
            break_breaktimeleft = static_cast<float>(timerSliderPicked) * 60.f;
            // A break cannot be paused: TickCounters ignores isPaused for it, so the button is
            // hidden and stop moves to x 0.
            pause.SetActive(false);
            stop.SetLocalPosition({0, 291, 0});
        }
    });
    // With the crash flag stored, the session still runs and pays, but no notification is
    // scheduled here and recording is not prepared.
    if (!Crashed()) {
        if (mode == COUNTDOWN) {
            background_.ScheduleMobileNotification(countdown_studytimeleft, "Great Work!",
                                                   "Study session is done. Collect your coins!");
        } else if (mode == STOPWATCH) {
            // Delays are in seconds: 7200 is 2 h, 14400 is 4 h, and the cap of 18000 is 5 h, where
            // TickCounters ends the session itself.
            background_.ScheduleMobileNotification(7200, "Reminder!", "You are still in Stopwatch Mode. 2h");
            background_.ScheduleMobileNotification(14400, "Reminder!", "You are still in Stopwatch Mode. 4h");
            background_.ScheduleMobileNotification(stopwatch_studycap, "Great Work!",
                                                   "Please take a break and collect your coins!");
        } else if (mode == BREAK) {
            background_.ScheduleMobileNotification(break_breaktimeleft, "A well deserved break!",
                                                   "Break session is over!");
        }
        if (mode == COUNTDOWN || mode == STOPWATCH) recording_.PrepRecordingStats();
    }
    // Raised once the remaining time is set: a countdown ticking with the 0 left by the reset
    // would end at once.
    timerStarted = true;
}

void ScriptTimer::PauseButton() {
    exerciseAnimationPlay = false;
    isPaused = true;
    vt::Guarded("Pause Button", [&] {
        vt::Node& breakUi = Find("Break UI");
        breakUi.SetActive(true);
        int poster = vt::Platform::Current().random->RangeInt(1, 18);
        breakUi.Require("BreakPosters/BreakPoster (" + std::to_string(poster) + ")").SetActive(true);
        int bun = vt::Platform::Current().random->RangeInt(1, 6);
        breakUi.Require("BreakBuns/breakbun (" + std::to_string(bun) + ")").SetActive(true);
        // Pictures 3 and 4 form one moving pair, so TickExercise runs just when either of them was
        // picked.
        exerciseAnimationPlay = bun == 3 || bun == 4;
    });
    // The planned end no longer holds once the clock stops; PlayResumeButton schedules a new one
    // from what is left.
    background_.CancelAllScheduledNotifications();
    recording_.RecordStats();
}

void ScriptTimer::PlayResumeButton() {
    exerciseAnimationPlay = false;
    isPaused = false;
    vt::Guarded("Play Resume Button", [&] {
        vt::Node& breakUi = Find("Break UI");
        // The pick made by PauseButton is not remembered, so all 18 posters and all 6 bunnies are
        // hidden.
        for (int i = 1; i <= 18; ++i)
            breakUi.Require("BreakPosters/BreakPoster (" + std::to_string(i) + ")").SetActive(false);
        for (int i = 1; i <= 6; ++i)
            breakUi.Require("BreakBuns/breakbun (" + std::to_string(i) + ")").SetActive(false);
        breakUi.SetActive(false);
    });
    const std::string& mode = state().selectedTimerMode;
    if (mode == COUNTDOWN) {
        background_.ScheduleMobileNotification(countdown_studytimeleft, "Great Work!",
                                               "Study session is done. Collect your coins!");
    } else if (mode == STOPWATCH) {
        // Time already studied comes off the cap: after 3600 of 18000 seconds, 14400 remain.
        background_.ScheduleMobileNotification(stopwatch_studycap - stopwatch_studiedtime, "Great Work!",
                                               "Please take a break and collect your coins!");
    }
    recording_.PrepRecordingStats();
}

void ScriptTimer::StopStudyingButton() {
    vt::Guarded("Stop Studying Button", [&] { Find("Stop Studying UI").SetActive(true); });
}

void ScriptTimer::StopStudyNo() {
    vt::Guarded("Stop Study No", [&] { Find("Stop Studying UI").SetActive(false); });
}

void ScriptTimer::StopStudyYes() {
    background_.CancelAllScheduledNotifications();
    vt::Guarded("Stop Study Yes", [&] {
        Find("Stop Studying UI").SetActive(false);
        Find("BunnyAnimationTapArea").SetActive(true);
    });
    // A running countdown or break then ends on the next tick through its own end.
    countdown_studytimeleft = 0.00001f;
    break_breaktimeleft = 0.00001f;
    // A stopwatch has no time left to run out, so it finishes here at once: 5400 seconds are
    // passed on as 90 minutes.
    if (state().selectedTimerMode != STOPWATCH) return;
    FinishStudySession(stopwatch_studiedtime / 60.f);
}

void ScriptTimer::FinishStudySession(float minutesStudied) {
    HappyMeter::FinishedStudying(minutesStudied);
    coins_.CoinsEarnedCalculate();
    ShopManagerScript::UpdateFakeCoinCounter();
    ShopManagerScript::CreateFakeCoinAnimation(coinsEarned);
    ShopManagerScript::CreateFakeHMCoinAnimation(hmBonusCoinsEarned);
    ShopManagerScript::AddCoins(coinsEarned);
    ShopManagerScript::AddHMCoins(hmBonusCoinsEarned);
    ShopManagerScript::UpdateAllCurrencyText();
    ToggleStudyUI(false);
    LockCertainMenuUIWhileStudying(false);
    ClearBunnyAction();
    vt::Guarded("Show Bunny Tap Area", [&] { Find("BunnyAnimationTapArea").SetActive(true); });
    recording_.RecordStats();
    coins_.ShowAccumulationPageUIAndUpdateDoubleRedeemedCoins();
    coins_.UpdateAccmPageNumbers();
    // Comes after the stats and the accumulation page, so both run while the counters still hold
    // this session. It also clears timerStarted, which stops a second payout on the next tick.
    ResetTimerValues();
    coins_.StartPlayCoinAudio(false);
    coins_.PlayHMBonusCoinAudio();
}

// Hands on the time studied, not the length picked: a countdown stopped early with a tally of 620
// seconds gives about 10.3 minutes.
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
    const std::string& mode = state().selectedTimerMode;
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
        // The frame that crosses the cap ends the session in the same tick, for example 17999.99 +
        // 0.02. StopStudyYes leads to the reset, so this fires once.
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
        vt::Node& buns = Find("Break UI/BreakBuns");
        vt::Node& bb3 = buns.Require("breakbun (3)");
        vt::Node& bb4 = buns.Require("breakbun (4)");
        // PauseButton shows just one of the two, so flipping both keeps one visible at a time.
        bb3.SetActive(!bb3.ActiveSelf());
        bb4.SetActive(!bb4.ActiveSelf());
    });
    exerciseBunCounter = 0;
}

// Two timers take turns: timeToBlink runs while the eyes are open, then rests at 0 while
// timeToStopBlinking runs. Both freeze during a session, while crying and while munching.
void ScriptTimer::TickBlinking(float dt) {
    const std::string& emotion = session_.mostRecentEmotionalState;
    const std::string& action = session_.mostRecentBunAction;
    if (timerStarted || isPaused || emotion == "crying" || action == "munch1" || action == "munch2") return;
    if (timeToBlink > 0) {
        timeToBlink -= dt;
        if (timeToBlink <= 0) {
            BunnyStudyPose("blink");
            // Exactly 0 marks the eyes as closed. A small negative remainder would match neither
            // test, and blinking would stop for good.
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

// isPaused is not checked, so the poses go on changing during a pause.
void ScriptTimer::TickStudyPose(float dt) {
    const std::string& mode = state().selectedTimerMode;
    if (!timerStarted || (mode != COUNTDOWN && mode != STOPWATCH)) return;
    if (stdyAnimIntrvl > 0) stdyAnimIntrvl -= dt;
    if (stdyAnimIntrvl >= 0) return;
    const std::string& action = session_.mostRecentBunAction;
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
        // When TickCounters has just ended the session, timerStarted is already false and this
        // writes the settings text instead.
        UpdateTimerUI();
    }
    if (platform.world && platform.world->GetInput().KeyPressedThisFrame(vt::Key::Back))
        platform.app.MoveTaskToBack();
    // At rest the counter sits exactly on the limit with demoMusicRunning false, and neither
    // branch runs. A preview counts up to the limit; the next frame pins it there and clears the
    // flag, so the buttons reset once per preview.
    float& demoMusicCounter = session_.demoMusicCounter;
    if (demoMusicCounter < AppSession::demoMusicTimeLimit) {
        demoMusicCounter += dt;
    } else if (demoMusicCounter > AppSession::demoMusicTimeLimit || session_.demoMusicRunning) {
        // A preview whose frames add up to exactly the limit ends too, not only one that went past it.
        demoMusicCounter = AppSession::demoMusicTimeLimit;
        session_.demoMusicRunning = false;
        host_.ResetMusicPlayButtons();
    }
    TickExercise(dt);
    TickBlinking(dt);
    TickStudyPose(dt);
}

}  // namespace vantorel
