// The to-do list: rows from the saved list, adding, editing, ticking, deleting and reordering, each saved.
#include <gtest/gtest.h>

#include <cmath>

#include "bunny/HappyMeter.h"
#include "tools/tools_fixture.h"

namespace vantorel {
namespace {

using testing::kTodoRows;
using testing::Tasks;
using TodoTest = testing::ToolsFixture;
using Texts = std::vector<std::string>;

// Works the to-do screen with taps, typing and drags, then compares the rows on screen, the live
// controller and the stored list. Rows are named by their current place, so a path such as
// kTodoRows + "1/Text" means whichever task is second at that moment, and deletes and drags change
// what it finds. Adding and editing share one input field, with editMode and lastEditIndex telling
// them apart. A test launches, opens the screen and only then touches rows; MarkLog before an
// action lets Saves count the saves that action made.
constexpr const char* kSave = "Saving todo list data";
// Row i lies at kFirstY - kStep * i, so the third row is at -45.7 - 176.6 = -222.3.
constexpr float kFirstY = -45.7f, kStep = 88.3f;

TEST_F(TodoTest, AFirstRunShowsTheOneDefaultTaskAndTheMenuOpensTheScreen) {
    Launch();
    EXPECT_FALSE(Visible("Todo UI"));
    OpenTodo();
    ASSERT_TRUE(Visible("Todo UI"));
    // A first run gets one default task, whereas a saved list that is empty stays empty, as the
    // next test shows.
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0].name, "0");
    EXPECT_EQ(Rows()[0].text, "Tap me to edit");
    EXPECT_FALSE(Rows()[0].checked);
    EXPECT_FLOAT_EQ(Rows()[0].y, kFirstY);
    EXPECT_FALSE(Visible("Menu UI/ComingSoonPopUp"));
}

TEST_F(TodoTest, AnEmptyListShowsNoRowsAndNoHeight) {
    LaunchWithTasks({});
    OpenTodo();
    EXPECT_TRUE(Rows().empty());
    // The height is kStep times the number of rows, so no rows must leave nothing to scroll.
    EXPECT_EQ(Ui(kTodoRows).Size().y, 0.f);
    EXPECT_TRUE(Visible("Todo UI/EmptyHint"));
    ASSERT_TRUE(Type("Todo UI/AddTaskInputField", "First"));
    EXPECT_FALSE(Visible("Todo UI/EmptyHint"));
}

TEST_F(TodoTest, AnAddedTaskIsTheLastRowUncheckedAtItsPlaceAndScrolledTo) {
    // Two tasks fit in the view and twenty don't, which covers both scroll results below.
    for (int before : {2, 20}) {
        std::vector<TodoListItemData> tasks;
        for (int i = 0; i < before; ++i)
            tasks.push_back({.checkbox = i == 0, .text = "task " + std::to_string(i)});
        LaunchWithTasks(tasks);
        OpenTodo();
        // Set after the launch and the opening, so that only the save made by adding is counted.
        MarkLog();
        ASSERT_TRUE(Type("Todo UI/AddTaskInputField", "Revise chapter 3"));

        ASSERT_EQ(Rows().size(), static_cast<std::size_t>(before + 1)) << before;
        const auto added = Rows().back();
        EXPECT_EQ(added.name, std::to_string(before));
        EXPECT_EQ(added.text, "Revise chapter 3");
        EXPECT_FALSE(added.checked);
        // With 20 tasks before it, the new row belongs at -45.7 - 1766 = -1811.7, in a list 21 *
        // 88.3 = 1854.3 high.
        EXPECT_NEAR(added.y, kFirstY - kStep * static_cast<float>(before), 1e-3) << before;
        EXPECT_NEAR(Ui(kTodoRows).Size().y, kStep * static_cast<float>(before + 1), 1e-3);
        EXPECT_EQ(Saves(kSave), 1);
        EXPECT_EQ(StoredTexts().back(), "Revise chapter 3");
        EXPECT_EQ(FieldText("Todo UI/AddTaskInputField"), "");
        // The bottom of the list is in view (everything is, for a short list).
        EXPECT_EQ(Scroll("Todo UI/scrollable").VerticalNormalizedPosition(), before > 5 ? 0.f : 1.f)
            << before;
        EXPECT_TRUE(Stored().todoListItems[0].checkbox);  // the others kept their ticks
    }
}

