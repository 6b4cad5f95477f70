// Honesty mode: who is asked on coming back, and the penalty wheel as a real rigid body.
#include <gtest/gtest.h>

#include "core/state/StateJson.h"
#include "engagement/ScriptEngagement.h"
#include "platform/engine/Physics.h"
#include "session/HonestyWheel.h"
#include "session/session_fixture.h"
#include "store/ShopManagerScript.h"

namespace vantorel {
namespace {

// Honesty mode is switched on after the base SetUp, because the state that holds the toggle exists
// only once the app has been launched there.
struct HonestyTest : testing::SessionFixture {
    void SetUp() override {
        SessionFixture::SetUp();
        St().honestyModeToggle = true;
    }
    // Going to the background and coming back with the wall clock moved in between. No frame runs
    // while away, so the study timer and the wheel get no time steps from the absence itself.
    void LeaveAndComeBack(double seconds = 60) {
        app->SetBackground(true);
        Away(seconds);
        app->SetBackground(false);
    }
    vt::Node& Wheel() { return Ui("HonestyMode UI/DistractedPage/wheel"); }
    vt::RigidBody2D& Body() { return *Wheel().GetComponent<vt::RigidBody2D>(); }
    // The count is written straight into the state, so the save and the text refresh are done by
    // hand here. Without them StoredCoins and the menu text could still show the previous case's
    // count.
    void SetCoins(int coins) {
        St().coins = coins;
        app->Session().Save("Test coins");
        ShopManagerScript::UpdateAllCurrencyText();
    }
    // Reads the count back from the saved preferences, not from memory, so it shows whether a save
    // took place. A state that does not parse gives -1, which no expected count equals.
    int StoredCoins() {
        auto parsed = FromJson<State>(app->Prefs().GetString("STATE"));
        return parsed ? parsed.value->coins : -1;
    }
    // Frames of a steady 60 per second.
    void Seconds(double s) { Run(s, 1.f / 60.f); }
};

TEST_F(HonestyTest, TheQuestionComesOnlyOnReturnToARunningStudySession) {
    // A row is asked only when three things hold together: honesty mode is on, the session is not
    // paused, and the mode is not a break. Each of the last four rows breaks just one of them.
    struct Case {
        const char* mode;
        bool honesty, paused, asked;
    } cases[] = {
        {ScriptTimer::COUNTDOWN, true, false, true}, {ScriptTimer::STOPWATCH, true, false, true},
        {ScriptTimer::COUNTDOWN, true, true, false}, {ScriptTimer::STOPWATCH, true, true, false},
        {ScriptTimer::BREAK, true, false, false},    {ScriptTimer::COUNTDOWN, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.honesty ? " honesty" : " no honesty") +
                     (c.paused ? " paused" : ""));
        St().honestyModeToggle = c.honesty;
        Start(c.mode, 25);
        Run(60);
        if (c.paused) S().PauseButton();
        LeaveAndComeBack();
        EXPECT_EQ(Visible("HonestyMode UI"), c.asked);
        if (c.asked) {
            // The first thing shown is the question panel; the wheel's page opens only after the
            // answer that the user was distracted.
            EXPECT_FALSE(Visible("HonestyMode UI/DistractedPage"));
            // The question does not stop the session.
            EXPECT_TRUE(S().Timer().timerStarted);
            EXPECT_FALSE(S().Timer().isPaused);
            ASSERT_TRUE(Cmd(R"({"cmd":"press","path":"HonestyMode UI/Panel/HonestyModeStudying"})")
                            .find("\"ok\":true") != std::string::npos);
            EXPECT_FALSE(Visible("HonestyMode UI"));
        }
        // A paused session that is stopped ends only once it is resumed, so this has to come
        // before StopStudyYes or the next row would start on top of a live session.
        if (c.paused) S().PlayResumeButton();
        S().StopStudyYes();
        // A stopped break shows its closing page on the next frame. After that frame both kinds of
        // closing page are dismissed, whichever mode the row used.
        app->Frame(0.1f);
        S().AccmPageHomeButton();
        S().ToggleBreakIsOverPage(false);
    }
    // Leaving with no session asks nothing either.
    LeaveAndComeBack();
    EXPECT_FALSE(Visible("HonestyMode UI"));
}

TEST_F(HonestyTest, ComingBackFromAnAdIsExcusedOnceOnly) {
    Start(ScriptTimer::COUNTDOWN, 25);
    Run(60);
    // Set by hand in place of a real ad. The first return uses the flag up, so the second one,
    // with nothing else changed, asks again.
    S().Honesty().adClosedRecently = true;
    LeaveAndComeBack();
    EXPECT_FALSE(Visible("HonestyMode UI"));
    EXPECT_FALSE(S().Honesty().adClosedRecently);
    LeaveAndComeBack();
    EXPECT_TRUE(Visible("HonestyMode UI"));
}

TEST_F(HonestyTest, EachSectorTakesItsPenaltyAndTooFewCoinsTakeNothing) {
    // The rows put the quarter turn from 0 at one coin, 90 and 270 at the start of ad sectors, and
    // 200 in the two-coin sector. A penalty larger than the balance takes nothing: at 200 degrees
    // one coin stays one, it does not drop to 0. The angle -90 is read as 270.
    struct Case {
        float angle;
        int coins, left;
        const char* logged;
        bool ad;  // the reward type is set for an ad (none is ever loaded here: one coin instead)
    } cases[] = {
        {45, 0, 0, "-1 coin", false},  {45, 3, 2, "-1 coin", false}, {89.5f, 1, 0, "-1 coin", false},
        {90, 1, 0, "ad", true},        {179.9f, 0, 0, "ad", true},   {200, 1, 1, "-2 coin", false},
        {200, 5, 3, "-2 coin", false}, {270, 2, 1, "ad", true},      {359.9f, 1, 0, "ad", true},
        {-90, 4, 3, "ad", true},  // the engine's angle is read within 0 up to 360
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("angle " + std::to_string(c.angle) + " with " + std::to_string(c.coins) + " coins");
        SetCoins(c.coins);
        // A known value put in beforehand, so the check below can tell an ad sector, which
        // overwrites it, from a coin sector, which must leave it alone.
        S().Rewards().adRewardType = "dailyLuck";
        Ui("HonestyMode UI").SetActive(true);
        // Marks the end of the log as it is now. Only lines written after this point are searched,
        // so an equal line from an earlier row cannot satisfy the check.
        std::size_t from = vt::log::LinesFrom(0).next;
        S().HonestyModePunishment(c.angle);
        EXPECT_FALSE(Visible("HonestyMode UI"));
        EXPECT_EQ(St().coins, c.left);
        EXPECT_EQ(StoredCoins(), c.left) << "the penalty is saved";
        EXPECT_EQ(TextAt("Menu UI/MenuCoinText"), std::to_string(c.left));
        EXPECT_EQ(S().Rewards().adRewardType, c.ad ? "honestyModeAd" : "dailyLuck");
        auto lines = vt::log::LinesFrom(from).lines;
        EXPECT_TRUE(std::find(lines.begin(), lines.end(), c.logged) != lines.end());
        EXPECT_TRUE(std::find(lines.begin(), lines.end(), "Showing rewarded ad") == lines.end());
    }
}

TEST_F(HonestyTest, TheWheelIsSpunByATorqueAndPaysByTheAngleItRestsAt) {
    SetCoins(5);
    Start(ScriptTimer::COUNTDOWN, 25);
    Run(60);
    LeaveAndComeBack();
    ASSERT_TRUE(
        Cmd(R"({"cmd":"press","path":"HonestyMode UI/Panel/HonestyModeDistracted"})").find("\"ok\":true") !=
        std::string::npos);
    EXPECT_TRUE(Visible("HonestyMode UI/DistractedPage"));
    // The steps add up from the answer: 0.9 s is still within the pause, 1.1 s is just after the
    // torque, 5.85 s is at rest before the penalty, and 6.1 s is just after it. A change to the
    // pause or to the spin time has to be followed here.
    Seconds(0.9);
    EXPECT_EQ(Body().angularVelocity, 0) << "a second's pause before the spin";
    Seconds(0.2);
    EXPECT_GT(Body().angularVelocity, 0);
    float turning = Wheel().Rotation();
    Seconds(0.5);
    EXPECT_NE(Wheel().Rotation(), turning);
    Seconds(4.25);
    // Still on the page, and the wheel at rest where the penalty will be read.
    EXPECT_TRUE(Visible("HonestyMode UI/DistractedPage"));
    EXPECT_TRUE(Body().IsSleeping());
    // The angle is read before the penalty falls, since the expected number of coins is worked out
    // from it afterwards.
    const float rest = HonestyWheel(Wheel()).Angle();
    EXPECT_EQ(St().coins, 5);
    Seconds(0.25);
    EXPECT_FALSE(Visible("HonestyMode UI"));
    EXPECT_FALSE(S().Honesty().Spinning());
    // Two coins go only in the two-coin sector. The ad sectors cost one coin as well, because no
    // ad is loaded, so the other outcome is 4.
    EXPECT_EQ(St().coins, SectorAt(rest) == WheelSector::TwoCoins ? 3 : 4) << "rested at " << rest;
    std::string wheel = Cmd(R"({"cmd":"wheel"})");
    EXPECT_NE(wheel.find("\"resting\":true"), std::string::npos) << wheel;
    EXPECT_NE(wheel.find("\"spinning\":false"), std::string::npos) << wheel;
}

TEST_F(HonestyTest, ASecondDistractedAnswerStopsTheWheelAndPaysOnce) {
    SetCoins(10);
    Start(ScriptTimer::STOPWATCH, 0);
    Run(60);
    LeaveAndComeBack();
    S().HonestyModeDistracted();
    Seconds(2);
    // Two seconds after the answer the wheel is about one second into its spin, so the second
    // answer really does interrupt a turning wheel.
    ASSERT_GT(Body().angularVelocity, 100);
    S().HonestyModeDistracted();
    // At once: the wheel neither turns nor keeps a torque, and stands at 0.
    EXPECT_EQ(Body().angularVelocity, 0);
    EXPECT_EQ(Wheel().Rotation(), 0);
    // The pause starts over with the second answer, so the wheel must still stand still 0.9 s
    // later.
    Seconds(0.9);
    EXPECT_EQ(Body().angularVelocity, 0);
    EXPECT_EQ(Wheel().Rotation(), 0);
    Seconds(6);
    EXPECT_FALSE(Visible("HonestyMode UI"));
    const float rest = HonestyWheel(Wheel()).Angle();
    EXPECT_EQ(St().coins, SectorAt(rest) == WheelSector::TwoCoins ? 8 : 9) << "one penalty, for " << rest;
    // Long enough for a second penalty to show if one were still waiting; the count must stay
    // where the first one left it.
    Seconds(8);
    EXPECT_EQ(St().coins, SectorAt(rest) == WheelSector::TwoCoins ? 8 : 9);
}

TEST_F(HonestyTest, AReturnDuringASpinLeavesTheWheelToDecide) {
    SetCoins(10);
    Start(ScriptTimer::COUNTDOWN, 25);
    Run(60);
    LeaveAndComeBack();
    S().HonestyModeDistracted();
    Seconds(2);
    float speed = Body().angularVelocity;
    ASSERT_GT(speed, 0);
    LeaveAndComeBack(5);
    // A newly asked question would come with this page hidden, so its being visible shows that the
    // return did not ask again.
    EXPECT_TRUE(Visible("HonestyMode UI/DistractedPage"));
    EXPECT_GT(Body().angularVelocity, 0);
    Seconds(5);
    EXPECT_FALSE(Visible("HonestyMode UI"));
    // With ten coins each sector can take its full price, so a lower count proves that a penalty
    // was paid wherever the wheel stopped.
    EXPECT_LT(St().coins, 10);
}

TEST_F(HonestyTest, TheShippedWheelRestsWithinTheSpinAndTurnsAtLeastOnce) {
    Ui("HonestyMode UI").SetActive(true);
    Ui("HonestyMode UI/DistractedPage").SetActive(true);
    app->Frame(1.f / 60.f);
    // Both ends of the torque range are tried: the greatest is the hardest to bring to rest in
    // time, the least is the hardest to get round a whole turn.
    for (float torque : {HonestyWheel::kMinTorque, HonestyWheel::kMaxTorque}) {
        SCOPED_TRACE(torque);
        HonestyWheel wheel(Wheel());
        wheel.Reset();
        wheel.Spin(torque);
        double turned = 0;
        float last = Wheel().Rotation();
        // Five seconds of frames, the time the wheel has between the end of the pause and the
        // reading of the penalty.
        for (int frame = 0; frame < 5 * 60; ++frame) {
            app->Frame(1.f / 60.f);
            float now = Wheel().Rotation();
            // The angle starts again at 0 after 360, so a smaller reading means the wheel passed
            // the top: from 350 to 10 counts as 10 + 360 - 350 = 20 degrees. This holds as long as
            // the wheel turns one way and less than a full turn per frame.
            turned += now >= last ? now - last : now + 360 - last;
            last = now;
        }
        EXPECT_TRUE(wheel.Resting());
        // More than a whole turn even at the least torque: no sector is favoured by where it starts.
        EXPECT_GT(turned, 360);
    }
}

}  // namespace
}  // namespace vantorel
