/*
 * Works the settings panel through the store fixture, from a launch on a fragment of saved JSON to
 * the nodes that end up shown. The tests open the panel by pressing the menu buttons or by calling
 * the shop script, then set, type into or press its controls by node path. A change is looked for
 * in the view, in the running state (St), in the stored copy (Stored) or in the device
 * preferences. LaunchWith comes first in each test, and the panel is opened before its controls
 * are used.
 */
#include <functional>
#include <string>

#include "platform/engine/InputField.h"
#include "platform/engine/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextPlacement.h"
#include "platform/render/TextRenderer.h"
#include "store_fixture.h"

namespace vantorel {
namespace {

using StoreSettingsTest = testing::StoreFixture;

// Ends in a slash so that a control's name can follow directly. Being a plain pointer, it has to
// be wrapped in std::string before anything is added to it.
constexpr const char* kPanel = "Settings UI/Panel/";

// Both positions are needed: with one alone, a toggle that ignored the save and kept its default
// could still pass.
TEST_F(StoreSettingsTest, OpeningTheSettingsShowsTheSavedValues) {
    struct Case {
        const char* state;
        bool on;  // every toggle is expected in this position
    } cases[] = {
        {R"("bunnyName": "Pom", "bunnyNameToggle": false, "happyMeterToggle": false, "challengeModeToggle": false,
            "honestyModeToggle": false, "powerSaverToggle": false, "freezeDraggables": false)",
         false},
        {R"("bunnyName": "Pom", "bunnyNameToggle": true, "happyMeterToggle": true, "challengeModeToggle": true,
            "honestyModeToggle": true, "powerSaverToggle": true, "freezeDraggables": true)",
         true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.on ? "all on" : "all off");
        LaunchWith(c.state);
        ASSERT_TRUE(Press("Menu UI/Hamburger"));
        ASSERT_TRUE(Press("Menu UI/Hamburger/Content/settingsButton"));
        EXPECT_TRUE(Visible("Settings UI"));
        for (const char* toggle :
             {"bunnyToggle", "happyToggle", "ChallengeToggle", "HonestyModeToggle", "PowerSaveToggle"})
            EXPECT_EQ(Ui(std::string(kPanel) + toggle).GetComponent<vt::Toggle>()->IsOn(), c.on) << toggle;
        EXPECT_EQ(Ui(std::string(kPanel) + "bunnyNameInputField").GetComponent<vt::InputField>()->GetText(),
                  "Pom");
        // The button names what the next press will do, so a saved freezeDraggables of true shows
        // unfreezeText and hides freezeText.
        EXPECT_EQ(Visible(std::string(kPanel) + "freezeButton/unfreezeText"), c.on);
        EXPECT_EQ(Visible(std::string(kPanel) + "freezeButton/freezeText"), !c.on);
        EXPECT_FALSE(Logged("catched"));
        ASSERT_TRUE(Press(std::string(kPanel) + "SettingsExitButton"));
        EXPECT_FALSE(Visible("Settings UI"));
    }
}

