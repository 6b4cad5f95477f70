// The study tools driven in the real app binary, as the automation driver reaches them.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "core/state/StateJson.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "support/AppFixture.h"
#include "support/ChildProcess.h"
#include "support/DriverJson.h"
#include "tools/tools_fixture.h"

namespace vantorel {
namespace {

using testing::Parse;

// Each test gets its own data folder, and the app runs as a separate process on it. State goes in
// through the preference database before launch, and everything after that through JSON commands
// and their answers.
struct ToolsProcess : ::testing::Test {
    std::filesystem::path dataDir;
    void SetUp() override { dataDir = testing::FreshFolder("tools"); }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    // Has to run before Launch. It empties the folder first, so a second run in the same test
    // inherits nothing that the previous app process saved.
    void Seed(const State& state) {
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        std::string error;
        auto prefs = vt::SqlitePreferenceStore::Open(dataDir / "preferences.sqlite3", &error);
        ASSERT_TRUE(prefs) << error;
        prefs->SetString("STATE", ToJson(state));
        ASSERT_TRUE(prefs->Flush());
    }
    // The clock is fixed, so runs on the same saved state differ only in the seed.
    testing::ChildProcess Launch(const char* seed) {
        return testing::ChildProcess({VT_APP_BINARY, "--headless", "--driver", "--data-dir", dataDir.string(),
                                      "--clock", "2026-03-14T09:00:00", "--seed", seed});
    }
    // Sends the command; fails the test unless the answer is ok.
    static rapidjson::Document Ask(testing::ChildProcess& app, const std::string& command) {
        std::string answer = app.Ask(command);
        rapidjson::Document d = Parse(answer);
        // IsObject comes first because HasMember may only be called on an object. EXPECT is used
        // because ASSERT cannot return from a function with a result, so callers get the document
        // even after a failure.
        EXPECT_TRUE(d.IsObject() && d.HasMember("ok") && d["ok"].GetBool()) << command << " -> " << answer;
        return d;
    }
    // The panels are pressed through app.Ask, which ignores the answer, so one that cannot be
    // pressed does not fail the test. The menu taps go through the checking Ask, and the hamburger
    // comes first because the button sits in its content.
    static void OpenFromMenu(testing::ChildProcess& app, const std::string& button) {
        Ask(app, R"({"cmd":"step","frames":40})");
        // The first-run panels, closed as a person closes them.
        for (const char* panel :
             {"LanguageSelectionUI/Panel/LanguageSelectionToggle",
              "BunnyNamePromptUI/Panel/GeneralDialogExitButton",
              "HappyMeterPromptUI/Panel/CloseHappyMeterAskUI", "Tutorial/Steps/Step1/CloseTutorial",
              "Announcement/Panel/Close", "MochletPromo/Panel/MochletPromoToggle"})
            app.Ask(std::string(R"({"cmd":"press","path":")") + panel + R"("})");
        Ask(app, R"({"cmd":"tap","path":"Menu UI/Hamburger"})");
        Ask(app, R"({"cmd":"tap","path":"Menu UI/Hamburger/Content/)" + button + R"("})");
    }

    // The fronts of a quiz on a ten-card set, in the order the app with this seed shows them.
    std::vector<std::string> QuizOrder(const char* seed) {
        // Ten cards can be ordered in 3,628,800 ways, so two seeds are unlikely to give the same
        // order by chance.
        State state;
        state.flashcardProjects = {testing::CardSet("Capitals", 10)};
        Seed(state);
        auto app = Launch(seed);
        EXPECT_TRUE(app.Started());
        OpenFromMenu(app, "FlashcardButton");
        Ask(app,
            R"({"cmd":"tap","path":"Flashcard UI/ProjectsPage/ProjectScroll/ContainerOfElements/0/Button"})");
        Ask(app, R"({"cmd":"tap","path":"Flashcard UI/SelectedProjectPage/QuizButton"})");
        auto quiz = Ask(app, R"({"cmd":"flashcards"})");
        std::vector<std::string> order;
        // An answer without the list leaves the order empty, which the caller's size check
        // catches.
        if (quiz.HasMember("quizOrder"))
            for (auto& front : quiz["quizOrder"].GetArray()) order.emplace_back(front.GetString());
        EXPECT_STREQ(quiz["page"].GetString(), "QuizPage");
        auto shown = Ask(
            app, R"({"cmd":"node","path":"Flashcard UI/QuizPage/CurrentFlashcard/CurrentFlashcardText"})");
        // Ties the reported order to the card actually drawn. The conditional yields a
        // std::string, so the texts are compared, not pointers.
        EXPECT_EQ(order.empty() ? "" : order[0], shown["text"].GetString());
        Ask(app, R"({"cmd":"quit"})");
        return order;
    }
};

TEST_F(ToolsProcess, TheSeedRepeatsTheQuizOrderAndAnotherSeedChangesIt) {
    // The three runs happen one after another, each reseeding the shared folder.
    const auto first = QuizOrder("7"), again = QuizOrder("7"), other = QuizOrder("8");
    // Without this, two empty orders would count as equal.
    ASSERT_EQ(first.size(), 10u);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

TEST_F(ToolsProcess, TasksAreAddedTickedAndDraggedWithTheMouseAndKeys) {
    // Nothing is seeded, so the list starts with the app's own "Tap me to edit" in row 0, and the
    // typed tasks become rows 1 and 2.
    auto app = Launch("3");
    ASSERT_TRUE(app.Started());
    OpenFromMenu(app, "todoButton");
    for (const char* task : {"Essay plan", "Lab report"})
        Ask(app,
            std::string(R"({"cmd":"type","path":"Todo UI/AddTaskInputField","text":")") + task + R"("})");
    Ask(app, R"({"cmd":"tap","path":"Todo UI/scrollable/content/1/Checkbox"})");
    // The last row's handle dragged above the first row.
    auto handle = Ask(app, R"({"cmd":"node","path":"Todo UI/scrollable/content/2/Handle"})");
    auto first = Ask(app, R"({"cmd":"node","path":"Todo UI/scrollable/content/0"})");
    const double x = handle["screenX"].GetDouble(), from = handle["screenY"].GetDouble();
    // Heights grow upwards, so this is 30 above the first row's position. From 100 to 330, the
    // moves below go to 146, 192, 238, 284 and 330.
    const double to = first["screenY"].GetDouble() + 30;
    Ask(app, R"({"cmd":"touch","phase":"down","x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(from) +
                 "}");
    for (int i = 1; i <= 5; ++i)
        Ask(app, R"({"cmd":"touch","phase":"move","x":)" + std::to_string(x) + R"(,"y":)" +
                     std::to_string(from + (to - from) * i / 5) + "}");
    Ask(app,
        R"({"cmd":"touch","phase":"up","x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(to) + "}");
    // With the keys: Tab to the first task's check box and tick it.
    Ask(app, R"({"cmd":"key","key":"tab"})");
    // The second Tab reaches the check box of row 0, which after the drag is "Lab report".
    Ask(app, R"({"cmd":"key","key":"tab"})");
    Ask(app, R"({"cmd":"key","key":"space"})");
    Ask(app, R"({"cmd":"step"})");

    auto rows = Ask(app, R"({"cmd":"todo"})");
    ASSERT_EQ(rows["rows"].Size(), 3u);
    auto state = Ask(app, R"({"cmd":"state"})");
    const auto& items = state["state"]["todoListItems"];
    ASSERT_EQ(items.Size(), 3u);
    EXPECT_STREQ(items[0]["text"].GetString(), "Lab report");
    EXPECT_TRUE(items[0]["checkbox"].GetBool());
    EXPECT_STREQ(items[1]["text"].GetString(), "Tap me to edit");
    EXPECT_FALSE(items[1]["checkbox"].GetBool());
    EXPECT_STREQ(items[2]["text"].GetString(), "Essay plan");
    EXPECT_TRUE(items[2]["checkbox"].GetBool());
    // One tick by mouse and one by keyboard.
    EXPECT_EQ(state["state"]["hmCheckCounter"].GetInt(), 2);
    // An unknown key name must be refused, so this bypasses Ask, which would fail the test on that
    // answer.
    auto bad = Parse(app.Ask(R"({"cmd":"key","key":"escape-hatch"})"));
    EXPECT_FALSE(bad["ok"].GetBool());
    Ask(app, R"({"cmd":"quit"})");
    EXPECT_EQ(app.Wait(), 0);
}

}  // namespace
}  // namespace vantorel
