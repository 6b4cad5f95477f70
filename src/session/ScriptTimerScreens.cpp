// The study screens as the timer shows them: settings, mode picker, texts, the locked menu.
#include <cmath>
#include <cstdio>

#include "core/ControlBinding.h"
#include "core/Script.h"
#include "platform/Platform.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Guarded.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/random/Random.h"
#include "session/ScriptTimer.h"

namespace vantorel {
namespace {

void SetText(Script& s, const char* path, const std::string& value) {
    if (vt::Node* n = s.UI().Find(path)) vt::SetNodeText(*n, value);
}

// Controls stay visible while their behaviour is switched off (the carrot during a session).
void SetBehavioursEnabled(vt::Node& n, bool enabled) {
    for (auto& c : n.Components())
        if (!dynamic_cast<vt::Image*>(c.get()) && !dynamic_cast<vt::Text*>(c.get())) c->SetEnabled(enabled);
}

}  // namespace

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
    Script& s = self();
    const std::string& mode = Script::state->selectedTimerMode;
    if (timerStarted) {
        float v = 0;
        if (isPaused) {
            v = mode == COUNTDOWN ? countdown_pausedtime : mode == STOPWATCH ? stopwatch_pausedtime : 0;
        } else {
            v = mode == COUNTDOWN   ? countdown_studytimeleft
                : mode == STOPWATCH ? stopwatch_studiedtime
                                    : break_breaktimeleft;
        }
        FormatTimerText(v, timerText_);
        SetText(s, "Study UI/studyTimerText", timerText_);
        SetText(s, "Break UI/breakTimeText", timerText_);
    } else {
        SetText(s, "Study Settings UI/studySettingsTimerText",
                mode == STOPWATCH ? "00:00" : std::to_string(timerSliderPicked) + " mins");
    }
}

void ScriptTimer::SliderTextUpdate(float num) {
    int picked = std::fmod(num, 5.f) != 0 ? static_cast<int>(std::floor(num)) / 5 * 5 : static_cast<int>(num);
    timerSliderPicked = picked;
    SetText(self(), "Study Settings UI/studySettingsTimerText", std::to_string(picked) + " mins");
}

void ScriptTimer::SetDefaultTimerSliderValues() {
    auto& prefs = *vt::Platform::Current().prefs;
    const std::string& mode = Script::state->selectedTimerMode;
    int value;
    if (mode == BREAK) {
        value = prefs.GetInt("lastBreakSliderValue", 15);
    } else if (mode == COUNTDOWN) {
        value = prefs.GetInt("lastTimerSliderValue", 30);
    } else {
        return;
    }
    timerSliderPicked = value;
    vt::Guarded("Set Default Timer Slider Values", [&] {
        self()
            .Find("Study Settings UI/timerSlider")
            .GetComponent<vt::Slider>()
            ->SetValueWithoutNotify(static_cast<float>(value));
    });
}

void ScriptTimer::ToggleStudySettingsUI(bool flag) {
    Script& s = self();
    vt::Guarded("Toggle Study Settings UI", [&] {
        vt::Node& settings = s.Find("Study Settings UI");
        settings.SetActive(flag);
        std::string& mode = Script::state->selectedTimerMode;
        if (mode != COUNTDOWN && mode != STOPWATCH && mode != BREAK) {
            mode = COUNTDOWN;
            Script::Save("Saving selectedTimerMode to Countdown because it has unknown value");
        }
        vt::Node& timer = settings.Require("TimerSettings");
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
        s.Find("Menu UI/BunnyName").SetActive(!flag && Script::state->bunnyNameToggle);
        if (mode != BREAK) vt::Platform::Current().prefs->SetString("timermodeLastPickedThatsNotBreak", mode);
    });
}

void ScriptTimer::StudyButton() {
    Script& s = self();
    SetDefaultTimerSliderValues();
    ToggleMenuUI(false);
    ToggleStudySettingsUI(true);
    UpdateTimerUI();
    s.UpdateTagFill();
    s.NotificationVolumeReminderShow();
}

void ScriptTimer::StudyBackButton() {
    ToggleMenuUI(true);
    ToggleStudySettingsUI(false);
}

void ScriptTimer::ToggleTimerMode(bool flag) {
    vt::Guarded("Toggle Timer Mode", [&] {
        vt::Node& settings = self().Find("Study Settings UI");
        settings.Require("TimerSettings").SetActive(!flag);
        settings.Require("TimerModePrompt").SetActive(flag);
    });
}

void ScriptTimer::TimerModeButton() {
    ToggleTimerMode(true);
    vt::Guarded("Timer Mode Button", [&] {
        vt::Node& radios = self().Find("Study Settings UI/TimerModePrompt/RadioButtons");
        if (vt::Node* t = radios.FindChild(Script::state->selectedTimerMode))
            t->GetComponent<vt::Toggle>()->SetIsOn(true);
    });
}

void ScriptTimer::TimerModeOk() {
    vt::Guarded("Timer Mode Ok", [&] {
        auto* group =
            self().Find("Study Settings UI/TimerModePrompt/RadioButtons").GetComponent<vt::ToggleGroup>();
        // With nothing ticked (an unknown stored mode) the mode stays as it is.
        if (vt::Toggle* on = group->FirstActiveToggle()) {
            Script::state->selectedTimerMode = on->GetNode().Name();
            Script::Save("Saving selected timer mode to : " + Script::state->selectedTimerMode);
        }
    });
    UpdateTimerUI();
    ToggleTimerMode(false);
    ToggleStudySettingsUI(true);
    SetDefaultTimerSliderValues();
}

