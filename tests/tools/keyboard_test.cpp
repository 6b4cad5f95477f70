// Every control of the study tools' screens without a pointer: Tab and the arrows move the focus in
// reading order, Enter and Space use it, Alt+Up and Alt+Down move a to-do row.
#include <gtest/gtest.h>

#include "tools/tools_fixture.h"

namespace vantorel {
namespace {

using testing::CardSet;
using testing::kSetRows;
using testing::kTodoRows;
using testing::Tasks;
using Texts = std::vector<std::string>;

struct KeyboardTest : testing::ToolsFixture {
    // The focused control's path under its screen, or "".
    std::string FocusedIn(vt::KeyboardNavigator& keys) {
        // Nothing is focused until the first key moves the focus, so a null node is a normal state
        // and gives an empty path.
        vt::Node* n = keys.Focused();
        return n ? keys.PathOf(*n) : "";
    }
    std::string TodoFocus() { return FocusedIn(Todo().Keyboard()); }
    std::string CardsFocus() { return FocusedIn(Cards().Keyboard()); }
    void Tab(int times = 1, unsigned mods = vt::kModNone) {
        for (int i = 0; i < times; ++i) Key(vt::Key::Tab, mods);
    }
    void Type(const std::string& text) {
        app->World().GetInput().PushText(text);
        Frame();
    }
};

TEST_F(KeyboardTest, TabVisitsEveryControlOfTheToDoScreenInReadingOrderAndWraps) {
    LaunchWithTasks(Tasks({"a", "b"}));
    OpenTodo();
    // The order is the home button, four controls for each task, then the entry field and its
    // button: 1 + 2 * 4 + 2 = 11 stops.
    const Texts order = {"HomeButton",
                         "scrollable/content/0/Checkbox",
                         "scrollable/content/0/Text",
                         "scrollable/content/0/EditListItem",
                         "scrollable/content/0/DeleteListItem",
                         "scrollable/content/1/Checkbox",
                         "scrollable/content/1/Text",
                         "scrollable/content/1/EditListItem",
                         "scrollable/content/1/DeleteListItem",
                         "AddTaskInputField",
                         "AddTaskButton"};
    for (const std::string& expected : order) {
        Tab();
        EXPECT_EQ(TodoFocus(), expected);
    }
    // The twelfth Tab passes the last control and comes back to the first.
    Tab();
    EXPECT_EQ(TodoFocus(), "HomeButton");
    // The arrows walk the same ring as Tab, so Up from the first control reaches the last.
    Key(vt::Key::Up);
    EXPECT_EQ(TodoFocus(), "AddTaskButton");
    Tab(2, vt::kModShift);
    EXPECT_EQ(TodoFocus(), "scrollable/content/1/DeleteListItem");
    Key(vt::Key::Down);
    EXPECT_EQ(TodoFocus(), "AddTaskInputField");
}

TEST_F(KeyboardTest, TheRingSurroundsTheFocusedControlUntilThePointerIsUsed) {
    LaunchWithTasks(Tasks({"a"}));
    OpenTodo();
    EXPECT_FALSE(Visible("Todo UI/FocusRing"));
    // The first Tab reaches the home button, the second the checkbox of row 0.
    Tab(2);
    ASSERT_TRUE(Visible("Todo UI/FocusRing"));
    vt::Node& ring = Ui("Todo UI/FocusRing");
    vt::Node& box = Ui(std::string(kTodoRows) + "0/Checkbox");
    // The ring shares the control's centre, to within half a unit, and is larger, so it frames the
    // control without covering it.
    EXPECT_NEAR(ring.ScreenPosition().x, box.ScreenPosition().x, 0.5);
    EXPECT_NEAR(ring.ScreenPosition().y, box.ScreenPosition().y, 0.5);
    EXPECT_GT(ring.Size().x, box.Size().x);
    EXPECT_EQ(ring.SiblingIndex(), static_cast<int>(ring.Parent()->ChildCount()) - 1);  // drawn on top
    // A tap counts as use of the pointer, even on a hint, and hides the ring.
    ASSERT_TRUE(Tap("Todo UI/Hint"));
    EXPECT_FALSE(Visible("Todo UI/FocusRing"));
}

TEST_F(KeyboardTest, EnterAndSpaceTickAndTheFocusStaysOnTheRebuiltRow) {
    LaunchWithTasks(Tasks({"a", "b"}));
    OpenTodo();
    // One stop for the home button and four for row 0 put the sixth on row 1's checkbox.
    Tab(6);
    ASSERT_EQ(TodoFocus(), "scrollable/content/1/Checkbox");
    // Both keys toggle: the task starts unticked, Enter ticks it and Space clears it again. The
    // focus must hold between them, since no Tab is pressed in the loop.
    for (auto [key, ticked] : {std::pair{vt::Key::Return, true}, std::pair{vt::Key::Space, false}}) {
        Key(key);
        Frame();  // the key is used on the next frame
        EXPECT_EQ(Stored().todoListItems[1].checkbox, ticked);
        EXPECT_EQ(TodoFocus(), "scrollable/content/1/Checkbox");
    }
}

TEST_F(KeyboardTest, EnterOnATaskStartsItsEditWhichTypingAndEnterFinish) {
    LaunchWithTasks(Tasks({"a", "b"}));
    OpenTodo();
    Tab(3);
    ASSERT_EQ(TodoFocus(), "scrollable/content/0/Text");
    Key(vt::Key::Return);
    Frame();
    auto* field = Ui("Todo UI/AddTaskInputField").GetComponent<vt::InputField>();
    ASSERT_TRUE(field->IsFocused()) << "the Enter that started the edit does not end it";
    EXPECT_TRUE(Todo().editMode);
    EXPECT_EQ(field->GetText(), "a");
    Key(vt::Key::Space);  // typed as text while the field is focused, not a press
    Type("+");
    Key(vt::Key::Return);
    EXPECT_FALSE(field->IsFocused());
    // There is no blank in the result: Key(Space) sends only the key, and characters come through
    // PushText. The "+" is added to the "a" already in the field.
    EXPECT_EQ(Stored().todoListItems[0].text, "a+");
}

TEST_F(KeyboardTest, TabWhileTypingEndsTheEntryAndMovesOn) {
    LaunchWithTasks(Tasks({"a"}));
    OpenTodo();
    // With one task the entry field is the sixth stop: the home button, four row controls, then
    // the field.
    Tab(6);
    ASSERT_EQ(TodoFocus(), "AddTaskInputField");
    Key(vt::Key::Return);
    Frame();
    Type("Pack the bag");
    // Tab does two things here: it submits the text as Enter would and moves the focus to the next
    // control.
    Tab();
    EXPECT_EQ(Stored().todoListItems.back().text, "Pack the bag");
    EXPECT_EQ(TodoFocus(), "AddTaskButton");
}

TEST_F(KeyboardTest, AltArrowsMoveTheFocusedRowAndTheFocusGoesWithIt) {
    LaunchWithTasks(Tasks({"a", "b", "c"}));
    OpenTodo();
    Tab(3);
    ASSERT_EQ(TodoFocus(), "scrollable/content/0/Text");
    // The task swaps places with the one below, and the focus follows the task, not the row
    // number, so pressing again carries the same task further.
    Key(vt::Key::Down, vt::kModAlt);
    EXPECT_EQ(StoredTexts(), (Texts{"b", "a", "c"}));
    EXPECT_EQ(TodoFocus(), "scrollable/content/1/Text");
    Key(vt::Key::Down, vt::kModAlt);
    EXPECT_EQ(StoredTexts(), (Texts{"b", "c", "a"}));
    // Marked after the two moves that do save, so a press at the end of the list can be seen to
    // write nothing.
    MarkLog();
    Key(vt::Key::Down, vt::kModAlt);  // already last
    EXPECT_EQ(Saves("Saving todo list data"), 0);
    EXPECT_EQ(TodoFocus(), "scrollable/content/2/Text");
    Key(vt::Key::Up, vt::kModAlt);
    EXPECT_EQ(StoredTexts(), (Texts{"b", "a", "c"}));
    // The rows on the screen are compared as well as the saved list, since both must change order.
    EXPECT_EQ(RowTexts(), (Texts{"b", "a", "c"}));
}

TEST_F(KeyboardTest, AFocusedRowOutsideTheViewIsScrolledIntoIt) {
    std::vector<TodoListItemData> tasks;
    for (int i = 0; i < 40; ++i) tasks.push_back({.checkbox = false, .text = "task " + std::to_string(i)});
    LaunchWithTasks(tasks);
    OpenTodo();
    // Going backwards from no focus starts at the end: the add button, the entry field, then the
    // last row's delete button.
    Tab(3, vt::kModShift);
    ASSERT_EQ(TodoFocus(), "scrollable/content/39/DeleteListItem");
    vt::Node& view = Ui("Todo UI/scrollable");
    vt::Node& button = Ui(std::string(kTodoRows) + "39/DeleteListItem");
    // Positions are centres and y grows upwards, so half the height is taken off to get a lower
    // edge.
    const float bottom = view.ScreenPosition().y - view.Size().y / 2;
    EXPECT_GE(button.ScreenPosition().y - button.Size().y / 2, bottom);
    EXPECT_TRUE(Visible("Todo UI/FocusRing"));
    // The entry field, the add button, then round to the home button, which lies outside the
    // scrolled list; only the next Tab, onto row 0, must bring the list back to its top.
    Tab(3);
    ASSERT_EQ(TodoFocus(), "HomeButton");
    Tab();
    EXPECT_EQ(TodoFocus(), "scrollable/content/0/Checkbox");
    EXPECT_NEAR(Scroll("Todo UI/scrollable").Offset(), 0.f, 1.f);  // back at the top
}

TEST_F(KeyboardTest, AnOpenConfirmationHoldsTheFocusToItsButtons) {
    LaunchWithSets({CardSet("Maths", 1), CardSet("Art", 1)});
    OpenCards();
    Tab(4);
    ASSERT_EQ(CardsFocus(), "ProjectsPage/ProjectScroll/ContainerOfElements/1/Button");
    Tab();
    ASSERT_EQ(CardsFocus(), "ProjectsPage/ProjectScroll/ContainerOfElements/1/DeleteProject");
    Key(vt::Key::Return);
    Frame();
    ASSERT_TRUE(Visible("Flashcard UI/DeleteConfirm"));
    // The navigator must offer only the panel's two buttons, or Tab could reach the rows behind
    // the question.
    std::vector<std::string> reachable;
    for (vt::Node* n : Cards().Keyboard().Controls()) reachable.push_back(Cards().Keyboard().PathOf(*n));
    EXPECT_EQ(reachable, (Texts{"DeleteConfirm/Panel/ToggleDeleteProjectConfirmation(false)",
                                "DeleteConfirm/Panel/DeleteProject"}));
    Tab(2);
    EXPECT_EQ(CardsFocus(), "DeleteConfirm/Panel/DeleteProject");
    Key(vt::Key::Return);
    Frame();
    EXPECT_FALSE(Visible("Flashcard UI/DeleteConfirm"));
    ASSERT_EQ(Stored().flashcardProjects.size(), 1u);
    // "Art" was row 1, the row whose button opened the question.
    EXPECT_EQ(Stored().flashcardProjects[0].title, "Maths");
}

TEST_F(KeyboardTest, AQuizIsTakenWithKeysAlone) {
    LaunchWithSets({CardSet("Spanish", 2)});
    OpenCards();
    auto use = [&](const std::string& path) {
        // The search stops after 40 Tabs, so a control that cannot be reached fails the test
        // instead of looping for ever.
        for (int i = 0; i < 40 && CardsFocus() != path; ++i) Tab();
        ASSERT_EQ(CardsFocus(), path);
        Key(vt::Key::Return);
        Frame();
    };
    use("ProjectsPage/ProjectScroll/ContainerOfElements/0/Button");
    use("SelectedProjectPage/QuizButton");
    ASSERT_TRUE(Visible("Flashcard UI/QuizPage"));
    use("QuizPage/CurrentFlashcard");
    EXPECT_EQ(TextAt("Flashcard UI/QuizPage/CurrentFlashcard/BackToggleText"), "Back");
    use("QuizPage/CorrectWrongFlashCard(true)");
    // The set has two cards. This second answer is given without a Tab, so it works only if the
    // focus survived the change of card.
    Key(vt::Key::Space);  // the focus stays on the button
    Frame();
    ASSERT_TRUE(Visible("Flashcard UI/QuizResultsPage"));
    // The results page is itself a control, and using it closes the results and returns to the
    // set.
    use("QuizResultsPage");
    EXPECT_TRUE(Visible("Flashcard UI/SelectedProjectPage"));
    // Two right answers out of two give the stored fraction 1.
    EXPECT_FLOAT_EQ(Stored().flashcardProjects[0].lastQuizScore, 1.f);
    use("HomeButton");
    EXPECT_FALSE(Visible("Flashcard UI"));
}

}  // namespace
}  // namespace vantorel