TEST_F(TodoTest, AnEmptyEntryAddsNothing) {
    LaunchWithTasks(Tasks({"a"}));
    OpenTodo();
    ASSERT_TRUE(Press("Todo UI/AddTaskButton"));
    // With nothing typed, the button only puts the cursor in the field.
    EXPECT_TRUE(Ui("Todo UI/AddTaskInputField").GetComponent<vt::InputField>()->IsFocused());
    ASSERT_TRUE(Type("Todo UI/AddTaskInputField", ""));
    EXPECT_EQ(RowTexts(), Texts({"a"}));
    EXPECT_EQ(StoredTexts(), Texts({"a"}));
}

TEST_F(TodoTest, EditingReplacesTheTextAndKeepsTheTickAnEmptyEditKeepsTheTask) {
    struct Case {
        const char* typed;
        // An empty edit counts as giving up, not as a wish to blank the task.
        const char* kept;
    } cases[] = {{"Read chapter 5", "Read chapter 5"}, {"", "Read chapter 4"}};
    for (const Case& c : cases) {
        LaunchWithTasks({{.checkbox = false, .text = "a"}, {.checkbox = true, .text = "Read chapter 4"}});
        OpenTodo();
        ASSERT_TRUE(Tap(std::string(kTodoRows) + "1/Text"));
        EXPECT_TRUE(Todo().editMode);
        // The index of the row being edited, not a count: 1 is the second task.
        EXPECT_EQ(Todo().lastEditIndex, 1);
        EXPECT_EQ(FieldText("Todo UI/AddTaskInputField"), "Read chapter 4");
        ASSERT_TRUE(Type("Todo UI/AddTaskInputField", c.typed));

        EXPECT_FALSE(Todo().editMode) << c.typed;
        EXPECT_EQ(RowTexts(), Texts({"a", c.kept})) << c.typed;
        EXPECT_EQ(StoredTexts(), Texts({"a", c.kept})) << c.typed;
        // This task starts ticked, so an edit that replaced the whole item instead of its text
        // would lose the tick.
        EXPECT_TRUE(Stored().todoListItems[1].checkbox) << c.typed;
    }
}

TEST_F(TodoTest, TheEditButtonEditsAsTheTextDoes) {
    LaunchWithTasks(Tasks({"a", "b"}));
    OpenTodo();
    auto card = [&](int row) {
        // Looks the card up at each call and returns its colour by value, so a later call sees the
        // state of that moment.
        return Ui(std::string(kTodoRows) + std::to_string(row) + "/Card").GetComponent<vt::Image>()->color;
    };
    ASSERT_TRUE(Tap(std::string(kTodoRows) + "0/EditListItem"));
    EXPECT_EQ(FieldText("Todo UI/AddTaskInputField"), "a");
    // One frame runs so that the highlight is on the card when its colour is read.
    Frame();
    EXPECT_NE(card(0).g, card(1).g) << "the row being edited stands out";
    ASSERT_TRUE(Type("Todo UI/AddTaskInputField", "A"));
    EXPECT_EQ(StoredTexts(), Texts({"A", "b"}));
    EXPECT_EQ(card(0).g, card(1).g);
}

