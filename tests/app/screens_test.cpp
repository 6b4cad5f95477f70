// Every screen as a person meets it: no label sticks out of what it sits on or touches another, every
// label can be read against what lies behind it (also with larger text), and the keyboard alone reaches
// every control that a pointer can reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/ScreenKeyboard.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/KeyboardNavigator.h"
#include "platform/engine/PointerRouter.h"
#include "platform/engine/World.h"
#include "platform/render/AssetLibrary.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextRenderer.h"
#include "support/AppFixture.h"
#include "support/DriverJson.h"
#include "support/LayoutCheck.h"
#include "tools/FlashCardsScript.h"
#include "tools/TodoScript.h"

namespace vantorel {
namespace {

constexpr const char* kReturning =
    R"({"bunnyName": "Pom", "hmTutorialCompleted": true, "isTutorialCompleted": true, "announcementCounter": 69,)"
    R"( "coins": 5000, "carrots": 40})";

// A screen: the controls pressed from the main screen to open it, and the screen that is then on top.
struct Screen {
    const char* name;
    std::vector<std::string> presses;
    const char* top;
    bool firstRun = false;        // opened by a fresh start instead of from a returning user's main screen
    const char* shown = nullptr;  // a label that must be among those checked (shown first when hidden)
    bool ownKeys = false;         // the screen runs a navigator of its own
};

const std::string kMenu = "Menu UI/Hamburger/Content/";
const std::string kStudy = "Study Settings UI/";

std::vector<Screen> Screens() {
    return {
        {"MainScreen", {"Menu UI/Hamburger"}, "Menu UI"},
        {"Cloud", {"Menu UI/Hamburger", kMenu + "accountButton"}, "Cloud"},
        {"Friends", {kMenu + "shopButton", "Store UI/Tabs/MultiplayerButton"}, "Store UI"},
        {"StudySettings", {kMenu + "studyButton"}, "Study Settings UI"},
        {"TimerMode", {kMenu + "studyButton", kStudy + "TimerSettings/TimerModeButton"}, "Study Settings UI"},
        {"ColourPicker",
         {kMenu + "studyButton", kStudy + "TimerSettings/statColorButton"},
         "StatColor UI",
         false,
         "StatColor UI/SubjectLabel"},
        {"Studying", {kMenu + "studyButton", kStudy + "startButton"}, "Study UI"},
        {"Paused", {kMenu + "studyButton", kStudy + "startButton", "Study UI/pauseStudyButton"}, "Break UI"},
        {"StopAsk",
         {kMenu + "studyButton", kStudy + "startButton", "Study UI/stopStudyingButton"},
         "Stop Studying UI"},
        {"Store", {kMenu + "shopButton"}, "Store UI"},
        {"StoreOwned",
         {kMenu + "shopButton", "Store UI/FilterOwnedItems/FilterScrollableList(owned)"},
         "Store UI"},
        {"Settings", {kMenu + "settingsButton"}, "Settings UI"},
        {"Language",
         {kMenu + "settingsButton", "Settings UI/Panel/LanguageSelectionToggle"},
         "LanguageSelectionUI"},
        {"PoseEditor", {kMenu + "settingsButton", "Settings UI/Panel/EditBunnyButton"}, "EditBunnyUI"},
        {"Statistics", {kMenu + "statsButton"}, "Newstats UI"},
        {"Music", {kMenu + "musicButton"}, "Music UI"},
        {"Rewards", {kMenu + "freeRewardButtonOnMainPage"}, "AdpageUI"},
        {"CheckIn", {kMenu + "dailycheckinButton"}, "DailyCheckinUI"},
        {"News", {kMenu + "ANNOUNCEMENTBUTTON"}, "Announcement"},
        {"NamePrompt", {}, "BunnyNamePromptUI", true},
        // A first start stacks its panels; each closed one uncovers the next.
        {"FirstLanguage", {"BunnyNamePromptUI/Panel/GeneralDialogExitButton"}, "LanguageSelectionUI", true},
        {"FirstHappyMeter",
         {"BunnyNamePromptUI/Panel/GeneralDialogExitButton",
          "LanguageSelectionUI/Panel/LanguageSelectionToggle"},
         "HappyMeterPromptUI",
         true},
        {"FirstTutorial",
         {"BunnyNamePromptUI/Panel/GeneralDialogExitButton",
          "LanguageSelectionUI/Panel/LanguageSelectionToggle",
          "HappyMeterPromptUI/Panel/CloseHappyMeterAskUI"},
         "Tutorial",
         true},
        {"ItemPopup",
         {kMenu + "shopButton", "Store UI/Tabs/FoodCtgButton",
          "Store UI/StoreScroll/StoreScrollContainerOfElements/StoreItemButtons/pizzaButton"},
         "Store UI"},
        {"ArrangeLayers", {kMenu + "settingsButton", "Settings UI/Panel/SortItemOrderToggle"}, "SortItemsUI"},
        {"CoinWell", {kMenu + "settingsButton", "Settings UI/Panel/DonateCoinsUIOpen(true)"}, "CoinWellUI"},
        {"Challenge", {kMenu + "settingsButton", "Settings UI/Panel/ChallengeToggle"}, "ChallengeModeUI"},
        {"Credits",
         {kMenu + "settingsButton", "Settings UI/Panel/ToggleMusicCreditPopUp(true)"},
         "Settings UI"},
        {"HonestyHelp", {kMenu + "settingsButton", "Settings UI/Panel/HonestyModeHelpToggle"}, "Settings UI"},
        {"MonthView",
         {kMenu + "statsButton", "Newstats UI/CarryoverUI/Panel/CarryoverUIClose(false)"},
         "Newstats UI"},
        {"ToDo", {kMenu + "todoButton"}, "Todo UI", false, nullptr, true},
        {"Flashcards", {kMenu + "FlashcardButton"}, "Flashcard UI", false, nullptr, true},
        {"PreviewNote", {}, "Menu UI", false, "Menu UI/PreviewShameText"},
        {"StatsWeekMenu",
         {kMenu + "statsButton", "Newstats UI/CarryoverUI/Panel/CarryoverUIClose(false)",
          "Newstats UI/weekMonthToggle", "tap:Newstats UI/WeekView/Hamburger"},
         "Newstats UI",
         false,
         "Newstats UI/WeekView/Hamburger/content/timeFormatToggleLabel"},

    };
}

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.name;
}

class ScreensTest : public testing::AppFixture, public ::testing::WithParamInterface<Screen> {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        if (GetParam().firstRun) {
            Launch();
        } else {
            LaunchFresh(
                kReturning,
                [](vt::PreferenceStore& p) {
                    p.SetInt("2023MochletPromo", 1);
                    p.SetInt("askLanguage", 1);
                },
                "2026-03-14T09:00:00");
        }
        std::vector<std::string> presses = GetParam().presses;
        // The menu's buttons are pressed as a person does: with the menu open.
        if (!presses.empty() && presses.front().starts_with(kMenu))
            presses.insert(presses.begin(), "Menu UI/Hamburger");
        for (const std::string& path : presses) {
            // "tap:" taps the object's centre (an area that takes a pointer rather than a click).
            const bool tap = path.starts_with("tap:");
            auto answer = testing::Parse(Cmd(R"({"cmd":")" + std::string(tap ? "tap" : "press") +
                                             R"(","path":")" + path.substr(tap ? 4 : 0) + R"("})"));
            ASSERT_TRUE(answer["ok"].GetBool()) << path << ": " << answer["error"].GetString();
            Cmd(R"({"cmd":"step","frames":3})");
        }
        if (const char* shown = GetParam().shown; shown && Ui(shown).GetComponent<vt::Text>()) {
            Ui(shown).SetActive(true);
            Cmd(R"({"cmd":"step"})");
        }
    }
    vt::Node& Top() {
        vt::Node* top = ScreenKeyboard::TopScreen(Container());
        if (!top) throw std::runtime_error("no screen is on top");
        return *top;
    }
    // The part of the top screen in use: an open pop-up, or the whole screen.
    vt::Node& InUse() {
        Cmd(R"({"cmd":"step"})");  // the keyboard has followed the screen on top
        vt::Node* scope = Keys().Scope();
        if (!scope) throw std::runtime_error("the keyboard follows no screen");
        return *scope;
    }
    // The navigator the keys go to: the screen's own, or the one of every other screen.
    vt::KeyboardNavigator& Keys() {
        if (GetParam().ownKeys) {
            if (auto* todo = Ui("Todo UI").GetComponent<TodoScript>(); todo && Visible("Todo UI"))
                return todo->Keyboard();
            if (auto* cards = Ui("Flashcard UI").GetComponent<FlashCardsScript>()) return cards->Keyboard();
        }
        return Container().GetComponent<ScreenKeyboard>()->Navigator();
    }
    std::string Ring() {
        return GetParam().ownKeys ? std::string(GetParam().top) + "/FocusRing" : "FocusRing";
    }
    vt::Node& Container() { return app->World().Root().Require("Canvas/UIContainer"); }

    vt::RenderSystem render;
    vt::TextRenderer text;
};

