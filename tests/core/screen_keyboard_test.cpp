// The keyboard on the screens that have no navigator of their own, through the driver's key command:
// Enter uses the framed control, the arrows move a slider, the back key keeps its meaning, and the main
// screen's letter shortcuts start, pause and resume a session and open the store, statistics and to-do.
#include <gtest/gtest.h>

#include <string>

#include "core/ScreenKeyboard.h"
#include "core/Script.h"
#include "platform/engine/Controls.h"
#include "support/AppFixture.h"
#include "support/DriverJson.h"

namespace vantorel {
namespace {

struct ScreenKeyboardTest : testing::AppFixture {
    void SetUp() override {
        AppFixture::SetUp();
        StartWith("");
    }
    // A returning user's main screen, with these saved-state members too.
    void StartWith(const std::string& members) {
        LaunchFresh(R"({"bunnyName": "Pom", "hmTutorialCompleted": true, "isTutorialCompleted": true,)"
                    R"( "announcementCounter": 69)" +
                        members + "}",
                    [](vt::PreferenceStore& p) {
                        p.SetInt("2023MochletPromo", 1);
                        p.SetInt("askLanguage", 1);
                    },
                    "2026-03-14T09:00:00");
    }
    void Key(const std::string& key, bool shift = false) {
        auto answer = testing::Parse(
            Cmd(R"({"cmd":"key","key":")" + key + R"(","shift":)" + (shift ? "true" : "false") + "}"));
        ASSERT_TRUE(answer["ok"].GetBool()) << key;
    }
    std::string Focused() {
        auto& keys = *app->World().Root().Require("Canvas/UIContainer").GetComponent<ScreenKeyboard>();
        vt::Node* n = keys.Navigator().Focused();
        return n ? n->Name() : "";
    }
    // Tabs until the control of that name is framed; false when a round passes without it.
    bool TabTo(const std::string& name) {
        for (int i = 0; i < 60; ++i) {
            Key("tab");
            if (Focused() == name) return true;
        }
        return false;
    }
};

TEST_F(ScreenKeyboardTest, TheFrameFollowsTabAndEnterUsesTheFramedControl) {
    EXPECT_FALSE(Visible("FocusRing"));
    Key("tab");
    EXPECT_EQ(Focused(), "Hamburger");
    ASSERT_TRUE(Visible("FocusRing"));
    vt::Node& ring = Ui("FocusRing");
    vt::Node& burger = Ui("Menu UI/Hamburger");
    EXPECT_NEAR(ring.ScreenPosition().x, burger.ScreenPosition().x, 0.5);
    EXPECT_NEAR(ring.ScreenPosition().y, burger.ScreenPosition().y, 0.5);
    EXPECT_GT(ring.Size().x, burger.Size().x);
    Key("enter");
    Cmd(R"({"cmd":"step"})");  // the press lands a frame after Enter
    EXPECT_TRUE(Visible("Menu UI/Hamburger/Content"));
    Key("tab");
    EXPECT_EQ(Focused(), "todoButton");  // the first button of the opened menu, in reading order
    Key("tab", true);
    EXPECT_EQ(Focused(), "Hamburger");
    // A tap hides the frame until the keys are used again.
    Cmd(R"({"cmd":"tap","x":100,"y":700})");
    EXPECT_FALSE(Visible("FocusRing"));
}

TEST_F(ScreenKeyboardTest, ArrowsMoveTheFramedSliderAndAPopUpHoldsTheFrame) {
    Cmd(R"({"cmd":"press","path":"Menu UI/Hamburger"})");
    Cmd(R"({"cmd":"press","path":"Menu UI/Hamburger/Content/studyButton"})");
    ASSERT_TRUE(TabTo("timerSlider"));
    auto& slider = *Ui("Study Settings UI/timerSlider").GetComponent<vt::Slider>();
    const float before = slider.Value();
    Key("right");
    EXPECT_GT(slider.Value(), before);
    Key("left");
    Key("left");
    EXPECT_LT(slider.Value(), before);
    EXPECT_EQ(Focused(), "timerSlider");
    // The mode picker's own controls only, while it is open.
    ASSERT_TRUE(TabTo("TimerModeButton"));
    Key("space");
    Cmd(R"({"cmd":"step"})");
    ASSERT_TRUE(Visible("Study Settings UI/TimerModePrompt"));
    for (int i = 0; i < 8; ++i) {
        Key("tab");
        EXPECT_TRUE(Focused() == "Countdown" || Focused() == "Stopwatch" || Focused() == "Break (no coins)" ||
                    Focused() == "TimerModeOk")
            << Focused();
    }
}

TEST_F(ScreenKeyboardTest, SStartsPausesAndResumesASessionAndTheMenuKeysWaitForItsEnd) {
    Key("s");
    EXPECT_TRUE(Visible("Study UI"));
    EXPECT_TRUE(Script::Instance()->Timer().timerStarted);
    Key("b");  // the menu is locked during a session
    EXPECT_FALSE(Visible("Store UI"));
    Key("s");
    EXPECT_TRUE(Visible("Break UI"));
    EXPECT_TRUE(Script::Instance()->Timer().isPaused);
    Key("s");
    EXPECT_FALSE(Visible("Break UI"));
    EXPECT_FALSE(Script::Instance()->Timer().isPaused);
    EXPECT_TRUE(Visible("Study UI"));
}

TEST_F(ScreenKeyboardTest, LettersOpenTheStoreTheStatisticsAndTheToDoList) {
    struct Case {
        const char* key;
        const char* screen;
    } cases[] = {{"b", "Store UI"}, {"g", "Newstats UI"}, {"t", "Todo UI"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.key);
        Key(c.key);
        EXPECT_TRUE(Visible(c.screen));
        Ui(c.screen).SetActive(false);
        Cmd(R"({"cmd":"step"})");
    }
    // Another letter does nothing.
    Key("x");
    for (auto& c : cases) EXPECT_FALSE(Visible(c.screen));
}

TEST_F(ScreenKeyboardTest, TheBackKeySendsTheAppAwayAndClosesNoScreen) {
    int sentAway = 0;
    app->Platform().app.moveTaskToBack = [&] { ++sentAway; };
    Key("b");
    ASSERT_TRUE(Visible("Store UI"));
    Key("escape");
    EXPECT_EQ(sentAway, 1);
    EXPECT_TRUE(Visible("Store UI"));
}

TEST_F(ScreenKeyboardTest, RFramesTheRoomsObjectsAndTheArrowsMoveAndSaveThem) {
    StartWith(
        R"(, "ownedItems": [)"
        R"({"name": "pizza", "category": "food", "visible": true, "x": 0, "y": 0, "scaleX": 1, "scaleY": 1},)"
        R"({"name": "cookies", "category": "food", "visible": true, "x": 100, "y": -200, "scaleX": 1,)"
        R"( "scaleY": 1}])");
    auto& keys = *app->World().Root().Require("Canvas/UIContainer").GetComponent<ScreenKeyboard>();
    Key("r");
    ASSERT_NE(keys.RoomObject(), nullptr);
    const std::string first = keys.RoomObject()->Name();
    EXPECT_TRUE(Visible("FocusRing"));
    const vt::Vec3 at = keys.RoomObject()->LocalPosition();
    Key("right");
    Key("up", true);
    EXPECT_FLOAT_EQ(keys.RoomObject()->LocalPosition().x, at.x + ScreenKeyboard::kRoomStep);
    EXPECT_FLOAT_EQ(keys.RoomObject()->LocalPosition().y, at.y + ScreenKeyboard::kRoomBigStep);
    // Saved as a drag saves it.
    const PlayerOwnedItem* record = nullptr;
    for (const PlayerOwnedItem& i : St().ownedItems)
        if (i.name == first) record = &i;
    ASSERT_NE(record, nullptr);
    EXPECT_FLOAT_EQ(record->x, at.x + ScreenKeyboard::kRoomStep);
    EXPECT_FLOAT_EQ(record->y, at.y + ScreenKeyboard::kRoomBigStep);
    EXPECT_TRUE(Logged("Saving dragged item: " + first));
    Key("r");
    EXPECT_NE(keys.RoomObject()->Name(), first);
    Key("r");
    EXPECT_EQ(keys.RoomObject()->Name(), first);  // round again
    // Tab leaves the room for the controls.
    Key("tab");
    EXPECT_EQ(keys.RoomObject(), nullptr);
    EXPECT_EQ(Focused(), "Hamburger");
    // A frozen room's objects stay put.
    Script::Instance()->Room().FreezeRoomLogicToggle(true);
    Key("r");
    EXPECT_EQ(keys.RoomObject(), nullptr);
}

}  // namespace
}  // namespace vantorel