TEST_F(TodoTest, TickingSavesGreysAndFeedsTheMeterOnceUntickingDoesNeither) {
    LaunchWithTasks(Tasks({"a", "b"}));
    OpenTodo();
    const float points = St().hmPoints;
    ASSERT_TRUE(Tap(std::string(kTodoRows) + "1/Checkbox"));
    EXPECT_TRUE(Stored().todoListItems[1].checkbox);
    EXPECT_TRUE(Rows()[1].checked);
    auto* text = Ui(std::string(kTodoRows) + "1/Text").GetComponent<vt::Text>();
    // A ticked task fades to an alpha of 90/255, about 0.35, and unticking brings it back to 1.
    EXPECT_FLOAT_EQ(text->color.a, 90.f / 255.f);
    EXPECT_EQ(Stored().hmCheckCounter, 1);
    EXPECT_NEAR(St().hmPoints, points + HappyMeter::kDailyGain, 1e-3);

    ASSERT_TRUE(Tap(std::string(kTodoRows) + "1/Checkbox"));
    EXPECT_FALSE(Stored().todoListItems[1].checkbox);
    EXPECT_FLOAT_EQ(Ui(std::string(kTodoRows) + "1/Text").GetComponent<vt::Text>()->color.a, 1.f);
    // Still 1: unticking neither takes the gain back nor counts as another tick.
    EXPECT_EQ(Stored().hmCheckCounter, 1);
    EXPECT_NEAR(St().hmPoints, points + HappyMeter::kDailyGain, 1e-3);
}

TEST_F(TodoTest, OnlyTheFirstThreeTicksOfADayFeedTheMeter) {
    LaunchWithTasks(Tasks({"a", "b", "c", "d"}));
    OpenTodo();
    const float points = St().hmPoints;
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Tap(std::string(kTodoRows) + std::to_string(i) + "/Checkbox"));
    // The counter goes on past three while the points stand still, and the fourth tick is saved
    // like the others.
    EXPECT_EQ(Stored().hmCheckCounter, 4);
    EXPECT_NEAR(St().hmPoints, points + 3 * HappyMeter::kDailyGain, 1e-3);
    for (const TodoListItemData& t : Stored().todoListItems) EXPECT_TRUE(t.checkbox);
}

TEST_F(TodoTest, DeletingRowOneOfThreeKeepsTheOthersRenamed) {
    LaunchWithTasks(Tasks({"a", "b", "c"}));
    OpenTodo();
    ASSERT_TRUE(Tap(std::string(kTodoRows) + "1/DeleteListItem"));
    ASSERT_EQ(Rows().size(), 2u);
    EXPECT_EQ(Rows()[0].name, "0");
    EXPECT_EQ(Rows()[1].name, "1");
    EXPECT_EQ(RowTexts(), Texts({"a", "c"}));
    // "c" moves up into the gap, from -222.3 to -134.0, and takes the name "1" along with the
    // place.
    EXPECT_FLOAT_EQ(Rows()[1].y, kFirstY - kStep);
    EXPECT_EQ(StoredTexts(), Texts({"a", "c"}));
}

TEST_F(TodoTest, ARowDroppedAboveTheFirstBetweenOthersOrBelowTheLastTakesThatPlace) {
    struct Case {
        const char* row;
        // The target row is counted before the held one leaves the list. Dropping "a" just above
        // row 3, which is "d", gives b, c, a, d, so "a" ends at index 2.
        int aboveRow;  // dropped just above this row's centre; -1: below the last
        Texts order;
    } cases[] = {
        {"3", 0, {"d", "a", "b", "c"}},
        {"0", 3, {"b", "c", "a", "d"}},
        {"1", -1, {"a", "c", "d", "b"}},
    };
    for (const Case& c : cases) {
        LaunchWithTasks(Tasks({"a", "b", "c", "d"}));
        OpenTodo();
        const std::string target =
            std::string(kTodoRows) + (c.aboveRow < 0 ? "3" : std::to_string(c.aboveRow));
        // Screen y grows upwards, so +30 lands above the target's centre and -30 below it.
        float y = ScreenY(target) + (c.aboveRow < 0 ? -30.f : 30.f);
        MarkLog();
        Drag(std::string(kTodoRows) + c.row + "/Handle", y);
        EXPECT_EQ(RowTexts(), c.order) << c.row;
        EXPECT_EQ(StoredTexts(), c.order) << c.row;
        // One save for the whole drag, not one for each place the row passes.
        EXPECT_EQ(Saves(kSave), 1) << c.row;
        for (std::size_t i = 0; i < Rows().size(); ++i) {
            EXPECT_EQ(Rows()[i].name, std::to_string(i));
            EXPECT_NEAR(Rows()[i].y, kFirstY - kStep * static_cast<float>(i), 1e-3);
        }
    }
}

