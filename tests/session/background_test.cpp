#include <gtest/gtest.h>

#include "platform/prefs/PreferenceStore.h"
#include "platform/services/Notifications.h"
#include "session/session_fixture.h"

namespace vantorel {
namespace {

using BackgroundTest = testing::SessionFixture;

TEST_F(BackgroundTest, ACountdownAwayPastItsEndEndsOnTheNextSecond) {
    Start(Script::COUNTDOWN, 25);
    Run(600);
    app->SetBackground(true);
    EXPECT_EQ(app->Prefs().GetString("crashed"), "yes");
    Away(1200);
    app->SetBackground(false);
    EXPECT_EQ(app->Prefs().GetString("crashed"), "no");
    EXPECT_FLOAT_EQ(S().countdown_studytimeleft, 1);
    EXPECT_FLOAT_EQ(S().countdown_studiedtime, 1500);  // capped at the chosen length
    Run(0.75);
    EXPECT_TRUE(S().timerStarted);
    Run(0.5);
    EXPECT_FALSE(S().timerStarted);
    EXPECT_EQ(TextAt("Study Accm UI/studyAccm"), "25");
}

TEST_F(BackgroundTest, TimeAwayFollowsTheModeAndItsLimits) {
    struct Case {
        const char* mode;
        bool paused;
        double before, away;
        float ScriptTimer::*counter;
        float expected;
    } cases[] = {
        {Script::COUNTDOWN, true, 60, 1200, &ScriptTimer::countdown_pausedtime, 1200},
        {Script::COUNTDOWN, true, 60, 4 * 3600, &ScriptTimer::countdown_pausedtime,
         10800},  // at most 3 hours
        {Script::STOPWATCH, false, 3600, 6 * 3600, &ScriptTimer::stopwatch_studiedtime, 18000},
        {Script::STOPWATCH, false, 600, 8 * 3600, &ScriptTimer::stopwatch_studiedtime,
         600},  // 8 hours: no time
        {Script::BREAK, false, 60, 300, &ScriptTimer::break_breaktimeleft, 15 * 60 - 60 - 300},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " away " + std::to_string(c.away));
        Start(c.mode, 15);
        Run(c.before);
        if (c.paused) S().PauseButton();
        float left = S().countdown_studytimeleft;
        app->SetBackground(true);
        Away(c.away);
        app->SetBackground(false);
        EXPECT_NEAR(S().*(c.counter), c.expected, 0.05);
        if (c.paused) {
            EXPECT_FLOAT_EQ(S().countdown_studytimeleft, left);
            EXPECT_TRUE(S().isPaused);
            S().PlayResumeButton();
        }
        S().StopStudyYes();
        app->Frame(0.1f);
        S().AccmPageHomeButton();
        S().ToggleBreakIsOverPage(false);
    }
}

TEST_F(BackgroundTest, AStopwatchCappedWhileAwayStopsOnItsFirstFrame) {
    Start(Script::STOPWATCH, 0);
    Run(3600, 1.f);
    app->SetBackground(true);
    Away(6 * 3600);
    app->SetBackground(false);
    EXPECT_FLOAT_EQ(S().stopwatch_studiedtime, 18000);
    app->Frame(0.02f);
    // The first frame back passes the cap and pays the five hours.
    EXPECT_FALSE(S().timerStarted);
    EXPECT_EQ(TextAt("Study Accm UI/studyAccm"), "300");
}

TEST_F(BackgroundTest, ABreakKilledAndRestartedFiveMinutesLaterGoesOn) {
    Start(Script::BREAK, 15);
    Run(60);
    app->SetBackground(true);  // the app is killed while in the background
    std::size_t scheduled = 0;
    Relaunch("2026-03-14T09:06:01");
    for (auto& n : app->Platform().notifications->History())
        scheduled += n.status == vt::Notification::Status::Scheduled;
    EXPECT_EQ(scheduled, 0u);  // a restored session schedules nothing new
    EXPECT_TRUE(S().timerStarted);
    EXPECT_EQ(St().selectedTimerMode, Script::BREAK);
    EXPECT_NEAR(S().break_breaktimeleft, 15 * 60 - 60 - 300, 1.5);
    EXPECT_EQ(app->Prefs().GetString("crashed"), "no");
    EXPECT_TRUE(Visible("Study UI"));
}

TEST_F(BackgroundTest, APausedSessionIsRestoredPaused) {
    Start(Script::COUNTDOWN, 30);
    Run(300);
    S().PauseButton();
    app->SetBackground(true);
    Relaunch("2026-03-14T09:25:00");
    EXPECT_TRUE(S().timerStarted);
    EXPECT_TRUE(S().isPaused);
    EXPECT_TRUE(Visible("Break UI"));
    EXPECT_NEAR(S().countdown_studytimeleft, 1500, 1);
    EXPECT_NEAR(S().countdown_pausedtime, 20 * 60, 2);  // left at 09:05, back at 09:25
}

TEST_F(BackgroundTest, TheVolumeReminderHonoursItsToggle) {
    S().StudyButton();
    EXPECT_TRUE(Visible("Study Settings UI/NotificationVolumeReminder/Android"));
    Cmd(R"({"cmd":"set","path":"Study Settings UI/NotificationVolumeReminder/Android/NotificationVolumeReminderShowDontShowMeAgainToggle","value":true})");
    EXPECT_EQ(app->Prefs().GetInt("notificationVolumeReminder", 1), 0);
    S().StudyBackButton();
    S().StudyButton();
    EXPECT_FALSE(Visible("Study Settings UI/NotificationVolumeReminder/Android"));
    S().NotificationVolumeReminderShowDontShowMeAgainToggle(false);
    EXPECT_EQ(app->Prefs().GetInt("notificationVolumeReminder", 0), 1);
}

}  // namespace
}  // namespace vantorel
