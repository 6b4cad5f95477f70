#pragma once
// The app on its main screen with the first-run panels closed and chosen to-do tasks and flashcard sets in
// the saved state, with the study tools' screens opened from the menu as a person opens them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/StateJson.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/InputField.h"
#include "platform/engine/ScrollView.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/AppFixture.h"
#include "tools/FlashCardsScript.h"
#include "tools/TodoScript.h"

namespace vantorel::testing {

inline constexpr const char* kTodo = "Todo UI/";
inline constexpr const char* kTodoRows = "Todo UI/scrollable/content/";
inline constexpr const char* kCards = "Flashcard UI/";
inline constexpr const char* kSetRows = "Flashcard UI/ProjectsPage/ProjectScroll/ContainerOfElements/";
inline constexpr const char* kCardRows =
    "Flashcard UI/SelectedProjectPage/FlashcardsScroll/ContainerOfElements/";

inline std::vector<TodoListItemData> Tasks(std::initializer_list<const char*> texts) {
    std::vector<TodoListItemData> out;
    for (const char* t : texts) out.push_back({.checkbox = false, .text = t});
    return out;
}

// A set of cards whose fronts are "<prefix>1", "<prefix>2"... and backs "back 1", "back 2"...
inline FlashCardProject CardSet(const std::string& title, int cards, const std::string& prefix = "card ") {
    FlashCardProject set;
    set.title = title;
    for (int i = 1; i <= cards; ++i)
        set.flashCards.push_back({prefix + std::to_string(i), "back " + std::to_string(i)});
    return set;
}

class ToolsFixture : public AppFixture {
  public:
    // Starts on a fresh data folder whose saved state is `seeded`.
    void LaunchWith(const State& seeded) {
        SeedPrefs([&](vt::PreferenceStore& p) { p.SetString("STATE", ToJson(seeded)); });
        Launch();
        for (auto* p : {"BunnyNamePromptUI", "HappyMeterPromptUI", "Tutorial", "Announcement", "MochletPromo",
                        "LanguageSelectionUI"})
            Ui(p).SetActive(false);
    }
    void LaunchWithTasks(const std::vector<TodoListItemData>& tasks) {
        State s;
        s.todoListItems = tasks;
        LaunchWith(s);
    }
    void LaunchWithSets(const std::vector<FlashCardProject>& sets) {
        State s;
        s.flashcardProjects = sets;
        LaunchWith(s);
    }

    bool Ok(const std::string& answer) { return answer.find("\"ok\":true") != std::string::npos; }
    bool Press(const std::string& path) { return Ok(Cmd(R"({"cmd":"press","path":")" + path + R"("})")); }
    // Focuses the field, sets its text and ends editing, as typing and Enter do.
    bool Type(const std::string& path, const std::string& text) {
        return Ok(Cmd(R"({"cmd":"type","path":")" + path + R"(","text":")" + text + R"("})"));
    }
    // A real pointer press and release over the object, through hit-testing.
    bool Tap(const std::string& path) { return Ok(Cmd(R"({"cmd":"tap","path":")" + path + R"("})")); }
    void Frame() { app->Frame(1.f / 60.f); }
    void Key(vt::Key key, unsigned mods = vt::kModNone) {
        app->World().GetInput().PushKey(key, mods);
        Frame();
    }
    // Later checks of the log see only what comes after this.
    void MarkLog() { logStart = vt::log::LinesFrom(0).next; }
    int Saves(const std::string& message) {
        int n = 0;
        for (const std::string& l : LogSinceLaunch())
            if (l.rfind("[" + message, 0) == 0) ++n;
        return n;
    }

    // The menu's button for the screen, as a person opens it.
    void OpenFromMenu(const char* button) {
        if (!Visible("Menu UI/Hamburger/Content")) {
            ASSERT_TRUE(Press("Menu UI/Hamburger"));
        }
        ASSERT_TRUE(Press(std::string("Menu UI/Hamburger/Content/") + button));
        Frame();
    }
    void OpenTodo() { OpenFromMenu("todoButton"); }
    void OpenCards() { OpenFromMenu("FlashcardButton"); }

    TodoScript& Todo() { return *Ui("Todo UI").GetComponent<TodoScript>(); }
    FlashCardsScript& Cards() { return *Ui("Flashcard UI").GetComponent<FlashCardsScript>(); }

    std::string TextAt(const std::string& path) { return Ui(path).GetComponent<vt::Text>()->text; }
    std::string FieldText(const std::string& path) {
        return Ui(path).GetComponent<vt::InputField>()->GetText();
    }
    vt::ScrollView& Scroll(const std::string& path) { return *Ui(path).GetComponent<vt::ScrollView>(); }

    // The to-do rows as drawn: name, text, tick.
    struct Row {
        std::string name, text;
        bool checked;
        float y;
    };
    std::vector<Row> Rows() {
        std::vector<Row> out;
        for (vt::Node* r : Todo().Rows())
            out.push_back({r->Name(), r->Require("Text").GetComponent<vt::Text>()->text,
                           r->Require("Checkbox/Checked").ActiveSelf(), r->LocalPosition().y});
        return out;
    }
    std::vector<std::string> RowTexts() {
        std::vector<std::string> out;
        for (const Row& r : Rows()) out.push_back(r.text);
        return out;
    }
    State Stored() {
        auto parsed = FromJson<State>(app->Prefs().GetString("STATE"));
        EXPECT_TRUE(parsed) << parsed.error;
        return parsed ? *parsed.value : State{};
    }
    std::vector<std::string> StoredTexts() {
        std::vector<std::string> out;
        for (const TodoListItemData& t : Stored().todoListItems) out.push_back(t.text);
        return out;
    }

    // A real drag with the mouse: down at the object's centre, moves in steps to `y`, up there.
    void Drag(const std::string& path, float toY, int steps = 8) {
        vt::Node& n = Ui(path);
        vt::Rect r = n.LocalRect();
        vt::Vec2 from = n.WorldTransform().Apply({r.x + r.w / 2, r.y + r.h / 2});
        vt::Input& in = app->World().GetInput();
        in.PushDown(0, from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            in.PushMove(
                0, {from.x, from.y + (toY - from.y) * static_cast<float>(i) / static_cast<float>(steps)});
            Frame();
        }
        in.PushUp(0, {from.x, toY});
        Frame();
    }
    // The canvas height of a row's centre.
    float ScreenY(const std::string& path) { return Ui(path).ScreenPosition().y; }
};

}  // namespace vantorel::testing