TEST_F(TodoTest, AHeldRowIsDrawnAboveTheOthersAndFollowsThePointer) {
    LaunchWithTasks(Tasks({"a", "b", "c"}));
    OpenTodo();
    vt::Node& handle = Ui(std::string(kTodoRows) + "0/Handle");
    vt::Vec2 at = handle.ScreenPosition();
    vt::Input& in = app->World().GetInput();
    in.PushDown(0, at);
    // A frame between press and move lets the row be picked up before the pointer travels.
    Frame();
    in.PushMove(0, {at.x, at.y - 120});
    Frame();
    // A held row keeps its name until it is dropped, so "0" still finds it.
    vt::Node& row = Ui(std::string(kTodoRows) + "0");
    // The last sibling is drawn last and so covers the others.
    EXPECT_EQ(row.SiblingIndex(), static_cast<int>(row.Parent()->ChildCount()) - 1);
    EXPECT_NEAR(row.ScreenPosition().y, at.y - 120, 1e-3);
    // The row follows the pointer in height only; sideways it stays in its column.
    EXPECT_EQ(row.LocalPosition().x, 0.f);
    in.PushUp(0, {at.x, at.y - 120});
    Frame();
    // A drop 120 below the start carries "a" past "b" but not past "c".
    EXPECT_EQ(RowTexts(), Texts({"b", "a", "c"}));
}

TEST_F(TodoTest, ALongListScrollsWithTheWheelAndByDraggingWithoutReordering) {
    std::vector<TodoListItemData> tasks;
    for (int i = 0; i < 40; ++i) tasks.push_back({.checkbox = false, .text = "task " + std::to_string(i)});
    LaunchWithTasks(tasks);
    OpenTodo();
    vt::ScrollView& scroll = Scroll("Todo UI/scrollable");
    ASSERT_EQ(scroll.Offset(), 0.f);
    vt::Vec2 middle = Ui("Todo UI/scrollable").ScreenPosition();
    app->World().GetInput().PushScroll(middle, -3);  // three notches towards the user
    Frame();
    EXPECT_GT(scroll.Offset(), 100.f);

    MarkLog();
    const float before = scroll.Offset();
    // The drag starts on the text, not on the handle, so it moves the list: 300 upwards adds 300
    // to the offset.
    Drag(std::string(kTodoRows) + "8/Text", ScreenY(std::string(kTodoRows) + "8/Text") + 300);
    EXPECT_NEAR(scroll.Offset(), before + 300, 1);
    EXPECT_EQ(Saves(kSave), 0);
    EXPECT_EQ(RowTexts().front(), "task 0");
    EXPECT_FALSE(Todo().editMode);  // a drag is not a tap
}

TEST_F(TodoTest, ARowHeldAtTheListsEdgeScrollsTheListToFarPlaces) {
    std::vector<TodoListItemData> tasks;
    for (int i = 0; i < 40; ++i) tasks.push_back({.checkbox = false, .text = "task " + std::to_string(i)});
    LaunchWithTasks(tasks);
    OpenTodo();
    vt::Node& view = Ui("Todo UI/scrollable");
    // ScreenPosition is the centre, so half the height below it is the bottom edge.
    const float bottom = view.ScreenPosition().y - view.Size().y / 2;
    vt::Vec2 at = Ui(std::string(kTodoRows) + "0/Handle").ScreenPosition();
    vt::Input& in = app->World().GetInput();
    in.PushDown(0, at);
    Frame();
    // Ten above the edge is still inside the view. The pointer then stays there, so the list has
    // to go on scrolling without any new movement.
    in.PushMove(0, {at.x, bottom + 10});
    for (int i = 0; i < 240; ++i) Frame();  // four seconds held at the bottom edge
    in.PushUp(0, {at.x, bottom + 10});
    Frame();
    // From first to last of forty places, far beyond what was in view when the row was picked up.
    EXPECT_EQ(RowTexts().back(), "task 0");
    EXPECT_EQ(StoredTexts().back(), "task 0");
}

