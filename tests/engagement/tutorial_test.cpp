// The tutorial: its steps, the timed countdown and coin, its end in the store, and replaying it.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Script.h"
#include "engagement/TutorialManagerScript.h"
#include "store/ShopManagerScript.h"
#include "support/AppFixture.h"

namespace vantorel {
namespace {

// Walks through the tutorial by pressing its buttons by path and running short frames, then reads
// which steps and countdown frames are on. Steps 1 to 3 and 5 to 6 move on by a button, while step
// 4 moves on by time alone, so a test that wants to get past it has to run the frames. The helpers
// return lists of what is shown, so two steps on at once, or none, fail a comparison with a single
// number.
struct TutorialTest : testing::AppFixture {
    void SetUp() override {
        AppFixture::SetUp();
        Launch();  // a first start shows the tutorial
    }
    bool Press(const std::string& path) {
        return Cmd(R"({"cmd":"press","path":")" + path + "\"}").find("\"ok\":true") != std::string::npos;
    }
    // The steps shown, by number.
    std::vector<int> ShownSteps() {
        std::vector<int> shown;
        for (int step = 1; step <= 6; ++step)
            if (Visible("Tutorial/Steps/Step" + std::to_string(step))) shown.push_back(step);
        return shown;
    }
    std::vector<int> ShownFrames() {
        std::vector<int> shown;
        // Reads each frame's own switch, not whether it is visible, so the countdown can be
        // checked even while step 4 is hidden.
        for (int frame = 1; frame <= 7; ++frame)
            if (Ui("Tutorial/Steps/Step4/studyui/countdowntext/" + std::to_string(frame)).ActiveSelf())
                shown.push_back(frame);
        return shown;
    }
    void Seconds(double s) {
        // The half added before the cut to a whole number rounds to the nearest count, so a
        // quotient slightly under a whole number loses no frame: 0.25 seconds are 5 frames, 1.3
        // are 26.
        for (int i = 0, n = static_cast<int>(s / 0.05 + 0.5); i < n; ++i) app->Frame(0.05f);
    }
    // Counts over all sounds played since the launch, so a test compares with an earlier count and
    // not with a fixed number.
    int Chimes() {
        return static_cast<int>(std::count(app->Audio().played.begin(), app->Audio().played.end(), "chime"));
    }
    void AdvanceTo4() {
        ASSERT_TRUE(Press("Tutorial/Steps/Step1/NextStep(2)"));
        ASSERT_TRUE(Press("Tutorial/Steps/Step2/NextStep(3)"));
        ASSERT_TRUE(Press("Tutorial/Steps/Step3/NextStep(4)"));
    }
};

TEST_F(TutorialTest, TheCountdownShowsOneFrameEveryHalfSecondThenMovesOnByItself) {
    ASSERT_TRUE(Visible("Tutorial"));
    EXPECT_EQ(ShownSteps(), std::vector<int>{1});
    AdvanceTo4();
    EXPECT_EQ(ShownSteps(), std::vector<int>{4});
    EXPECT_TRUE(Ui("Tutorial/Steps/Step4").Find("NextStep(5)") == nullptr) << "it cannot be skipped ahead";
    // Half-way through each half second, exactly one frame shows: 1, 2, ... 7.
    Seconds(0.25);
    for (int frame = 1; frame <= 7; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(ShownFrames(), std::vector<int>{frame});
        EXPECT_EQ(ShownSteps(), std::vector<int>{4});
        Seconds(0.5);
    }
    // 3.75 seconds in: step 5, after 3.5.
    EXPECT_EQ(ShownSteps(), std::vector<int>{5});
}

TEST_F(TutorialTest, StepSixChimesOnceShowsTheCoinBrieflyAndTheEndOpensTheStore) {
    AdvanceTo4();
    // 4 seconds are more than the 7 x 0.5 = 3.5 of the countdown.
    Seconds(4);
    ASSERT_EQ(ShownSteps(), std::vector<int>{5});
    // Earlier steps may have chimed too, so the count before the press is the base for both
    // checks.
    int before = Chimes();
    ASSERT_TRUE(Press("Tutorial/Steps/Step5/NextStep(6)"));
    EXPECT_EQ(Chimes(), before + 1);
    EXPECT_TRUE(Visible("Tutorial/Steps/Step6/fakecoin"));
    // The coin still shows at 1.3 seconds and is gone at 1.5, so the time it stays has to end
    // between the two.
    Seconds(1.3);
    EXPECT_TRUE(Visible("Tutorial/Steps/Step6/fakecoin"));
    Seconds(0.2);
    EXPECT_FALSE(Visible("Tutorial/Steps/Step6/fakecoin"));
    EXPECT_EQ(Chimes(), before + 1);
    // The last button has no seventh step to open. It closes the tutorial and shows the store.
    ASSERT_TRUE(Press("Tutorial/Steps/Step6/NextStep(7)"));
    EXPECT_FALSE(Visible("Tutorial"));
    EXPECT_TRUE(Visible("Store UI"));
}

TEST_F(TutorialTest, ReplayingStartsAgainAtStepOneOverTheSettings) {
    AdvanceTo4();
    Seconds(4);
    ASSERT_TRUE(Press("Tutorial/Steps/Step5/NextStep(6)"));
    ASSERT_TRUE(Press("Tutorial/Steps/Step6/NextStep(7)"));
    ShopManagerScript::Instance()->MenuButton();
    ShopManagerScript::Instance()->SettingsButton();
    ASSERT_TRUE(Press("Settings UI/Panel/TutorialButton"));
    EXPECT_TRUE(Visible("Tutorial"));
    EXPECT_FALSE(Visible("Settings UI"));
    EXPECT_EQ(ShownSteps(), std::vector<int>{1});
    // The first pass ran the countdown to its end, so frame 1 being on again means that it was
    // reset along with the steps.
    EXPECT_EQ(ShownFrames(), std::vector<int>{1});
    EXPECT_FALSE(Ui("Tutorial/Steps/Step6/fakecoin").ActiveInHierarchy());
}

TEST_F(TutorialTest, SkippingDuringTheCountdownAndReplayingStaysAtStepOne) {
    AdvanceTo4();
    // Leaves with the countdown a second in, when 2.5 seconds are still to run.
    Seconds(1);
    ASSERT_TRUE(Press("Tutorial/Steps/Step4/CloseTutorial"));
    EXPECT_FALSE(Visible("Tutorial"));
    Script::Instance()->TutorialButton();
    // The countdown of the pass left early would have moved the new pass on to step 5.
    Seconds(4);
    EXPECT_EQ(ShownSteps(), std::vector<int>{1});
    EXPECT_EQ(ShownFrames(), std::vector<int>{1});
}

TEST_F(TutorialTest, EveryStepCanBeLeftEarly) {
    for (int step = 1; step <= 6; ++step) {
        SCOPED_TRACE(step);
        // Starts a new pass for each step, so this also checks that leaving at one step does not
        // spoil the next pass.
        Script::Instance()->TutorialButton();
        for (int next = 2; next <= step; ++next) {
            // Step 4 has no button to step 5, so the countdown is waited out. To reach step 6 the
            // loop presses three times, waits, then presses once more.
            if (next == 5) {
                Seconds(4);
            } else {
                ASSERT_TRUE(Press("Tutorial/Steps/Step" + std::to_string(next - 1) + "/NextStep(" +
                                  std::to_string(next) + ")"));
            }
        }
        ASSERT_EQ(ShownSteps(), std::vector<int>{step});
        ASSERT_TRUE(Press("Tutorial/Steps/Step" + std::to_string(step) + "/CloseTutorial"));
        EXPECT_FALSE(Visible("Tutorial"));
        // Leaving early goes back without opening the store, even from step 6, where the other
        // button does open it.
        EXPECT_FALSE(Visible("Store UI"));
    }
}

}  // namespace
}  // namespace vantorel
