// The study screens as the timer shows them: settings, mode picker, texts, the locked menu.
#include <cmath>
#include <cstdio>

#include "core/ControlBinder.h"
#include "platform/Platform.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Guarded.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/random/Random.h"
#include "session/ScriptBackground.h"
#include "session/ScriptCoins.h"
#include "session/ScriptRecording.h"
#include "session/ScriptTimer.h"
#include "session/SessionHost.h"

namespace vantorel {
namespace {

void SetText(const AppSession& session, const char* path, const std::string& value) {
    if (vt::Node* ui = session.FindUI())
        if (vt::Node* n = ui->Find(path)) vt::SetNodeText(*n, value);
}

// Controls stay visible while their behaviour is switched off (the carrot during a session).
void SetBehavioursEnabled(vt::Node& n, bool enabled) {
    for (auto& c : n.Components())
        if (!dynamic_cast<vt::Image*>(c.get()) && !dynamic_cast<vt::Text*>(c.get())) c->SetEnabled(enabled);
}

}  // namespace

// Works on whole seconds: 59.9 gives "00:59" and 1500 gives "25:00". Minutes are padded to two
// digits but not limited to them, so the stopwatch cap of 18000 shows as "300:00".
void ScriptTimer::FormatTimerText(float seconds, std::string& out) {
    // A countdown's last frame can overshoot below zero; it shows as zero.
    long whole = seconds > 0 ? static_cast<long>(seconds) : 0;
    char buffer[32];
    if (whole >= 60) {
        std::snprintf(buffer, sizeof buffer, "%02ld:%02ld", whole / 60, whole % 60);
    } else {
        std::snprintf(buffer, sizeof buffer, "00:%02ld", whole);
    }
    out.assign(buffer);
}

void ScriptTimer::UpdateTimerUI() {
    const std::string& mode = state().selectedTimerMode;
    if (timerStarted) {
        float v = 0;
        if (isPaused) {
            // Shows the paused time of the whole session, so a second pause counts on from the
            // first. Break keeps no paused time and falls to 0.
            v = mode == COUNTDOWN ? countdown_pausedtime : mode == STOPWATCH ? stopwatch_pausedtime : 0;
        } else {
            v = mode == COUNTDOWN   ? countdown_studytimeleft
                : mode == STOPWATCH ? stopwatch_studiedtime
                                    : break_breaktimeleft;
        }
        FormatTimerText(v, timerText_);
        // Both screens get the same text, so opening or closing the pause page needs no refresh of
        // its own.
        SetText(session_, "Study UI/studyTimerText", timerText_);
        SetText(session_, "Break UI/breakTimeText", timerText_);
    } else {
        SetText(session_, "Study Settings UI/studySettingsTimerText",
                mode == STOPWATCH ? "00:00" : std::to_string(timerSliderPicked) + " mins");
    }
}

// Rounds down to a multiple of 5: 47 leaves a remainder of 2, and 47 / 5 in whole numbers is 9,
// giving 45. An exact 45 is kept, and values from 0 to below 5 give 0. StartStudyButton later
// turns the result into seconds.
void ScriptTimer::SliderTextUpdate(float num) {
    int picked = std::fmod(num, 5.f) != 0 ? static_cast<int>(std::floor(num)) / 5 * 5 : static_cast<int>(num);
    timerSliderPicked = picked;
    SetText(session_, "Study Settings UI/studySettingsTimerText", std::to_string(picked) + " mins");
}

// Countdown and break remember their lengths under separate keys, with 30 and 15 minutes until
// StartStudyButton has stored one. The stopwatch has no length, so timerSliderPicked and the
// slider stay as they were.
void ScriptTimer::SetDefaultTimerSliderValues() {
    auto& prefs = *vt::Platform::Current().prefs;
    const std::string& mode = state().selectedTimerMode;
    int value;
    if (mode == BREAK) {
        value = prefs.GetInt("lastBreakSliderValue", 15);
    } else if (mode == COUNTDOWN) {
        value = prefs.GetInt("lastTimerSliderValue", 30);
    } else {
        return;
    }
    timerSliderPicked = value;
    // The handle moves without a change event, so SliderTextUpdate does not run. That is why
    // timerSliderPicked is set by hand above, and why StudyButton calls UpdateTimerUI afterwards
    // to redraw the text.
    vt::Guarded("Set Default Timer Slider Values", [&] {
        Find("Study Settings UI/timerSlider")
            .GetComponent<vt::Slider>()
            ->SetValueWithoutNotify(static_cast<float>(value));
    });
}

void ScriptTimer::ToggleStudySettingsUI(bool flag) {
    vt::Guarded("Toggle Study Settings UI", [&] {
        vt::Node& settings = Find("Study Settings UI");
        settings.SetActive(flag);
        std::string& mode = state().selectedTimerMode;
        // After this the mode is one of the three, which the branches in StartStudyButton and
        // TickCounters rely on: a session with an unknown mode would match none of them and never
        // count or end.
        if (mode != COUNTDOWN && mode != STOPWATCH && mode != BREAK) {
            mode = COUNTDOWN;
            Save("Saving selectedTimerMode to Countdown because it has unknown value");
        }
        vt::Node& timer = settings.Require("TimerSettings");
        // Stopwatch hides the slider, and its buttons sit higher; break hides statColorButton, and
        // its start button moves to x 0.
        float y = mode == STOPWATCH ? 309.9f : 237.f;
        settings.Require("startButton").SetLocalPosition({mode == BREAK ? 0.f : 39.4f, y, 0});
        timer.Require("statColorButton").SetLocalPosition({-110.f, y, 0});
        settings.Require("timerSlider").SetActive(flag && mode != STOPWATCH);
        vt::Node& labels = timer.Require("TimerModeButton/DisplayText");
        labels.Require("CountdownText").SetActive(mode == COUNTDOWN);
        labels.Require("StopwatchText").SetActive(mode == STOPWATCH);
        labels.Require("BreakText").SetActive(mode == BREAK);
        timer.Require("TimerModeButton").SetActive(flag);
        timer.Require("statColorButton").SetActive(flag && mode != BREAK);
        Find("Menu UI/BunnyName").SetActive(!flag && state().bunnyNameToggle);
        // Break is left out, so StudyAgain can return to the last study mode after a break.
        if (mode != BREAK) vt::Platform::Current().prefs->SetString("timermodeLastPickedThatsNotBreak", mode);
    });
}

void ScriptTimer::StudyButton() {
    SetDefaultTimerSliderValues();
    ToggleMenuUI(false);
    ToggleStudySettingsUI(true);
    UpdateTimerUI();
    recording_.UpdateTagFill();
    background_.NotificationVolumeReminderShow();
}

void ScriptTimer::StudyBackButton() {
    ToggleMenuUI(true);
    ToggleStudySettingsUI(false);
}

void ScriptTimer::ToggleTimerMode(bool flag) {
    vt::Guarded("Toggle Timer Mode", [&] {
        vt::Node& settings = Find("Study Settings UI");
        settings.Require("TimerSettings").SetActive(!flag);
        settings.Require("TimerModePrompt").SetActive(flag);
    });
}

void ScriptTimer::TimerModeButton() {
    ToggleTimerMode(true);
    vt::Guarded("Timer Mode Button", [&] {
        vt::Node& radios = Find("Study Settings UI/TimerModePrompt/RadioButtons");
        // The radio buttons are found by mode string, so their nodes must be named exactly like
        // the constants, such as "Break (no coins)". TimerModeOk stores the ticked node's name as
        // the mode, so a renamed node breaks both directions.
        if (vt::Node* t = radios.FindChild(state().selectedTimerMode))
            t->GetComponent<vt::Toggle>()->SetIsOn(true);
    });
}

void ScriptTimer::TimerModeOk() {
    vt::Guarded("Timer Mode Ok", [&] {
        auto* group = Find("Study Settings UI/TimerModePrompt/RadioButtons").GetComponent<vt::ToggleGroup>();
        // With nothing ticked (an unknown stored mode) the mode stays as it is.
        if (vt::Toggle* on = group->FirstActiveToggle()) {
            state().selectedTimerMode = on->GetNode().Name();
            Save("Saving selected timer mode to : " + state().selectedTimerMode);
        }
    });
    UpdateTimerUI();
    ToggleTimerMode(false);
    ToggleStudySettingsUI(true);
    SetDefaultTimerSliderValues();
}

void ScriptTimer::ToggleMenuUI(bool flag) {
    vt::Guarded("Toggle Menu UI", [&] { Find("Menu UI").SetActive(flag); });
}

void ScriptTimer::ToggleStudyUI(bool flag) {
    vt::Guarded("Toggle Study UI", [&] { Find("Study UI").SetActive(flag); });
}

// With true, eight buttons are hidden and the four placed below move into one column; with false,
// the idle layout returns. The start and each end of a session have to call it as a pair, or the
// menu keeps the wrong shape.
void ScriptTimer::LockCertainMenuUIWhileStudying(bool flag) {
    vt::Guarded("Lock Certain Menu UI While Studying", [&] {
        vt::Node& content = Find("Menu UI/Hamburger/Content");
        for (const char* name :
             {"studyButton", "shopButton", "statsButton", "freeRewardButtonOnMainPage", "settingsButton",
              "accountButton", "ANNOUNCEMENTBUTTON", "dailycheckinButton"})
            content.Require(name).SetActive(!flag);
        struct Place {
            const char* name;
            vt::Vec3 studying, idle;
        };
        // Local positions inside the list: while studying all four share x 0 and differ in height,
        // otherwise they go back to their places among the other buttons.
        static const Place places[] = {
            {"todoButton", {0, -55.2f, 0}, {-210, -155, 0}},
            {"FlashcardButton", {0, -155, 0}, {-105, -155, 0}},
            {"musicButton", {0, -252, 0}, {0, -155, 0}},
            {"shareButton", {0, -349, 0}, {-105, -446, 0}},
        };
        for (const Place& p : places) content.Require(p.name).SetLocalPosition(flag ? p.studying : p.idle);
        // The list's backdrop follows what it holds: a narrow column while studying.
        if (vt::Node* bg = content.FindChild("Background")) {
            bg->SetLocalPosition(flag ? vt::Vec3{0, -202, 0} : vt::Vec3{-105, -300, 0});
            bg->SetSize(flag ? vt::Vec2{120, 410} : vt::Vec2{340, 420});
        }
        SetBehavioursEnabled(Find("Menu UI/HappyMeterUI/DraggableCarrot"), !flag);
    });
}

void ScriptTimer::ToggleBreakIsOverPage(bool flag) {
    vt::Guarded("Toggle Break Is Over Page", [&] {
        vt::Node& page = Find("BreakIsOver UI");
        page.SetActive(flag);
        if (!flag) return;
        vt::Node& buns = page.Require("BreakBuns");
        // Closing returns before this, so the bunny of the last visit may still be on; all are
        // hidden before one is picked by its number.
        for (std::size_t i = 0; i < buns.ChildCount(); ++i) buns.Child(i)->SetActive(false);
        buns.Require(std::to_string(vt::Platform::Current().random->RangeInt(0, 4))).SetActive(true);
    });
}

namespace {
void TickRadio(const AppSession& session, const std::string& name) {
    vt::Guarded("Tick Timer Mode", [&] {
        vt::Node& radios = session.Find("Study Settings UI/TimerModePrompt/RadioButtons");
        radios.Require(name).GetComponent<vt::Toggle>()->SetIsOn(true);
    });
}
}  // namespace

// Replays the taps a user would make, from opening the settings to the start button, so a session
// started here goes through the same mode check, saves and layout.
void ScriptTimer::StartFromResultPage(const std::string& mode) {
    // The mode of the session that just ended tells which result page is open, so this has to come
    // before TimerModeOk stores the new one.
    if (state().selectedTimerMode == BREAK) {
        ToggleBreakIsOverPage(false);
    } else {
        coins_.AccmPageHomeButton();
    }
    StudyButton();
    TimerModeButton();
    // Follows TimerModeButton, which ticks the old mode, so that the new one is ticked when
    // TimerModeOk reads the group. TimerModeOk then loads the length saved for it: a break with
    // none saved starts at 15 minutes, 900 seconds.
    TickRadio(session_, mode);
    TimerModeOk();
    StartStudyButton();
    host_.ToggleHamburgerMenu();
}

// After a break this goes back to the mode studied before it, or to Countdown when none has been
// stored.
void ScriptTimer::StudyAgain() {
    StartFromResultPage(
        vt::Platform::Current().prefs->GetString("timermodeLastPickedThatsNotBreak", COUNTDOWN));
}

void ScriptTimer::TakeBreakImmediately() {
    StartFromResultPage(BREAK);
}

// The handlers capture this, so the timer must still exist whenever a bound control fires. Paths
// are node names joined by slashes and have to match the scene.
void ScriptTimer::BindControls(ControlBinder& bind) {
    bind.Click("Study Settings UI/StudyBackButton", [this] { StudyBackButton(); });
    bind.Click("Study Settings UI/TimerSettings/TimerModeButton", [this] { TimerModeButton(); });
    bind.Click("Study Settings UI/TimerModePrompt/TimerModeOk", [this] { TimerModeOk(); });
    bind.Click("Study Settings UI/startButton", [this] { StartStudyButton(); });
    bind.Slider("Study Settings UI/timerSlider", [this](float v) { SliderTextUpdate(v); });
    bind.Click("Study UI/pauseStudyButton", [this] { PauseButton(); });
    bind.Click("Study UI/stopStudyingButton", [this] { StopStudyingButton(); });
    bind.Click("Break UI/PlayResumeButton", [this] { PlayResumeButton(); });
    bind.Click("Break UI/StopStudyingButton", [this] { StopStudyingButton(); });
    bind.Click("Stop Studying UI/Panel/StopStudyYes", [this] { StopStudyYes(); });
    bind.Click("Stop Studying UI/Panel/StopStudyNo", [this] { StopStudyNo(); });
    bind.Click("BreakIsOver UI/StudyAgain", [this] { StudyAgain(); });
    bind.Click("BreakIsOver UI/TakeBreakImmediately", [this] { TakeBreakImmediately(); });
    // The whole last part, brackets included, is the node's name and not a call.
    bind.Click("BreakIsOver UI/ToggleBreakIsOverPage(false)", [this] { ToggleBreakIsOverPage(false); });
    bind.Click("Study Accm UI/StudyAgain", [this] { StudyAgain(); });
    bind.Click("Study Accm UI/TakeBreakImmediately", [this] { TakeBreakImmediately(); });
    bind.Click("Study Accm UI/AccmPageHomeButton", [this] { coins_.AccmPageHomeButton(); });
    bind.Click("Study Accm UI/AdContainer/AdAvailable/WatchDoubleCoinButton",
               [this] { coins_.WatchDoubleCoinButton(); });
    bind.Toggle(
        "Study Settings "
        "UI/NotificationVolumeReminder/Android/NotificationVolumeReminderShowDontShowMeAgainToggle",
        [this](bool v) { background_.NotificationVolumeReminderShowDontShowMeAgainToggle(v); });
}

}  // namespace vantorel