TEST_F(TodoTest, AChangedListBeforeAnEditEndsLeavesTheEditWithItsOwnTask) {
    struct Case {
        const char* name;
        std::function<void(testing::ToolsFixture&)> change;
        // The list expected after the change and the edit; "EDITED" must stand where "c" ended up,
        // whatever its index is by then.
        Texts after;
    } cases[] = {
        {"an earlier task deleted",
         [](auto& f) { ASSERT_TRUE(f.Tap(std::string(kTodoRows) + "0/DeleteListItem")); },
         {"b", "EDITED", "d"}},
        {"a later task deleted",
         [](auto& f) { ASSERT_TRUE(f.Tap(std::string(kTodoRows) + "3/DeleteListItem")); },
         {"a", "b", "EDITED"}},
        {"the task dragged to the top",
         [](auto& f) {
             // 30 above the first row's centre means the top place, so the edited task moves from
             // index 2 to 0.
             f.Drag(std::string(kTodoRows) + "2/Handle", f.ScreenY(std::string(kTodoRows) + "0") + 30);
         },
         {"EDITED", "a", "b", "d"}},
        {"another task ticked",
         [](auto& f) { ASSERT_TRUE(f.Tap(std::string(kTodoRows) + "0/Checkbox")); },
         {"a", "b", "EDITED", "d"}},
    };
    // Each round edits "c" at index 2 and then changes the list. With "a" deleted, "c" sits at
    // index 1, and an edit that kept the old index would overwrite "d".
    for (const Case& c : cases) {
        LaunchWithTasks(Tasks({"a", "b", "c", "d"}));
        OpenTodo();
        ASSERT_TRUE(Tap(std::string(kTodoRows) + "2/Text"));  // editing "c"
        c.change(*this);
        // Changing the list must not end the edit, or the text typed next would become a new task.
        ASSERT_TRUE(Todo().editMode) << c.name;
        ASSERT_TRUE(Type("Todo UI/AddTaskInputField", "EDITED"));
        EXPECT_EQ(RowTexts(), c.after) << c.name;
        EXPECT_EQ(StoredTexts(), c.after) << c.name;
    }
}

TEST_F(TodoTest, DeletingTheTaskBeingEditedEndsTheEditAndTouchesNoOtherTask) {
    LaunchWithTasks(Tasks({"a", "b", "c"}));
    OpenTodo();
    ASSERT_TRUE(Tap(std::string(kTodoRows) + "1/Text"));
    ASSERT_TRUE(Tap(std::string(kTodoRows) + "1/DeleteListItem"));
    // "c" has now taken index 1, so an edit left running would write into it. Clearing the field
    // and dropping the focus keeps leftover text from landing anywhere.
    EXPECT_FALSE(Todo().editMode);
    EXPECT_EQ(FieldText("Todo UI/AddTaskInputField"), "");
    EXPECT_FALSE(Ui("Todo UI/AddTaskInputField").GetComponent<vt::InputField>()->IsFocused());
    EXPECT_EQ(StoredTexts(), Texts({"a", "c"}));
}

TEST_F(TodoTest, AnEditWhoseTaskIsGoneChangesAndSavesNothing) {
    LaunchWithTasks(Tasks({"a", "b"}));
    OpenTodo();
    MarkLog();
    // Calls the controller directly with names no row has: 7 and 5 are out of range for two tasks,
    // and "x1" is no number. As the first call starts no edit, EditFinished has no task to write
    // to.
    Todo().EditListItem("7", "ghost");
    Todo().EditFinished("overwritten");
    Todo().DeleteListItem("5");
    Todo().DeleteListItem("x1");
    EXPECT_EQ(Saves(kSave), 0);
    EXPECT_FALSE(Todo().editMode);
    EXPECT_EQ(RowTexts(), Texts({"a", "b"}));
}

