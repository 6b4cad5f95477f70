// Challenge mode: the goal page's slider and its reading, confirming, leaving, and the meter's scale.
#include <gtest/gtest.h>

#include <cmath>

#include "bunny/HappyMeter.h"
#include "session/ChallengeGoal.h"
#include "session/session_fixture.h"
#include "store/ShopManagerScript.h"

namespace vantorel {
namespace {

struct ChallengeTest : testing::SessionFixture {
    // The toggle lies on the settings page, so that page is opened first. Switching it on opens
    // the goal page, but the mode itself waits for the confirm button. A failed ASSERT in this
    // helper returns from the helper alone; the calling test runs on.
    void OpenGoalPage() {
        ShopManagerScript::Instance()->SettingsButton();
        ASSERT_TRUE(Ok(Cmd(R"({"cmd":"set","path":"Settings UI/Panel/ChallengeToggle","value":true})")));
    }
    // Goes through the command interface like a user's drag, with the number written into the JSON
    // text, 2.3 as "2.300000".
    void SetGoal(float hours) {
        ASSERT_TRUE(Ok(Cmd(
            R"({"cmd":"set","path":"ChallengeModeUI/Panel/CustomChallengeModeSliderValueChanged","value":)" +
            std::to_string(hours) + "}")));
    }
    // Looks for the exact text without a space after the colon, so it depends on how the answers
    // are written.
    bool Ok(const std::string& answer) { return answer.find("\"ok\":true") != std::string::npos; }
    vt::Slider& GoalSlider() {
        return *Ui("ChallengeModeUI/Panel/CustomChallengeModeSliderValueChanged").GetComponent<vt::Slider>();
    }
    float BarWidth() { return Ui("Menu UI/HappyMeterUI/meterFill").Size().x; }
};

TEST_F(ChallengeTest, TheSliderKeepsTheGoalAboveZeroOnHalfHourSteps) {
    OpenGoalPage();
    EXPECT_TRUE(Visible("ChallengeModeUI"));
    EXPECT_FALSE(Visible("Settings UI"));
    EXPECT_EQ(TextAt("ChallengeModeUI/Panel/HoursPerDayText"), "6") << "the page starts at the goal in force";
    struct Case {
        float set;
        const char* shown;
    } cases[] = {{0, "0.5"}, {0.1f, "0.5"}, {2.3f, "2.5"}, {4, "4"}, {11.8f, "12"}, {30, "12"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        SetGoal(c.set);
        EXPECT_EQ(TextAt("ChallengeModeUI/Panel/HoursPerDayText"), c.shown);
        // The slider's own value must be snapped too, not just the text, or the handle and the
        // reading would disagree.
        EXPECT_EQ(GoalSlider().Value(), challenge::SnapGoal(c.set));
    }
    EXPECT_GT(GoalSlider().minValue, 0);
}

// The decimal sign follows the locale, and a whole number is written without decimals. When
// reading, the whole text has to be a number, so "4 hours" is refused, as is 1e40, which is too
// large for a float.
TEST_F(ChallengeTest, GoalsAreReadInTheCulturesFormatAndOnlyPositiveFiniteOnesCount) {
    EXPECT_EQ(challenge::FormatGoal(2.5f, "de_DE"), "2,5");
    EXPECT_EQ(challenge::FormatGoal(2.5f, "en_US"), "2.5");
    EXPECT_EQ(challenge::FormatGoal(4, "de_DE"), "4");
    struct Case {
        const char* text;
        const char* locale;
        float goal;  // 0: refused
    } cases[] = {
        {"4", "en_US", 4},  {"2.5", "en_US", 2.5f}, {"2,5", "de_DE", 2.5f}, {"0", "en_US", 0},
        {"-1", "en_US", 0}, {"", "en_US", 0},       {"abc", "en_US", 0},    {"4 hours", "en_US", 0},
        {"∞", "en_US", 0},  {"NaN", "en_US", 0},    {"1e40", "en_US", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto goal = challenge::ParseGoal(c.text, c.locale);
        if (c.goal > 0) {
            ASSERT_TRUE(goal);
            EXPECT_FLOAT_EQ(*goal, c.goal);
        } else {
            EXPECT_FALSE(goal);
        }
    }
}

TEST_F(ChallengeTest, ConfirmingEmptiesTheMeterShowsItAndScalesEveryChange) {
    // Starts with the meter hidden and holding points, so that the checks after confirming can
    // tell that it was emptied and shown.
    St().happyMeterToggle = false;
    HappyMeter::ShowHappyMeterBasedOffPref();
    HappyMeter::UpdateHMBar(200);
    OpenGoalPage();
    SetGoal(4);
    ASSERT_TRUE(Ok(Cmd(R"({"cmd":"press","path":"ChallengeModeUI/Panel/ChallengeModeConfirm"})")));
    EXPECT_TRUE(St().challengeModeToggle);
    EXPECT_FLOAT_EQ(St().challengeModeHoursPerDayGoal, 4);
    EXPECT_FLOAT_EQ(St().hmPoints, 0);
    // The log spells "true" in lower case here, but "False" with a capital when the page is left
    // unconfirmed.
    EXPECT_TRUE(Logged("[Saving challenge mode: true]"));
    EXPECT_TRUE(Visible("Settings UI"));
    EXPECT_FALSE(Visible("ChallengeModeUI"));
    EXPECT_TRUE(Ui("Settings UI/Panel/happyToggle").GetComponent<vt::Toggle>()->IsOn());
    EXPECT_TRUE(St().happyMeterToggle);
    EXPECT_TRUE(Visible("Menu UI/HappyMeterUI"));

    // Gains and losses alike count 2.5 / 4 of themselves, and the bar follows.
    HappyMeter::UpdateHMBar(10);
    // With a goal of 4 hours the factor is 2.5 / 4 = 0.625, so 10 points count as 6.25. A full
    // meter is 500 points, which makes the bar 1.25 % of its width.
    EXPECT_FLOAT_EQ(St().hmPoints, 6.25f);
    EXPECT_NEAR(BarWidth(), 6.25f / 500 * HappyMeter::kBarWidth, 1e-3);
    // FinishedStudying takes minutes, so this is four hours.
    HappyMeter::FinishedStudying(4 * 60);  // the goal studied fills the meter
    EXPECT_FLOAT_EQ(St().hmPoints, 500);
    EXPECT_NEAR(BarWidth(), HappyMeter::kBarWidth, 1e-3);
    // A loss of 40 is scaled to 25, which leaves 475.
    HappyMeter::UpdateHMBar(-40);
    EXPECT_FLOAT_EQ(St().hmPoints, 475);
}

TEST_F(ChallengeTest, AGoalThatCannotBeReadKeepsThePreviousOne) {
    for (const char* text : {"0", "soon"}) {
        SCOPED_TRACE(text);
        St().challengeModeToggle = false;
        St().challengeModeHoursPerDayGoal = 3;
        OpenGoalPage();
        // The slider can't produce such a text, so it is written straight into the label that
        // confirming reads.
        vt::SetNodeText(Ui("ChallengeModeUI/Panel/HoursPerDayText"), text);
        // Moves the log mark past the lines written so far; otherwise the second round could pass
        // on the first round's message.
        logStart = vt::log::LinesFrom(0).next;
        S().ChallengeModeConfirm();
        EXPECT_TRUE(Logged("custom challenge mode parsing catched for some reason"));
        // Confirming still switches the mode on; the unreadable text costs the user the new goal,
        // not the mode.
        EXPECT_TRUE(St().challengeModeToggle);
        EXPECT_FLOAT_EQ(St().challengeModeHoursPerDayGoal, 3);
        // With the kept goal of 3, 12 points count 12 * 2.5 / 3 = 10. Had the goal become 0, the
        // division would give infinity. Reaching 10 in the second round as well shows that
        // confirming empties the meter again.
        HappyMeter::UpdateHMBar(12);
        EXPECT_TRUE(std::isfinite(St().hmPoints));
        EXPECT_FLOAT_EQ(St().hmPoints, 10);
    }
}

TEST_F(ChallengeTest, LeavingThePageLeavesChallengeModeOff) {
    OpenGoalPage();
    SetGoal(8);
    ASSERT_TRUE(Ok(Cmd(R"({"cmd":"press","path":"ChallengeModeUI/Panel/ChallengeModeUIClose"})")));
    EXPECT_FALSE(St().challengeModeToggle);
    EXPECT_FLOAT_EQ(St().challengeModeHoursPerDayGoal, 6);
    EXPECT_TRUE(Logged("[Saving challenge mode: False]"));
    // The toggle was switched on to open the page, so leaving has to set it back to match the
    // mode.
    EXPECT_FALSE(Ui("Settings UI/Panel/ChallengeToggle").GetComponent<vt::Toggle>()->IsOn());
    EXPECT_TRUE(Visible("Settings UI"));
    EXPECT_FALSE(Visible("ChallengeModeUI"));
    // Opening again starts from the goal in force, not from the one left unconfirmed.
    OpenGoalPage();
    EXPECT_EQ(TextAt("ChallengeModeUI/Panel/HoursPerDayText"), "6");
}

TEST_F(ChallengeTest, SwitchingOffKeepsGoalAndMeterAndSwitchingOnEmptiesItAgain) {
    OpenGoalPage();
    // A goal of 2.5 hours makes the factor exactly 1, so 100 points stay 100 and the later checks
    // need no scaling.
    SetGoal(2.5f);
    S().ChallengeModeConfirm();
    HappyMeter::UpdateHMBar(100);
    ASSERT_FLOAT_EQ(St().hmPoints, 100);
    ASSERT_TRUE(Ok(Cmd(R"({"cmd":"set","path":"Settings UI/Panel/ChallengeToggle","value":false})")));
    EXPECT_FALSE(St().challengeModeToggle);
    EXPECT_FLOAT_EQ(St().challengeModeHoursPerDayGoal, 2.5f);
    EXPECT_FLOAT_EQ(St().hmPoints, 100);
    ASSERT_TRUE(Ok(Cmd(R"({"cmd":"set","path":"Settings UI/Panel/ChallengeToggle","value":true})")));
    EXPECT_TRUE(Visible("ChallengeModeUI"));
    EXPECT_EQ(TextAt("ChallengeModeUI/Panel/HoursPerDayText"), "2.5");
    // Confirming the same goal again still starts the meter from zero.
    S().ChallengeModeConfirm();
    EXPECT_FLOAT_EQ(St().hmPoints, 0);
    // While on, the toggle's "on" opens nothing.
    Ui("ChallengeModeUI").SetActive(false);
    S().ChallengeModeUIOpen(true);
    EXPECT_FALSE(Visible("ChallengeModeUI"));
}

}  // namespace
}  // namespace vantorel
