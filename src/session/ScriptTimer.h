#pragma once
// The session timer's fields and the per-frame tick of the main controller.
#include <cstdint>
#include <string>

namespace vantorel {

class Script;

class ScriptTimer {
public:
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

    // The music preview's counter, shared with the music player.
    static constexpr float demoMusicTimeLimit = 10;
    static inline float demoMusicCounter = 10;

    void PerFrameTick(float dt);

private:
    Script& self();
};

}  // namespace vantorel