TEST_F(TodoTest, TheAddButtonAddsEvenWhileATaskIsBeingEdited) {
    LaunchWithTasks(Tasks({"a", "b"}));
    OpenTodo();
    ASSERT_TRUE(Tap(std::string(kTodoRows) + "0/Text"));
    // Drops the edit without saving it: "a" keeps its text, the field is emptied, and what is
    // typed next becomes a new task.
    ASSERT_TRUE(Tap("Todo UI/AddTaskButton"));
    EXPECT_FALSE(Todo().editMode);
    EXPECT_EQ(FieldText("Todo UI/AddTaskInputField"), "");
    ASSERT_TRUE(Type("Todo UI/AddTaskInputField", "c"));
    EXPECT_EQ(StoredTexts(), Texts({"a", "b", "c"}));
}

TEST_F(TodoTest, ClosingTheScreenWhileTypingKeepsWhatWasTyped) {
    LaunchWithTasks(Tasks({"a"}));
    OpenTodo();
    ASSERT_TRUE(Press("Todo UI/AddTaskButton"));
    app->World().GetInput().PushText("Buy pens");
    // Lets the text reach the field before the screen closes.
    Frame();
    // The entry was never finished with a key or another tap in the screen, so closing has to
    // finish and save it.
    ASSERT_TRUE(Tap("Todo UI/HomeButton"));
    EXPECT_FALSE(Visible("Todo UI"));
    EXPECT_EQ(StoredTexts(), Texts({"a", "Buy pens"}));
    OpenTodo();
    EXPECT_EQ(RowTexts(), Texts({"a", "Buy pens"}));
}

TEST_F(TodoTest, EnterEndsTheEntry) {
    LaunchWithTasks(Tasks({"a"}));
    OpenTodo();
    ASSERT_TRUE(Tap("Todo UI/AddTaskInputField"));
    app->World().GetInput().PushText("Flashcards for Friday");
    Frame();
    // Return saves the entry and also gives up the focus, so later keys don't go on writing in the
    // field.
    Key(vt::Key::Return);
    EXPECT_EQ(StoredTexts(), Texts({"a", "Flashcards for Friday"}));
    EXPECT_FALSE(Ui("Todo UI/AddTaskInputField").GetComponent<vt::InputField>()->IsFocused());
}

TEST_F(TodoTest, TheListComesBackAfterARestart) {
    LaunchWithTasks(Tasks({"a", "b", "c"}));
    OpenTodo();
    ASSERT_TRUE(Tap(std::string(kTodoRows) + "2/Checkbox"));
    // Ticking "c" before moving it to the top shows that the tick travels with its task, and that
    // both the order and the tick survive the restart.
    Drag(std::string(kTodoRows) + "2/Handle", ScreenY(std::string(kTodoRows) + "0") + 30);
    Relaunch();
    OpenTodo();
    EXPECT_EQ(RowTexts(), Texts({"c", "a", "b"}));
    EXPECT_TRUE(Rows()[0].checked);
}

TEST_F(TodoTest, TheStudyToolsStayAtHandWhileASessionRuns) {
    LaunchWithTasks(Tasks({"a"}));
    Script::Instance()->StudyButton();
    Script::Instance()->StartStudyButton();
    // Without a running session the checks below would pass and prove nothing, so the test stops
    // here if the timer hasn't started.
    ASSERT_TRUE(Script::Instance()->Timer().timerStarted);
    OpenTodo();
    ASSERT_TRUE(Visible("Todo UI"));
    ASSERT_TRUE(Tap(std::string(kTodoRows) + "0/Checkbox"));
    EXPECT_TRUE(Stored().todoListItems[0].checkbox);
    // Goes back first, then opens the cards, so both tools are reached while the same session
    // runs.
    ASSERT_TRUE(Tap("Todo UI/HomeButton"));
    OpenCards();
    EXPECT_TRUE(Visible("Flashcard UI"));
}

}  // namespace
}  // namespace vantorel
