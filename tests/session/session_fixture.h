#pragma once
// The app on its main screen with the first-run panels closed, and helpers to run sessions.
#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "support/AppFixture.h"

namespace vantorel::testing {

struct SessionFixture : AppFixture {
    void SetUp() override {
        AppFixture::SetUp();
        Launch(StartClock());
        CloseFirstRunPanels();
    }
    virtual std::string StartClock() { return "2026-03-14T09:00:00"; }
    void CloseFirstRunPanels() {
        for (auto* p : {"BunnyNamePromptUI", "HappyMeterPromptUI", "Tutorial", "Announcement", "MochletPromo",
                        "LanguageSelectionUI"})
            Ui(p).SetActive(false);
    }
    Script& S() { return *Script::Instance(); }
    // Opens the settings, picks the mode and length as a person does, and starts.
    void Start(const std::string& mode, float minutes) {
        S().StudyButton();
        S().TimerModeButton();
        Ui("Study Settings UI/TimerModePrompt/RadioButtons/" + mode).GetComponent<vt::Toggle>()->Press();
        S().TimerModeOk();
        if (mode != ScriptTimer::STOPWATCH)
            Ui("Study Settings UI/timerSlider").GetComponent<vt::Slider>()->SetValue(minutes);
        S().StartStudyButton();
    }
    void Run(double seconds, float dt = 0.25f) {
        int frames = static_cast<int>(seconds / dt + 0.5);
        for (int i = 0; i < frames; ++i) app->Frame(dt);
    }
    // Time passes on the wall clock only, as while the app is away.
    void Away(double seconds) { app->ManualClock()->Advance(seconds); }
    std::string TextAt(const std::string& path) { return Ui(path).GetComponent<vt::Text>()->text; }
    static double Minutes(const SessionBlock& b) {
        return static_cast<double>(b.sessionEnded - b.sessionStarted) / 6e8;
    }
};

}  // namespace vantorel::testing
