/*
 * Takes study sessions through their whole course in countdown, stopwatch and break mode, and
 * checks the pages shown, the times, the coins paid and the notifications planned. The session
 * tests act through the same controller methods the screens use, then run frames, because several
 * changes take effect only on a later frame. Time on the timer comes from the length of those
 * frames. The text format and the coin sums are tested apart from the running app, with plain
 * tables of input and result.
 */
#include <gtest/gtest.h>

#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "platform/services/Notifications.h"
#include "session/session_fixture.h"

namespace vantorel {
namespace {

using SessionTest = testing::SessionFixture;

TEST(TimerText, ShowsWholeMinutesAndSeconds) {
    // Seconds are cut off, not rounded: 754.9 is 12 times 60 plus 34.9 and reads 12:34. Minutes
    // run on past 59 without hours, and a time slightly below zero reads as zero.
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {{59.9f, "00:59"}, {60, "01:00"}, {754.9f, "12:34"},
                 {6000, "100:00"}, {0, "00:00"},  {-0.4f, "00:00"}};
    // One string serves all rows, so the formatter must replace what it holds; adding to it would
    // fail from the second row on.
    std::string out;
    for (auto& c : cases) {
        ScriptTimer::FormatTimerText(c.seconds, out);
        EXPECT_EQ(out, c.text) << c.seconds;
    }
}

TEST_F(SessionTest, TheSliderSnapsDownToFiveMinutes) {
    S().StudyButton();
    auto* slider = Ui("Study Settings UI/timerSlider").GetComponent<vt::Slider>();
    // A value between two steps goes to the lower one, 37 to 35, while 40 and 5 are steps already
    // and stay as they are.
    for (auto [value, picked] : {std::pair{37.f, 35}, {40.f, 40}, {5.f, 5}}) {
        slider->SetValue(value);
        EXPECT_EQ(S().Timer().timerSliderPicked, picked);
        EXPECT_EQ(TextAt("Study Settings UI/studySettingsTimerText"), std::to_string(picked) + " mins");
    }
}

TEST_F(SessionTest, ACountdownRunToItsEndPaysAndShowsThePage) {
    Start(ScriptTimer::COUNTDOWN, 25);
    EXPECT_FLOAT_EQ(S().Timer().countdown_studytimeleft, 1500);
    EXPECT_TRUE(Visible("Study UI"));
    // Half a second is left of 1500. The text already reads 00:00, as part seconds are cut off,
    // yet the session must still be running.
    Run(1499.5);
    EXPECT_TRUE(S().Timer().timerStarted);
    EXPECT_EQ(TextAt("Study UI/studyTimerText"), "00:00");
    Run(1.0);
    EXPECT_FALSE(S().Timer().timerStarted);
    EXPECT_TRUE(Visible("Study Accm UI"));
    EXPECT_FALSE(Visible("Study UI"));
    EXPECT_EQ(TextAt("Study Accm UI/studyAccm"), "25");  // 25 minutes and the 20-second head start
    // The 1520 s that count are 2.53 times ten minutes, which rounds to 3 coins.
    EXPECT_EQ(TextAt("Study Accm UI/coinAccmTotal"), "3");
    EXPECT_EQ(St().coins, 3);
    EXPECT_EQ(TextAt("Menu UI/MenuCoinText"), "3");
    EXPECT_TRUE(Visible("Study Accm UI/AdContainer/AdAvailable"));
    EXPECT_EQ(TextAt("Study Accm UI/RedeemedCounter"), "0/10");
    EXPECT_TRUE(Logged("Normal coins earned : 3"));
    // The session's minutes went to the happy meter: 25.33 minutes of 3.34 points on top of 250.
    EXPECT_NEAR(St().hmPoints, 250 + 25.333f * 3.34f, 0.2f);
    // The coin sound plays one frame after the end.
    app->Frame(0.016f);
    // Checked first because asking an empty list for its last entry is undefined.
    ASSERT_FALSE(app->Audio().played.empty());
    EXPECT_EQ(app->Audio().played.back(), "coin");
}

TEST_F(SessionTest, AStopwatchPaysByTheMinuteAndStopsAtItsCap) {
    // The two rows lie on either side of five minutes, where the first coin is earned. With no
    // coin earned there is nothing to double, so the offer of an ad is missing too.
    struct Case {
        float seconds;
        int coins;
        const char* offer;
    } cases[] = {{299, 0, "AdNotAvailable"}, {300.5f, 1, "AdAvailable"}};
    for (auto& c : cases) {
        // Coins carry over from one row to the next, so the gain is measured and not the total.
        int before = St().coins;
        Start(ScriptTimer::STOPWATCH, 0);
        Run(c.seconds, 0.5f);
        S().StopStudyingButton();
        EXPECT_TRUE(Visible("Stop Studying UI"));
        S().StopStudyYes();
        EXPECT_TRUE(Visible("Study Accm UI")) << c.seconds;
        EXPECT_EQ(St().coins - before, c.coins) << c.seconds;
        EXPECT_TRUE(Visible(std::string("Study Accm UI/AdContainer/") + c.offer)) << c.seconds;
        S().AccmPageHomeButton();
    }
    Start(ScriptTimer::STOPWATCH, 0);
    Run(18000, 10.f);                       // whole seconds add up exactly, so the cap is met to the digit
    EXPECT_TRUE(S().Timer().timerStarted);  // exactly at the cap it still runs
    // Half a second beyond 18000 ends the session. The page still shows 300 minutes and 30 coins,
    // those of the cap.
    app->Frame(0.5f);
    EXPECT_FALSE(S().Timer().timerStarted);
    EXPECT_EQ(TextAt("Study Accm UI/studyAccm"), "300");
    EXPECT_EQ(TextAt("Study Accm UI/coinAccmNoBrk"), "30");
}

TEST_F(SessionTest, PausingCountsPausedTimeAndKeepsTheTimeLeft) {
    Start(ScriptTimer::COUNTDOWN, 30);
    Run(60);
    S().PauseButton();
    EXPECT_TRUE(Visible("Break UI"));
    // Each visible picture adds one to the sum, so a total of 1 means that exactly one of the 18
    // posters and one of the 6 buns was picked, whichever it was.
    int posters = 0, buns = 0;
    for (int i = 1; i <= 18; ++i)
        posters += Visible("Break UI/BreakPosters/BreakPoster (" + std::to_string(i) + ")");
    for (int i = 1; i <= 6; ++i) buns += Visible("Break UI/BreakBuns/breakbun (" + std::to_string(i) + ")");
    EXPECT_EQ(posters, 1);
    EXPECT_EQ(buns, 1);
    // Kept for comparison: during the pause this number must stand still while the paused time
    // grows by the 180 s that are run.
    float left = S().Timer().countdown_studytimeleft;
    Run(180);
    EXPECT_FLOAT_EQ(S().Timer().countdown_studytimeleft, left);
    EXPECT_NEAR(S().Timer().countdown_pausedtime, 180, 0.01);
    // While paused, the study text shows the length of the pause too, not the time left.
    EXPECT_EQ(TextAt("Study UI/studyTimerText"), "03:00");
    EXPECT_EQ(TextAt("Break UI/breakTimeText"), "03:00");
    // A paused countdown that is stopped ends only after it is resumed.
    S().StopStudyYes();
    // The stop is remembered but not carried out while the session is paused, so frames alone do
    // not end it. After the resume it takes one frame.
    Run(5);
    EXPECT_TRUE(S().Timer().timerStarted);
    S().PlayResumeButton();
    EXPECT_FALSE(Visible("Break UI"));
    app->Frame(0.1f);
    EXPECT_FALSE(S().Timer().timerStarted);
    EXPECT_TRUE(Visible("Study Accm UI"));
}

TEST_F(SessionTest, AStoppedBreakShowsTheBreakOverPageOnTheNextFrameAndPaysNothing) {
    Start(ScriptTimer::BREAK, 15);
    // A break cannot be paused, so the button is hidden and a label for the break mode is shown.
    EXPECT_FALSE(Visible("Study UI/pauseStudyButton"));
    EXPECT_TRUE(Visible("Study UI/BreakTimerModeClarity"));
    Run(30);
    S().StopStudyYes();
    EXPECT_FALSE(Visible("BreakIsOver UI"));
    app->Frame(0.016f);
    EXPECT_TRUE(Visible("BreakIsOver UI"));
    EXPECT_EQ(St().coins, 0);
    int shown = 0;
    for (int i = 0; i < 5; ++i) shown += Visible("BreakIsOver UI/BreakBuns/" + std::to_string(i));
    EXPECT_EQ(shown, 1);
    // Study again: the last mode other than break, with its last length.
    S().StudyAgain();
    EXPECT_EQ(St().selectedTimerMode, ScriptTimer::COUNTDOWN);
    EXPECT_TRUE(S().Timer().timerStarted);
    // No countdown was run in this test, so the 30 minutes are the length the app came with. The
    // 15 minutes set for the break must not take their place.
    EXPECT_FLOAT_EQ(S().Timer().countdown_studytimeleft, 30 * 60);
    EXPECT_FALSE(Visible("BreakIsOver UI"));
}

TEST_F(SessionTest, TheMenuIsLockedWhileStudying) {
    Start(ScriptTimer::COUNTDOWN, 25);
    const std::string content = "Menu UI/Hamburger/Content/";
    for (auto* hidden : {"studyButton", "shopButton", "statsButton", "freeRewardButtonOnMainPage",
                         "settingsButton", "accountButton", "ANNOUNCEMENTBUTTON", "dailycheckinButton"})
        EXPECT_FALSE(Ui(content + hidden).ActiveSelf()) << hidden;
    // The entries left in the menu move into the gaps while studying. The share button is checked
    // again after the session to see that it goes back.
    EXPECT_EQ(Ui(content + "todoButton").LocalPosition(), (vt::Vec3{0, -55.2f, 0}));
    EXPECT_EQ(Ui(content + "shareButton").LocalPosition(), (vt::Vec3{0, -349, 0}));
    // Every component but the picture is switched off, so the carrot can still be drawn but does
    // not respond.
    for (auto& c : Ui("Menu UI/HappyMeterUI/DraggableCarrot").Components()) {
        if (c->TypeName() != "Image") {
            EXPECT_FALSE(c->Enabled()) << c->TypeName();
        }
    }
    S().StopStudyYes();
    app->Frame(0.016f);
    S().AccmPageHomeButton();
    EXPECT_TRUE(Ui(content + "studyButton").ActiveSelf());
    EXPECT_EQ(Ui(content + "shareButton").LocalPosition(), (vt::Vec3{-105, -446, 0}));
}

TEST_F(SessionTest, NotificationsAreScheduledPerModeAndCancelledOnPause) {
    // The history also keeps notifications that are no longer planned, so the text alone is not
    // enough and the status has to match too.
    auto fired = [&](const char* body) {
        for (auto& n : app->Platform().notifications->History())
            if (n.body == body && n.status == vt::Notification::Status::Scheduled) return true;
        return false;
    };
    Start(ScriptTimer::STOPWATCH, 0);
    EXPECT_TRUE(fired("You are still in Stopwatch Mode. 2h"));
    EXPECT_TRUE(fired("You are still in Stopwatch Mode. 4h"));
    EXPECT_TRUE(fired("Please take a break and collect your coins!"));
    S().PauseButton();
    EXPECT_FALSE(fired("You are still in Stopwatch Mode. 2h"));
    // A resume plans the notice about the cap again but leaves out the 2h and 4h reminders.
    S().PlayResumeButton();
    EXPECT_TRUE(fired("Please take a break and collect your coins!"));
    EXPECT_FALSE(fired("You are still in Stopwatch Mode. 2h"));  // the reminders are not scheduled again
}

TEST_F(SessionTest, AnUnknownStoredModeIsCorrectedWhenTheSettingsOpen) {
    St().selectedTimerMode = "Pomodoro";
    // A frame with an unknown mode must pass without starting a timer; the mode is put right only
    // when the settings open.
    app->Frame(0.1f);
    EXPECT_FALSE(S().Timer().timerStarted);
    S().StudyButton();
    EXPECT_EQ(St().selectedTimerMode, ScriptTimer::COUNTDOWN);
    EXPECT_TRUE(Logged("[Saving selectedTimerMode to Countdown because it has unknown value]"));
}

TEST(Coins, FollowTheMinutesStudiedAndPaused) {
    // The rows agree with a coin for each ten minutes studied, rounded to the nearest, less a coin
    // for each full seven minutes paused. So 3600 s earn 6, 840 s paused cost 2, and 4 are paid.
    // 300 s is half a step and rounds up to 1, while 419 s paused is a second short of costing
    // anything.
    struct Case {
        float studiedSeconds, pausedSeconds;
        int gross, deducted, paid, bonus;
    } cases[] = {
        {299, 0, 0, 0, 0, 0},        // 4:59
        {300, 0, 1, 0, 1, 1},        // 5:00
        {3600, 840, 6, 2, 4, 2},     // an hour with 14 minutes paused
        {600, 4200, 1, 10, 0, 1},    // paused far longer than studied: never below 0
        {18000, 0, 30, 0, 30, 6},    // the stopwatch cap
        {1520, 419, 3, 0, 3, 1},     // a 25-minute countdown, 6:59 paused costs nothing
        {80000, 0, 133, 0, 100, 6},  // at most 100 a session
    };
    for (auto& c : cases) {
        // A controller of its own on a session of its own: the running app is not touched.
        AppSession session;
        // Makes this session the current one until the end of the row. It is declared before the
        // controller, so the controller is destroyed first, while its session still stands.
        AppSession::Scope scope(session);
        session.state = std::make_unique<State>();
        // The inputs below are the stopwatch's own fields, so the mode has to be the one that goes
        // with them.
        session.state->selectedTimerMode = ScriptTimer::STOPWATCH;
        Script s;
        ScriptTimer& t = s.Timer();
        t.stopwatch_studiedtime = c.studiedSeconds;
        t.stopwatch_pausedtime = c.pausedSeconds;
        s.CoinsEarnedCalculate();
        // The gross is kept as counted, before the pause and the limit per session are applied:
        // 80000 s give 133 here and 100 paid.
        EXPECT_EQ(t.coinsEarnedGross, c.gross) << c.studiedSeconds;
        EXPECT_EQ(t.coinsDeducted, c.deducted) << c.studiedSeconds;
        EXPECT_EQ(t.coinsEarned, c.paid) << c.studiedSeconds;
        EXPECT_EQ(t.hmBonusCoinsEarned, c.bonus) << c.studiedSeconds;
    }
}

TEST_F(SessionTest, DoublingIsCappedAtTenCoinsADay) {
    // Eight of the day's ten are used, so of the five coins offered only two can still be granted.
    St().doubleCoinRedeemedCoins = 8;
    S().Timer().coinsEarned = 5;
    int before = St().coins;
    S().DoubleCoinGrant();
    EXPECT_EQ(St().coins - before, 2);
    EXPECT_EQ(St().doubleCoinRedeemedCoins, 10);
    // The results page was not opened in this test, so a hidden page is accepted as well.
    EXPECT_TRUE(Visible("Study Accm UI/AdContainer/AdRedeemed") || !Visible("Study Accm UI"));
    S().ShowAccumulationPageUIAndUpdateDoubleRedeemedCoins();
    // With the limit reached, opening the page must offer no further ad.
    EXPECT_TRUE(Visible("Study Accm UI/AdContainer/AdNotAvailable"));
    EXPECT_EQ(TextAt("Study Accm UI/RedeemedCounter"), "10/10");
}

}  // namespace
}  // namespace vantorel