// The same predicate is run on the running state and on the stored copy, so a change that reached
// memory but was not written fails on the second check.
TEST_F(StoreSettingsTest, EachControlSavesItsFieldWithItsMessage) {
    struct Case {
        const char* command;  // driver command on a settings control
        const char* message;
        std::function<bool(const State&)> saved;
    } cases[] = {
        {R"({"cmd":"set","path":"Settings UI/Panel/bunnyToggle","value":false})",
         "[Saving bunny name toggle: False]", [](const State& s) { return !s.bunnyNameToggle; }},
        {R"({"cmd":"type","path":"Settings UI/Panel/bunnyNameInputField","text":"Clover"})",
         "[Saving bunny name: Clover]",
         [](const State& s) { return s.bunnyName == std::optional<std::string>("Clover"); }},
        {R"({"cmd":"set","path":"Settings UI/Panel/happyToggle","value":false})",
         "[Saving happy meter toggle: False]", [](const State& s) { return !s.happyMeterToggle; }},
        {R"({"cmd":"set","path":"Settings UI/Panel/HonestyModeToggle","value":true})",
         "[Saving honestymode toggle: True]", [](const State& s) { return s.honestyModeToggle; }},
        {R"({"cmd":"set","path":"Settings UI/Panel/PowerSaveToggle","value":true})",
         "[Saving powersave toggle: True]", [](const State& s) { return s.powerSaverToggle; }},
        {R"({"cmd":"press","path":"Settings UI/Panel/freezeButton"})", "[Freeze draggables set to: True]",
         [](const State& s) { return s.freezeDraggables; }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Only the name is in the save, so the other fields start at their defaults, and a fresh
        // launch keeps one case's change from satisfying a later one.
        LaunchWith(R"("bunnyName": "Pom")");
        Shop().SettingsButton();
        ASSERT_TRUE(Ok(Cmd(c.command)));
        EXPECT_TRUE(Logged(c.message));
        EXPECT_TRUE(c.saved(St()));
        EXPECT_TRUE(c.saved(Stored()));
    }
}

// All steps share one launch and build on each other, so their order matters: the meter is hidden
// before it is shown again, and the second freeze press undoes the first.
TEST_F(StoreSettingsTest, ControlsAlsoChangeWhatTheyShow) {
    LaunchWith(R"("bunnyName": "Pom")");
    Shop().SettingsButton();
    Cmd(R"({"cmd":"set","path":"Settings UI/Panel/bunnyToggle","value":false})");
    EXPECT_FALSE(Visible("Menu UI/BunnyName"));
    Cmd(R"({"cmd":"set","path":"Settings UI/Panel/happyToggle","value":false})");
    EXPECT_FALSE(Visible("Menu UI/HappyMeterUI"));
    EXPECT_EQ(Session().mostRecentEmotionalState, "");
    Cmd(R"({"cmd":"set","path":"Settings UI/Panel/happyToggle","value":true})");
    EXPECT_TRUE(Visible("Menu UI/HappyMeterUI"));
    Cmd(R"({"cmd":"press","path":"Settings UI/Panel/freezeButton"})");
    EXPECT_TRUE(Visible("Settings UI/Panel/freezeButton/unfreezeText"));
    Cmd(R"({"cmd":"press","path":"Settings UI/Panel/freezeButton"})");
    EXPECT_TRUE(Visible("Settings UI/Panel/freezeButton/freezeText"));
    EXPECT_FALSE(St().freezeDraggables);
    // Two nodes are called HonestyModeHelpToggle: the one on the panel opens the explanation, the
    // one inside the explanation closes it.
    Cmd(R"({"cmd":"press","path":"Settings UI/Panel/HonestyModeHelpToggle"})");
    EXPECT_TRUE(Visible("Settings UI/Panel/HonestyModeHelpPop"));
    Cmd(R"({"cmd":"press","path":"Settings UI/Panel/HonestyModeHelpPop/HonestyModeHelpToggle"})");
    EXPECT_FALSE(Visible("Settings UI/Panel/HonestyModeHelpPop"));
    Cmd(R"({"cmd":"press","path":"Settings UI/Panel/Help"})");
    EXPECT_FALSE(Visible("Settings UI"));
    EXPECT_TRUE(Visible("HappyMeterPromptUI"));
}

TEST_F(StoreSettingsTest, LargerTextGrowsEveryTextWithinItsBoxAndIsKeptOnTheDevice) {
    LaunchWith(R"("bunnyName": "Pom")");
    vt::RenderSystem render;
    vt::TextRenderer text;
    vt::Node& title = Ui("Settings UI/Panel/Title");
    // Reads textScale at each call, so the same lambda measures the title before and after the
    // switch.
    auto drawn = [&] {
        return *vt::DrawnTextRect(title, *title.GetComponent<vt::Text>(), text, app->World().textScale);
    };
    ASSERT_TRUE(Press("Menu UI/Hamburger"));
    ASSERT_TRUE(Press("Menu UI/Hamburger/Content/settingsButton"));
    const vt::Rect normal = drawn();
    EXPECT_FALSE(Ui(std::string(kPanel) + "LargerTextToggle").GetComponent<vt::Toggle>()->IsOn());
    ASSERT_TRUE(Ok(Cmd(R"({"cmd":"set","path":"Settings UI/Panel/LargerTextToggle","value":true})")));
    EXPECT_FLOAT_EQ(app->World().textScale, 1.25f);
    const vt::Rect larger = drawn();
    // The scale grows by 1.25, but fitting to the box may take some of that back, so 1.15 is the
    // bound: a title 40 high has to become higher than 46.
    EXPECT_GT(larger.h, normal.h * 1.15f);
    EXPECT_LE(larger.w, title.Size().x);  // fitted to its box
    EXPECT_LE(larger.h, title.Size().y);
    // Not part of the saved state: it stays with this device, also across a cloud load.
    EXPECT_EQ(app->Platform().prefs->GetInt("largerText", 0), 1);
    // The title node and the lambda belong to the run before this point. Afterwards nodes are
    // looked up again by path.
    Relaunch();
    EXPECT_FLOAT_EQ(app->World().textScale, 1.25f);
    ASSERT_TRUE(Press("Menu UI/Hamburger"));
    ASSERT_TRUE(Press("Menu UI/Hamburger/Content/settingsButton"));
    EXPECT_TRUE(Ui(std::string(kPanel) + "LargerTextToggle").GetComponent<vt::Toggle>()->IsOn());
    ASSERT_TRUE(Ok(Cmd(R"({"cmd":"set","path":"Settings UI/Panel/LargerTextToggle","value":false})")));
    EXPECT_FLOAT_EQ(app->World().textScale, 1.f);
}

}  // namespace
}  // namespace vantorel