void ScriptTimer::ToggleMenuUI(bool flag) {
    vt::Guarded("Toggle Menu UI", [&] { self().Find("Menu UI").SetActive(flag); });
}

void ScriptTimer::ToggleStudyUI(bool flag) {
    vt::Guarded("Toggle Study UI", [&] { self().Find("Study UI").SetActive(flag); });
}

void ScriptTimer::LockCertainMenuUIWhileStudying(bool flag) {
    Script& s = self();
    vt::Guarded("Lock Certain Menu UI While Studying", [&] {
        vt::Node& content = s.Find("Menu UI/Hamburger/Content");
        for (const char* name :
             {"studyButton", "shopButton", "statsButton", "freeRewardButtonOnMainPage", "settingsButton",
              "accountButton", "ANNOUNCEMENTBUTTON", "dailycheckinButton"})
            content.Require(name).SetActive(!flag);
        struct Place {
            const char* name;
            vt::Vec3 studying, idle;
        };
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
        SetBehavioursEnabled(s.Find("Menu UI/HappyMeterUI/DraggableCarrot"), !flag);
    });
}

void ScriptTimer::ToggleBreakIsOverPage(bool flag) {
    vt::Guarded("Toggle Break Is Over Page", [&] {
        vt::Node& page = self().Find("BreakIsOver UI");
        page.SetActive(flag);
        if (!flag) return;
        vt::Node& buns = page.Require("BreakBuns");
        for (std::size_t i = 0; i < buns.ChildCount(); ++i) buns.Child(i)->SetActive(false);
        buns.Require(std::to_string(vt::Platform::Current().random->RangeInt(0, 4))).SetActive(true);
    });
}

namespace {
void TickRadio(Script& s, const std::string& name) {
    vt::Guarded("Tick Timer Mode", [&] {
        vt::Node& radios = s.Find("Study Settings UI/TimerModePrompt/RadioButtons");
        radios.Require(name).GetComponent<vt::Toggle>()->SetIsOn(true);
    });
}
}  // namespace

void ScriptTimer::StartFromResultPage(const std::string& mode) {
    Script& s = self();
    if (Script::state->selectedTimerMode == BREAK) {
        ToggleBreakIsOverPage(false);
    } else {
        s.AccmPageHomeButton();
    }
    StudyButton();
    TimerModeButton();
    TickRadio(s, mode);
    TimerModeOk();
    StartStudyButton();
    s.ToggleHamburgerMenu();
}

void ScriptTimer::StudyAgain() {
    StartFromResultPage(
        vt::Platform::Current().prefs->GetString("timermodeLastPickedThatsNotBreak", COUNTDOWN));
}

void ScriptTimer::TakeBreakImmediately() {
    StartFromResultPage(BREAK);
}

void ScriptTimer::BindTimerControls() {
    Script& s = self();
    vt::Node& ui = s.UI();
    BindClick(ui, "Study Settings UI/StudyBackButton", [&s] { s.StudyBackButton(); });
    BindClick(ui, "Study Settings UI/TimerSettings/TimerModeButton", [&s] { s.TimerModeButton(); });
    BindClick(ui, "Study Settings UI/TimerModePrompt/TimerModeOk", [&s] { s.TimerModeOk(); });
    BindClick(ui, "Study Settings UI/startButton", [&s] { s.StartStudyButton(); });
    BindSlider(ui, "Study Settings UI/timerSlider", [&s](float v) { s.SliderTextUpdate(v); });
    BindClick(ui, "Study UI/pauseStudyButton", [&s] { s.PauseButton(); });
    BindClick(ui, "Study UI/stopStudyingButton", [&s] { s.StopStudyingButton(); });
    BindClick(ui, "Break UI/PlayResumeButton", [&s] { s.PlayResumeButton(); });
    BindClick(ui, "Break UI/StopStudyingButton", [&s] { s.StopStudyingButton(); });
    BindClick(ui, "Stop Studying UI/Panel/StopStudyYes", [&s] { s.StopStudyYes(); });
    BindClick(ui, "Stop Studying UI/Panel/StopStudyNo", [&s] { s.StopStudyNo(); });
    BindClick(ui, "BreakIsOver UI/StudyAgain", [&s] { s.StudyAgain(); });
    BindClick(ui, "BreakIsOver UI/TakeBreakImmediately", [&s] { s.TakeBreakImmediately(); });
    BindClick(ui, "BreakIsOver UI/ToggleBreakIsOverPage(false)", [&s] { s.ToggleBreakIsOverPage(false); });
    BindClick(ui, "Study Accm UI/StudyAgain", [&s] { s.StudyAgain(); });
    BindClick(ui, "Study Accm UI/TakeBreakImmediately", [&s] { s.TakeBreakImmediately(); });
    BindClick(ui, "Study Accm UI/AccmPageHomeButton", [&s] { s.AccmPageHomeButton(); });
    BindClick(ui, "Study Accm UI/AdContainer/AdAvailable/WatchDoubleCoinButton",
              [&s] { s.WatchDoubleCoinButton(); });
    BindToggle(ui,
               "Study Settings "
               "UI/NotificationVolumeReminder/Android/NotificationVolumeReminderShowDontShowMeAgainToggle",
               [&s](bool v) { s.NotificationVolumeReminderShowDontShowMeAgainToggle(v); });
}

}  // namespace vantorel