std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "\n  " + l;
    return out;
}

TEST_P(ScreensTest, LabelsStayInsideWhatTheySitOnAndTouchNothingAtEitherTextSize) {
    ASSERT_TRUE(render.Ok());
    ASSERT_EQ(Top().Name(), GetParam().top);
    for (float scale : {1.f, 1.25f}) {
        app->World().textScale = scale;
        std::vector<testing::LabelBox> labels = testing::ShownLabels(InUse(), text);
        EXPECT_FALSE(labels.empty());
        if (const char* shown = GetParam().shown; shown && Ui(shown).GetComponent<vt::Text>()) {
            EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                                    [&](const testing::LabelBox& l) { return l.node == &Ui(shown); }))
                << shown << " is not checked";
        }
        std::vector<std::string> faults = testing::CheckLayout(InUse(), text);
        EXPECT_TRUE(faults.empty()) << "text scale " << scale << ":" << Lines(faults);
    }
}

TEST_P(ScreensTest, EveryLabelHasAContrastOfAtLeastFourAndAHalf) {
    ASSERT_TRUE(render.Ok());
    vt::AssetLibrary assets(app->Platform().assetFolder);
    std::vector<std::string> faults = testing::CheckContrast(app->World().Root(), InUse(), assets, text);
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST_P(ScreensTest, TabReachesEveryControlAPointerCanReachAndWraps) {
    vt::Node& top = InUse();
    vt::Node& root = app->World().Root();
    // What a pointer can use: every shown, usable control that a tap on its centre lands on.
    std::set<std::string> tappable;
    std::vector<vt::Node*> stack{&top};
    while (!stack.empty()) {
        vt::Node* n = stack.back();
        stack.pop_back();
        if (!n->ActiveSelf()) continue;
        for (std::size_t i = 0; i < n->ChildCount(); ++i) stack.push_back(n->Child(i));
        if (!vt::KeyboardNavigator::IsControl(*n)) continue;
        vt::Rect r = n->LocalRect();
        vt::Vec2 centre = n->WorldTransform().Apply({r.x + r.w / 2, r.y + r.h / 2});
        for (vt::Node* hit = vt::PointerRouter::HitTest(root, centre); hit; hit = hit->Parent())
            if (hit == n) {
                tappable.insert(n->Path());
                break;
            }
    }
    ASSERT_FALSE(tappable.empty());
    std::set<std::string> reached;
    std::string first;
    const std::size_t controls = Keys().Controls().size();
    for (std::size_t i = 0; i <= controls; ++i) {
        Cmd(R"({"cmd":"key","key":"tab"})");
        vt::Node* focused = Keys().Focused();
        ASSERT_NE(focused, nullptr);
        ASSERT_TRUE(Visible(Ring()));
        if (focused->Path() == first) break;  // round once
        if (first.empty()) first = focused->Path();
        reached.insert(focused->Path());
    }
    EXPECT_EQ(Keys().Focused()->Path(), first) << "Tab did not come round";
    for (const std::string& path : tappable) EXPECT_TRUE(reached.count(path)) << path << " is never focused";
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreensTest, ::testing::ValuesIn(Screens()),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vantorel
