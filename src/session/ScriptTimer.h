#pragma once
// The session timer: modes, the length slider, start, pause, resume, stop, the ends of sessions,
// and the per-frame tick of the main controller.
#include <cstdint>
#include <string>

#include "core/ScriptPart.h"

namespace vantorel {

class ControlBinder;
class ScriptBackground;
class ScriptBunny;
class ScriptCoins;
class ScriptRecording;
class SessionHost;

class ScriptTimer : public ScriptPart {
  public:
    ScriptTimer(AppSession& session, vt::Component& owner, ScriptBunny& bunny, ScriptCoins& coins,
                ScriptRecording& recording, ScriptBackground& background, SessionHost& host)
        : ScriptPart(session, owner),
          bunny_(bunny),
          coins_(coins),
          recording_(recording),
          background_(background),
          host_(host) {}

    static constexpr const char* COUNTDOWN = "Countdown";
    static constexpr const char* STOPWATCH = "Stopwatch";
    static constexpr const char* BREAK = "Break (no coins)";

    bool timerStarted = false;
    bool isPaused = false;
    std::int32_t timerSliderPicked = 30;
    float countdown_studiedtime = 20;
    float countdown_pausedtime = 0;
    float countdown_studytimeleft = 0;
    float stopwatch_studiedtime = 0;
    float stopwatch_studycap = 18000;
    float stopwatch_pausedtime = 0;
    float break_breaktimeleft = 0;
    std::int32_t coinsEarnedGross = 0;
    std::int32_t coinsDeducted = 0;
    std::int32_t coinsEarned = 0;
    std::int32_t hmBonusCoinsEarned = 0;

    // Animation timers of the tick.
    float timeToBlink = 2;
    float timeToStopBlinking = 0.2f;
    float stdyAnimIntrvl = 3;
    bool exerciseAnimationPlay = false;
    float exerciseBunCounter = 0;
    float exerciseBunInterval = 0.5f;

    void StudyButton();
    void StudyBackButton();
    void SliderTextUpdate(float num);
    void SetDefaultTimerSliderValues();
    void TimerModeButton();
    void TimerModeOk();
    void StartStudyButton();
    void PauseButton();
    void PlayResumeButton();
    void StopStudyingButton();
    void StopStudyNo();
    void StopStudyYes();
    void ToggleBreakIsOverPage(bool flag);
    void StudyAgain();
    void TakeBreakImmediately();
    void UpdateTimerUI();
    void ResetTimerValues();
    void ToggleStudySettingsUI(bool flag);
    void ToggleMenuUI(bool flag);
    void ToggleStudyUI(bool flag);
    void ToggleTimerMode(bool flag);
    void LockCertainMenuUIWhileStudying(bool flag);

    void PerFrameTick(float dt);
    void BindControls(ControlBinder& bind);
    // "mm:ss" with at least two digits of minutes; whole seconds (the fraction is dropped).
    static void FormatTimerText(float seconds, std::string& out);

  private:
    // Study again / take a break from the accumulation or break-over page.
    void StartFromResultPage(const std::string& mode);
    void EndOfCountdown();
    void EndOfBreak();
    // The end shared by a finished countdown and a stopped stopwatch: happy meter, payout,
    // accumulation page, reset and the coin sounds.
    void FinishStudySession(float minutesStudied);
    void BunnyStudyPose(const char* action);
    void ClearBunnyAction();
    void TickCounters(float dt);
    void TickBlinking(float dt);
    void TickStudyPose(float dt);
    void TickExercise(float dt);
    // The timer texts are rewritten every frame of a session: kept here so that no frame allocates.
    std::string timerText_;
    ScriptBunny& bunny_;
    ScriptCoins& coins_;
    ScriptRecording& recording_;
    ScriptBackground& background_;
    SessionHost& host_;
};

}  // namespace vantorel
