/*
 * Runs the happy meter inside the app fixture and checks what each change leaves in the saved
 * state, the session, the interface and the log. A test sets a starting value with SetPoints, acts
 * through HappyMeter, the shop, a timer session or a UI command, and then reads the results back.
 * The daily decay depends on two things together: the reference time stored as text in
 * hmSavedDateTime and the app's manual clock. Tables of cases run on one app instance, so a row
 * has to set again whatever the row before it may have changed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "bunny/HappyMeter.h"
#include "bunny/bunny_fixture.h"
#include "platform/time/Clock.h"
#include "platform/time/Ticks.h"
#include "store/ShopManagerScript.h"

namespace vantorel {
namespace {

using testing::SameColour;
using MeterTest = testing::BunnyFixture;
using Parts = std::set<std::string>;

// Dereferences the parse result without checking it, so it is meant for well-formed literals only.
std::int64_t TicksAt(const char* iso) {
    return vt::DateTime::ParseIso(iso)->Ticks();
}

// ---------------------------------------------------------------- bands

TEST_F(MeterTest, BandsStartAtTheirLowerLimitForTheBarAndTheFace) {
    // Each band is probed at its lower limit and, for the first four, half a point below the next
    // one. A comparison written as > in place of >= would give the row for 100 points the face and
    // colour of 99.5.
    struct Case {
        float points;
        const char* emotion;
        int r, g, b;
        // The full sets of parts that may be shown. They are compared whole, so a part left over
        // from the band before fails the row as surely as a missing one.
        Parts eyes, mouth;
    } cases[] = {
        {0, "crying", 255, 88, 83, {"Closed"}, {"Frown", "Tear"}},
        {99.5f, "crying", 255, 88, 83, {"Closed"}, {"Frown", "Tear"}},
        {100, "sad", 255, 164, 64, {"Open"}, {"Frown"}},
        {199.5f, "sad", 255, 164, 64, {"Open"}, {"Frown"}},
        {200, "neutral", 249, 255, 95, {"Open"}, {"Neutral"}},
        {299.5f, "neutral", 249, 255, 95, {"Open"}, {"Neutral"}},
        {300, "happy", 82, 255, 81, {"Open"}, {"HappySmile"}},
        {399.5f, "happy", 82, 255, 81, {"Open"}, {"HappySmile"}},
        {400, "superhappy", 0, 198, 0, {"Open"}, {"SuperHappySmile"}},
        {500, "superhappy", 0, 198, 0, {"Open"}, {"SuperHappySmile"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.points);
        SetPoints(c.points);
        EXPECT_FLOAT_EQ(St().hmPoints, c.points);
        EXPECT_EQ(Session().mostRecentEmotionalState, c.emotion);
        EXPECT_EQ(Shown("EyeExpressions"), c.eyes);
        EXPECT_EQ(Shown("MouthExpressions"), c.mouth);
        vt::Node& fill = Ui("Menu UI/HappyMeterUI/meterFill");
        EXPECT_TRUE(SameColour(fill.GetComponent<vt::Image>()->color, Rgb(c.r, c.g, c.b)));
        // The width is a linear share of 493.28, the width at 500 points: 100 points give 98.656.
        // The height has to stay at 28 throughout.
        EXPECT_FLOAT_EQ(fill.Size().x, c.points / 500 * 493.28f);
        EXPECT_FLOAT_EQ(fill.Size().y, 28);
        // The particles do not belong to the top band as such: 400 points are already superhappy,
        // but only the row with 500 expects them.
        EXPECT_EQ(Ui("Menu UI/HappyMeterUI/maxedOutParticles").ActiveSelf(), c.points >= 500);
    }
}

TEST_F(MeterTest, PointsStayWithinTheMeterAndTheActionIsKept) {
    SetPoints(100);
    // Gives the bunny an action by hand. The fall from 100 to 0 then changes the emotion from sad
    // to crying, and the action must survive that change.
    S().SetBunAppearance(Session().mostRecentEmotionalState, "munch2");
    HappyMeter::UpdateHMBar(-1000);
    // Both ends are compared exactly, because a clamped value is the limit itself and carries no
    // rounding.
    EXPECT_EQ(St().hmPoints, 0);
    EXPECT_EQ(Session().mostRecentBunAction, "munch2");
    HappyMeter::UpdateHMBar(1e6f);
    EXPECT_EQ(St().hmPoints, 500);
    EXPECT_FLOAT_EQ(Ui("Menu UI/HappyMeterUI/meterFill").Size().x, 493.28f);
    EXPECT_TRUE(Logged("[Saving Happy Meter Points: 500]"));
}

TEST_F(MeterTest, APurchaseAt450FillsTheMeterToExactly500WithParticles) {
    SetPoints(450);
    St().coins = 100;
    ShopManagerScript::Instance()->OpenShop();
    Session().recentStoreItemClicked = "redBun";
    ShopManagerScript::Instance()->BuyWith("coins");
    // The purchase uses up the 100 coins exactly.
    EXPECT_EQ(St().coins, 0);
    EXPECT_EQ(St().hmPoints, 500);
    EXPECT_TRUE(Visible("Menu UI/HappyMeterUI/maxedOutParticles"));
    // The logged gain is the one before clamping: 450 + 150 would be 600, so only 50 of the 150
    // points fit.
    EXPECT_TRUE(Logged("Happy Meter Points To Add: 150. Challenge mode: False. Happy Meter Points: 500/500"));
}

// ---------------------------------------------------------------- sources of points

TEST_F(MeterTest, TheBonusIsPaidWhenTheSessionItselfFillsTheMeter) {
    // A ten-minute session is worth about 34.5 points. From 480 that fills the meter and from 400
    // it stops near 434.5, so only the first earns the bonus. A hidden meter pays none even when
    // it fills, while one that was full beforehand still pays.
    struct Case {
        float before;
        bool shown;
        int bonus;
    } cases[] = {{480, true, 1}, {400, true, 0}, {480, false, 0}, {500, true, 1}};
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + (c.shown ? " shown" : " hidden"));
        St().happyMeterToggle = c.shown;
        SetPoints(c.before);
        // Coins and the list of played sounds are cleared for each row, as both would otherwise
        // carry over from the session before.
        St().coins = 0;
        app->Audio().played.clear();
        // Ten minutes and the 20-second head start: 10 whole minutes, one coin, one bonus coin when full.
        Start(ScriptTimer::COUNTDOWN, 10);
        Frames(600, 0.25f);
        // The session has to have run out by itself before its earnings are read; otherwise the
        // checks below would mean nothing.
        ASSERT_FALSE(S().Timer().timerStarted);
        // Points count the head start and part minutes, unlike the coins: 620 / 60 = 10.33
        // minutes, times 3.34, gives 34.51 points.
        float gained = (600 + 20) / 60.f * 3.34f;
        // The tolerance of 0.1 point equals about 1.8 seconds of study, which leaves room for a
        // session timed in quarter-second frames.
        EXPECT_NEAR(St().hmPoints, std::min(500.f, c.before + gained), 0.1f);
        EXPECT_EQ(S().Timer().hmBonusCoinsEarned, 1);
        EXPECT_EQ(St().coins, 1 + c.bonus);
        // Time runs on a little before the sounds are counted, so that one played shortly after
        // the end is not missed.
        Frames(1.3);
        int bonusSounds =
            static_cast<int>(std::count(app->Audio().played.begin(), app->Audio().played.end(), "bonus"));
        EXPECT_EQ(bonusSounds, c.bonus);
        // Leaves the finished session, since the next row starts another on the same app.
        S().AccmPageHomeButton();
    }
}

TEST_F(MeterTest, EachSourceAddsItsPoints) {
    // Every row starts from 100 points, which leaves room for the largest gain: 90 minutes give
    // 300.6 and end at 400.6, below the limit of 500. The limited sources are used once each,
    // within their daily allowance of three.
    struct Case {
        const char* source;
        std::function<void()> add;
        float points;
    } cases[] = {
        {"a carrot", [] { HappyMeter::FedCarrots(); }, 50},
        {"90 minutes of study", [] { HappyMeter::FinishedStudying(90); }, 90 * 3.34f},
        {"a to-do check", [] { HappyMeter::TodoListCheck(); }, 16.67f},
        {"a quiz", [] { HappyMeter::FlashcardsQuiz(); }, 16.67f},
        {"a track started", [] { HappyMeter::MusicPlayed(); }, 16.67f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.source);
        SetPoints(100);
        c.add();
        EXPECT_FLOAT_EQ(St().hmPoints, 100 + c.points);
    }
}

TEST_F(MeterTest, OnlyTheFirstThreeLimitedGainsOfADayCount) {
    struct Case {
        std::function<void()> gain;
        // A pointer to the counter's member in State lets one loop check three different counters.
        std::int32_t State::*counter;
        const char* message;
    } cases[] = {
        {[] { HappyMeter::TodoListCheck(); }, &State::hmCheckCounter, "Saving HM todo list check counter: "},
        {[] { HappyMeter::FlashcardsQuiz(); }, &State::hmQuizCounter, "Saving HM quiz counter: "},
        {[] { HappyMeter::MusicPlayed(); }, &State::hmMusicCounter, "Saving HM music counter: "},
    };
    // Puts the reference at 04:00 on the 14th, so that the clock setting further down lies exactly
    // 24 hours later and triggers the reset.
    St().hmSavedDateTime = vt::TicksToText(TicksAt("2026-03-14T04:00:00"));
    for (auto& c : cases) {
        SCOPED_TRACE(c.message);
        SetPoints(100);
        float expected = 100;
        for (int i = 1; i <= 5; ++i) {
            c.gain();
            // The counter goes on to 5, but the points stop after the third gain, at 100 + 3 *
            // 16.67 = 150.01.
            if (i <= 3) expected += 16.67f;
            EXPECT_FLOAT_EQ(St().hmPoints, expected) << i;
            EXPECT_EQ(St().*c.counter, i);
            EXPECT_TRUE(Logged("[" + std::string(c.message) + std::to_string(i) + "]"));
        }
    }
    // The next day's decay starts the counts again.
    app->ManualClock()->Set(*vt::DateTime::ParseIso("2026-03-15T04:00:00"));
    // The reset comes with the decay, so it happens in this call and not when the clock passes
    // four.
    HappyMeter::DeductIfNextDay();
    for (auto& c : cases) EXPECT_EQ(St().*c.counter, 0);
    cases[0].gain();
    EXPECT_EQ(St().hmCheckCounter, 1);
}

TEST_F(MeterTest, ChallengeModeScalesGainsAndLossesByTheDailyGoal) {
    St().challengeModeToggle = true;
    // The expected values follow from a factor of 2.5 / goal. With a goal of 4 hours a carrot
    // gives 50 * 2.5 / 4 = 31.25, and 240 minutes give 240 * 3.34 * 0.625 = 501, clamped to 500.
    // With a goal of 2.5 hours nothing is scaled, and the default of six gives 20.83.
    struct Case {
        float goal;
        std::function<void()> add;
        float before, after;
        // A part of the log line is enough, which lets the rows with endless decimals stop before
        // the last printed digits.
        const char* logged;
    } cases[] = {
        {4, [] { HappyMeter::FedCarrots(); }, 100, 131.25f,
         "Happy Meter Points To Add: 31.25. Challenge mode: True. Happy Meter Points: 131.25/500"},
        {2.5f, [] { HappyMeter::FedCarrots(); }, 100, 150,
         "Happy Meter Points To Add: 50. Challenge mode: True"},
        // Meeting the goal fills the meter: 4 hours of study.
        {4, [] { HappyMeter::FinishedStudying(240); }, 0, 500, "Happy Meter Points: 500/500"},
        {4, [] { HappyMeter::UpdateHMBar(-100); }, 200, 137.5f, "Happy Meter Points To Add: -62.5"},
        // A stored goal that cannot be one counts as the default six hours, never as a division by 0.
        {0, [] { HappyMeter::FedCarrots(); }, 100, 120.833336f, "Happy Meter Points To Add: 20.83333"},
        {-3, [] { HappyMeter::FedCarrots(); }, 100, 120.833336f, "Happy Meter Points To Add: 20.83333"},
        {std::numeric_limits<float>::quiet_NaN(), [] { HappyMeter::FedCarrots(); }, 100, 120.833336f,
         "Happy Meter Points To Add: 20.83333"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.logged);
        St().challengeModeHoursPerDayGoal = c.goal;
        // The mode is off while the starting points are set, so that they cannot be scaled, and on
        // again for the change under test.
        St().challengeModeToggle = false;
        SetPoints(c.before);
        St().challengeModeToggle = true;
        c.add();
        EXPECT_FLOAT_EQ(St().hmPoints, c.after);
        EXPECT_TRUE(Logged(c.logged));
    }
    // A day's decay empties the meter.
    St().challengeModeHoursPerDayGoal = 4;
    St().hmSavedDateTime = vt::TicksToText(TicksAt("2026-03-13T04:00:00"));
    St().challengeModeToggle = false;
    SetPoints(500);
    St().challengeModeToggle = true;
    app->ManualClock()->Set(*vt::DateTime::ParseIso("2026-03-14T04:00:00"));
    HappyMeter::DeductIfNextDay();
    // The factor for gains does not explain this result: 150 points scaled by 2.5 / 4 would take
    // off only 93.75. In challenge mode a day has to cost the whole meter.
    EXPECT_EQ(St().hmPoints, 0);
}

// ---------------------------------------------------------------- the daily decay

TEST_F(MeterTest, TheDecayComesADayAfterTheFourOClockReference) {
    struct Case {
        const char* saved;
        const char* now;
        double hours;  // since the reference; a decay costs 150 points a day
        bool decays;
        // A decay moves the reference to 04:00 on the date of the check, not to the moment of the
        // check. That is why ten in the morning and two at night both end on a 04:00 of their own
        // date.
        const char* reference;  // afterwards
    } cases[] = {
        {"2026-03-14T04:00:00", "2026-03-15T03:59:00", 23 + 59 / 60.0, false, "2026-03-14T04:00:00"},
        {"2026-03-14T04:00:00", "2026-03-15T04:00:00", 24, true, "2026-03-15T04:00:00"},
        {"2026-03-14T04:00:00", "2026-03-15T10:00:00", 30, true, "2026-03-15T04:00:00"},
        // Between midnight and four the new reference lies a few hours ahead.
        {"2026-03-14T04:00:00", "2026-03-16T02:00:00", 46, true, "2026-03-16T04:00:00"},
        // The clock set back: no decay.
        {"2026-03-14T04:00:00", "2026-03-13T09:00:00", -19, false, "2026-03-14T04:00:00"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.saved) + " -> " + c.now);
        St().hmSavedDateTime = vt::TicksToText(TicksAt(c.saved));
        // Two is neither the reset value nor the limit, so a counter that was reset can be told
        // from one left alone.
        St().hmCheckCounter = 2;
        SetPoints(400);
        app->ManualClock()->Set(*vt::DateTime::ParseIso(c.now));
        HappyMeter::DeductIfNextDay();
        // The loss is counted by the hour and not by whole days: 30 hours cost 187.5 points and
        // leave 212.5, and 46 hours cost 287.5 and leave 112.5. Below 24 hours nothing is taken at
        // all.
        float expected = c.decays ? static_cast<float>(400 - 150 * c.hours / 24) : 400.f;
        EXPECT_FLOAT_EQ(St().hmPoints, expected);
        EXPECT_EQ(St().hmSavedDateTime, vt::TicksToText(TicksAt(c.reference)));
        EXPECT_EQ(St().hmCheckCounter, c.decays ? 0 : 2);
    }
    EXPECT_TRUE(Logged(
        "Saving happy meter saved datetime (existing): " + vt::TicksToText(TicksAt("2026-03-16T04:00:00")) +
        " and resetting hmCheckCounter, hmQuizCounter, hmMusicCounter to 0"));
}

TEST_F(MeterTest, SeveralDaysAwayEmptyTheMeterWithoutGoingBelowZero) {
    // From here to the clock setting below are 101 hours, worth 631.25 points, which is more than
    // even a full meter holds.
    St().hmSavedDateTime = vt::TicksToText(TicksAt("2026-03-10T04:00:00"));
    SetPoints(100);
    app->ManualClock()->Set(*vt::DateTime::ParseIso("2026-03-14T09:00:00"));
    HappyMeter::DeductIfNextDay();
    EXPECT_EQ(St().hmPoints, 0);
    EXPECT_EQ(Session().mostRecentEmotionalState, "crying");
}

TEST_F(MeterTest, TheFirstCheckOnlySetsTheReferenceAndABadOneChangesNothing) {
    // The fresh start-up at 09:00 already made its first check.
    EXPECT_EQ(St().hmSavedDateTime, vt::TicksToText(TicksAt("2026-03-14T04:00:00")));
    EXPECT_TRUE(Logged("Saving happy meter saved datetime (new): " + St().hmSavedDateTime));
    EXPECT_FLOAT_EQ(St().hmPoints, 250);

    // Three ways for the stored text to be unusable: not a number, a negative number, and one too
    // large for 64 bits.
    for (const char* bad : {"soon", "-5", "99999999999999999999"}) {
        SCOPED_TRACE(bad);
        St().hmSavedDateTime = bad;
        // More than two weeks past the start, so a usable reference would certainly have caused a
        // decay.
        app->ManualClock()->Set(*vt::DateTime::ParseIso("2026-04-01T09:00:00"));
        HappyMeter::DeductIfNextDay();
        // The unusable text stays as it is and is not replaced by a new reference, so a later
        // check meets it again.
        EXPECT_EQ(St().hmSavedDateTime, bad);
        EXPECT_FLOAT_EQ(St().hmPoints, 250);
    }
    EXPECT_TRUE(Logged("DeductIfNextDay catched: "));
}

TEST_F(MeterTest, StartingAgainTheNextDayAppliesTheDecay) {
    float before = St().hmPoints;
    // Five o'clock the next day is 25 hours after the 04:00 reference, which costs 156.25 points.
    Relaunch("2026-03-15T05:00:00");
    // The splash screen's frames pass before the check: a second costs 150 / 86400 of a point.
    EXPECT_NEAR(St().hmPoints, before - 150 * 25 / 24.f, 0.01f);
    EXPECT_EQ(St().hmSavedDateTime, vt::TicksToText(TicksAt("2026-03-15T04:00:00")));
}

// ---------------------------------------------------------------- switching, prompt, hint

TEST_F(MeterTest, SwitchingTheMeterOffKeepsThePointsAndFreesTheFace) {
    // At 50 points the mouth shows a frown and a tear, so the HappySmile expected below can only
    // come from switching the meter off.
    SetPoints(50);
    ShopManagerScript::Instance()->SettingsButton();
    // Goes through the control on the settings panel and not the state field, so that whatever the
    // toggle does besides storing the value runs too.
    Cmd(R"({"cmd":"set","path":"Settings UI/Panel/happyToggle","value":false})");
    EXPECT_FALSE(St().happyMeterToggle);
    EXPECT_TRUE(Logged("[Saving happy meter toggle: False]"));
    EXPECT_FALSE(Visible("Menu UI/HappyMeterUI"));
    EXPECT_FLOAT_EQ(St().hmPoints, 50);
    EXPECT_EQ(Session().mostRecentEmotionalState, "");
    EXPECT_EQ(Shown("MouthExpressions"), Parts{"HappySmile"});
    // Gains still count, and the hidden bar follows them, but the face does not.
    HappyMeter::FedCarrots();
    EXPECT_FLOAT_EQ(St().hmPoints, 100);
    EXPECT_FLOAT_EQ(Ui("Menu UI/HappyMeterUI/meterFill").Size().x, 100 / 500.f * 493.28f);
    EXPECT_EQ(Session().mostRecentEmotionalState, "");

    Cmd(R"({"cmd":"set","path":"Settings UI/Panel/happyToggle","value":true})");
    EXPECT_TRUE(Logged("[Saving happy meter toggle: True]"));
    EXPECT_TRUE(Visible("Menu UI/HappyMeterUI"));
    // Switching on applies the band of the current points. The carrot fed meanwhile raised them to
    // 100, hence sad and not crying.
    EXPECT_EQ(Session().mostRecentEmotionalState, "sad");
    EXPECT_EQ(Shown("MouthExpressions"), Parts{"Frown"});
}

TEST_F(MeterTest, ThePromptGivesOneCarrotOnceAndTheHintLastsSixSeconds) {
    ASSERT_FALSE(St().hmTutorialCompleted);
    Ui("HappyMeterPromptUI").SetActive(true);
    int carrots = St().carrots;
    // A command with a wrong path would otherwise go unnoticed and show up only as puzzling
    // failures further down.
    ASSERT_NE(
        Cmd(R"({"cmd":"press","path":"HappyMeterPromptUI/Panel/CloseHappyMeterAskUI"})").find("\"ok\":true"),
        std::string::npos);
    EXPECT_EQ(St().carrots, carrots + 1);
    EXPECT_TRUE(St().hmTutorialCompleted);
    EXPECT_TRUE(St().happyMeterToggle);
    EXPECT_TRUE(Logged("[Saving HM toggle: true, Saving HM tutorial completed: true]"));
    EXPECT_EQ(TextAt("Menu UI/HappyMeterUI/CarrotCurrencyText"), std::to_string(carrots + 1));
    EXPECT_FALSE(Visible("HappyMeterPromptUI"));
    EXPECT_TRUE(Visible("Menu UI/HappyMeterUI/DragHand"));
    // The two waits, 5.9 and then 0.2 seconds, enclose the six-second limit from both sides.
    Frames(5.9);
    EXPECT_TRUE(Visible("Menu UI/HappyMeterUI/DragHand"));
    Frames(0.2);
    // The hint is removed from the tree and not merely hidden, so a lookup finds nothing.
    EXPECT_EQ(Ui("Menu UI/HappyMeterUI").FindChild("DragHand"), nullptr);

    // Opened again from the settings: no second carrot, and the hint is gone for good.
    ShopManagerScript::Instance()->SettingsButton();
    ASSERT_NE(Cmd(R"({"cmd":"press","path":"Settings UI/Panel/Help"})").find("\"ok\":true"),
              std::string::npos);
    EXPECT_FALSE(Visible("Settings UI"));
    EXPECT_TRUE(Visible("HappyMeterPromptUI"));
    Cmd(R"({"cmd":"press","path":"HappyMeterPromptUI/Panel/CloseHappyMeterAskUI"})");
    EXPECT_EQ(St().carrots, carrots + 1);
    EXPECT_FALSE(Visible("HappyMeterPromptUI"));
    // The second close runs with the hint already gone and must cope with that without ending up
    // in its error log.
    EXPECT_FALSE(Logged("Close Happy Meter Ask UI catched"));
}

TEST_F(MeterTest, NoHintWhileTheMeterIsHidden) {
    // Closing the prompt for the first time saves the toggle as on. With the tutorial marked as
    // completed, this close has to leave it off.
    St().hmTutorialCompleted = true;
    St().happyMeterToggle = false;
    HappyMeter::ShowHappyMeterBasedOffPref();
    Ui("HappyMeterPromptUI").SetActive(true);
    Ui("Menu UI/HappyMeterUI").GetComponent<HappyMeter>()->CloseHappyMeterAskUI();
    EXPECT_FALSE(Visible("HappyMeterPromptUI"));
    // Asks for the hand's own flag: its parent is hidden here, so Visible would be false even if
    // the hint had been switched on.
    EXPECT_FALSE(Ui("Menu UI/HappyMeterUI/DragHand").ActiveSelf());
    EXPECT_FALSE(St().happyMeterToggle);
}

}  // namespace
}  // namespace vantorel
