/*
 * Checks what becomes of a study session while the app is in the background or is killed there.
 * Tests play time in the foreground with Run, then either pass time with Away between two
 * SetBackground calls or restart the app with Relaunch at a given time of day. The "crashed"
 * preference is "yes" while the app is away and "no" once the session is back. The last test
 * stands apart and covers the volume reminder's stored setting.
 */
#include <gtest/gtest.h>

#include "platform/prefs/PreferenceStore.h"
#include "platform/services/Notifications.h"
#include "session/session_fixture.h"

namespace vantorel {
namespace {

using BackgroundTest = testing::SessionFixture;

// After 600 of 1500 seconds 900 are left, and 1200 pass away from the app. The return leaves one
// second on the countdown, so the session ends in the running app: still going after 0.75 s, over
// after 1.25 s, with the full 25 minutes credited.
TEST_F(BackgroundTest, ACountdownAwayPastItsEndEndsOnTheNextSecond) {
    Start(ScriptTimer::COUNTDOWN, 25);
    Run(600);
    app->SetBackground(true);
    EXPECT_EQ(app->Prefs().GetString("crashed"), "yes");
    Away(1200);
    app->SetBackground(false);
    EXPECT_EQ(app->Prefs().GetString("crashed"), "no");
    EXPECT_FLOAT_EQ(S().Timer().countdown_studytimeleft, 1);
    EXPECT_FLOAT_EQ(S().Timer().countdown_studiedtime, 1500);  // capped at the chosen length
    Run(0.75);
    EXPECT_TRUE(S().Timer().timerStarted);
    Run(0.5);
    EXPECT_FALSE(S().Timer().timerStarted);
    EXPECT_EQ(TextAt("Study Accm UI/studyAccm"), "25");
}

TEST_F(BackgroundTest, TimeAwayFollowsTheModeAndItsLimits) {
    struct Case {
        const char* mode;
        bool paused;
        double before, away;
        // A pointer to member lets each row name the counter that its mode adds to or takes from.
        float ScriptTimer::*counter;
        float expected;
    } cases[] = {
        {ScriptTimer::COUNTDOWN, true, 60, 1200, &ScriptTimer::countdown_pausedtime, 1200},
        {ScriptTimer::COUNTDOWN, true, 60, 4 * 3600, &ScriptTimer::countdown_pausedtime,
         10800},  // at most 3 hours
        {ScriptTimer::STOPWATCH, false, 3600, 6 * 3600, &ScriptTimer::stopwatch_studiedtime, 18000},
        {ScriptTimer::STOPWATCH, false, 600, 8 * 3600, &ScriptTimer::stopwatch_studiedtime,
         600},  // 8 hours: no time
        {ScriptTimer::BREAK, false, 60, 300, &ScriptTimer::break_breaktimeleft, 15 * 60 - 60 - 300},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " away " + std::to_string(c.away));
        Start(c.mode, 15);
        Run(c.before, 1.f);
        if (c.paused) S().PauseButton();
        float left = S().Timer().countdown_studytimeleft;
        app->SetBackground(true);
        Away(c.away);
        app->SetBackground(false);
        EXPECT_NEAR(S().Timer().*(c.counter), c.expected, 0.05);
        if (c.paused) {
            // Time away during a pause goes to the pause counter and must not eat into the study
            // time left.
            EXPECT_FLOAT_EQ(S().Timer().countdown_studytimeleft, left);
            EXPECT_TRUE(S().Timer().isPaused);
            S().PlayResumeButton();
        }
        // Ends the session and closes its pages so that the next row can start from the menu; the
        // frame in between lets the stop take effect before the home button is pressed.
        S().StopStudyYes();
        app->Frame(0.1f);
        S().AccmPageHomeButton();
        S().ToggleBreakIsOverPage(false);
    }
}

TEST_F(BackgroundTest, AStopwatchCappedWhileAwayStopsOnItsFirstFrame) {
    Start(ScriptTimer::STOPWATCH, 0);
    Run(3600, 1.f);
    app->SetBackground(true);
    Away(6 * 3600);
    app->SetBackground(false);
    EXPECT_FLOAT_EQ(S().Timer().stopwatch_studiedtime, 18000);
    // The cap is 300 minutes, which is the amount paid out below.
    app->Frame(0.02f);
    // The first frame back passes the cap and pays the five hours.
    EXPECT_FALSE(S().Timer().timerStarted);
    EXPECT_EQ(TextAt("Study Accm UI/studyAccm"), "300");
}

TEST_F(BackgroundTest, ABreakKilledAndRestartedFiveMinutesLaterGoesOn) {
    Start(ScriptTimer::BREAK, 15);
    Run(60);
    app->SetBackground(true);  // the app is killed while in the background
    std::size_t scheduled = 0;
    // The session went to the background at about 09:01, so some 300 s of the 840 s left have
    // passed. The tolerance takes in the odd second.
    Relaunch("2026-03-14T09:06:01");
    for (auto& n : app->Platform().notifications->History())
        scheduled += n.status == vt::Notification::Status::Scheduled;
    EXPECT_EQ(scheduled, 0u);  // a restored session schedules nothing new
    EXPECT_TRUE(S().Timer().timerStarted);
    EXPECT_EQ(St().selectedTimerMode, ScriptTimer::BREAK);
    EXPECT_NEAR(S().Timer().break_breaktimeleft, 15 * 60 - 60 - 300, 1.5);
    EXPECT_EQ(app->Prefs().GetString("crashed"), "no");
    EXPECT_TRUE(Visible("Study UI"));
}

TEST_F(BackgroundTest, APausedSessionIsRestoredPaused) {
    Start(ScriptTimer::COUNTDOWN, 30);
    Run(300);
    S().PauseButton();
    app->SetBackground(true);
    Relaunch("2026-03-14T09:25:00");
    EXPECT_TRUE(S().Timer().timerStarted);
    EXPECT_TRUE(S().Timer().isPaused);
    EXPECT_TRUE(Visible("Break UI"));
    // Of 1800 s, 300 were studied before the pause; the twenty minutes away count as pause only.
    EXPECT_NEAR(S().Timer().countdown_studytimeleft, 1500, 1);
    EXPECT_NEAR(S().Timer().countdown_pausedtime, 20 * 60, 2);  // left at 09:05, back at 09:25
}

TEST_F(BackgroundTest, TheVolumeReminderHonoursItsToggle) {
    S().StudyButton();
    EXPECT_TRUE(Visible("Study Settings UI/NotificationVolumeReminder/Android"));
    Cmd(R"({"cmd":"set","path":"Study Settings UI/NotificationVolumeReminder/Android/NotificationVolumeReminderShowDontShowMeAgainToggle","value":true})");
    // The fallback is the opposite of the expected value, here and at the end, so a preference
    // that was never written fails the check.
    EXPECT_EQ(app->Prefs().GetInt("notificationVolumeReminder", 1), 0);
    // The reminder is decided when the page opens, so the page is left and entered again.
    S().StudyBackButton();
    S().StudyButton();
    EXPECT_FALSE(Visible("Study Settings UI/NotificationVolumeReminder/Android"));
    S().NotificationVolumeReminderShowDontShowMeAgainToggle(false);
    EXPECT_EQ(app->Prefs().GetInt("notificationVolumeReminder", 0), 1);
}

}  // namespace
}  // namespace vantorel
