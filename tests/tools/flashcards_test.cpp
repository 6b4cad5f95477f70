// Flashcard sets and their cards: rows from the saved sets, adding, renaming and deleting sets (only after
// the confirmation), editing and deleting cards, each saved.
#include <gtest/gtest.h>

#include "tools/tools_fixture.h"

namespace vantorel {
namespace {

using testing::CardSet;
using testing::kCardRows;
using testing::kSetRows;
using CardsTest = testing::ToolsFixture;

// The tests start the app on sets they choose, work the flashcard screens by path as taps and
// typed text, then compare what the screen shows with what Stored() reads back. MarkLog comes just
// before the steps whose saves are counted, so that Saves(kSave) tells whether those steps wrote
// anything. CardsTest serves tests of the list of sets, and CardsPage adds helpers for tests that
// go on into one set. Rows are addressed by index in the order the sets were given to the launch,
// starting at 0.
constexpr const char* kSave = "Saving flashcard data";

// Keeps the saved order, so comparing the result checks where a set stands as well as its name.
std::vector<std::string> Titles(const State& s) {
    std::vector<std::string> out;
    for (const FlashCardProject& p : s.flashcardProjects) out.push_back(p.title);
    return out;
}

// The second fixture, for tests that work inside one opened set.
struct CardsPage : testing::ToolsFixture {
    // Returns void because gtest's ASSERT macros return from the function they stand in. The set
    // is opened from the list, so the sets must be launched before this is called.
    void OpenSet(int i) {
        OpenCards();
        ASSERT_TRUE(Tap(std::string(kSetRows) + std::to_string(i) + "/Button"));
        ASSERT_TRUE(Visible("Flashcard UI/SelectedProjectPage"));
    }
    // Reads the text shown in the field, not the saved card; tests check Stored() beside it so
    // that screen and save cannot drift apart.
    std::string Front(int row) {
        return FieldText(std::string(kCardRows) + std::to_string(row) + "/Button/FrontInputField");
    }
    std::string Back(int row) {
        return FieldText(std::string(kCardRows) + std::to_string(row) + "/Button/BackInputField");
    }
};

TEST_F(CardsTest, AFirstRunShowsTheDefaultSetWithScoresAtNothing) {
    Launch();
    OpenCards();
    ASSERT_TRUE(Visible("Flashcard UI/ProjectsPage"));
    EXPECT_EQ(TextAt(std::string(kSetRows) + "0/Button/title"), "Default set");
    EXPECT_EQ(TextAt(std::string(kSetRows) + "0/Button/lastQuizScore"), "Recent quiz score: 0%");
    EXPECT_EQ(TextAt(std::string(kSetRows) + "0/Button/improvementScore"), "Improvement: 0%");
    // The menu entry must lead to the page itself, with no placeholder panel over it.
    EXPECT_FALSE(Visible("Menu UI/ComingSoonPopUp"));
}

TEST_F(CardsTest, ANewSetIsAddedLastWithOneEmptyCardAndScrolledTo) {
    std::vector<FlashCardProject> sets;
    // Eight sets take rows 0 to 7, so the new one must become row 8.
    for (int i = 0; i < 8; ++i) sets.push_back(CardSet("set " + std::to_string(i), 2));
    LaunchWithSets(sets);
    OpenCards();
    ASSERT_TRUE(Tap("Flashcard UI/ProjectsPage/AddSet"));
    // The add button only puts the focus in the name field; no set exists until a name is entered
    // there.
    EXPECT_TRUE(
        Ui("Flashcard UI/ProjectsPage/NewFolderInputField").GetComponent<vt::InputField>()->IsFocused());
    MarkLog();
    ASSERT_TRUE(Type("Flashcard UI/ProjectsPage/NewFolderInputField", "Biology"));

    // The set and its first card are written together in one save.
    EXPECT_EQ(Saves(kSave), 1);
    // Held in a local because the reference taken from it below must stay valid to the end of the
    // test.
    const State stored = Stored();
    ASSERT_EQ(stored.flashcardProjects.size(), 9u);
    const FlashCardProject& added = stored.flashcardProjects.back();
    EXPECT_EQ(added.title, "Biology");
    EXPECT_EQ(added.lastQuizScore, 0.f);
    EXPECT_EQ(added.improvementScore, 0.f);
    ASSERT_EQ(added.flashCards.size(), 1u);
    EXPECT_EQ(added.flashCards[0], FlashCard{});

    const std::string row = std::string(kSetRows) + "8";
    EXPECT_EQ(TextAt(row + "/Button/title"), "Biology");
    EXPECT_EQ(TextAt(row + "/Button/lastQuizScore"), "Recent quiz score: 0%");
    EXPECT_EQ(TextAt(row + "/Button/improvementScore"), "Improvement: 0%");
    // Rows are 181.38 apart and the first sits at -90.6, so row 8 is at -1451.04 - 90.6 =
    // -1541.64.
    EXPECT_NEAR(Ui(row).LocalPosition().y, -181.38f * 8 - 90.6f, 1e-3);
    // The content grows by one row height per set, 1632.42 for nine, which is what lets the list
    // scroll to the new row.
    EXPECT_NEAR(Ui(kSetRows).Size().y, 181.38f * 9, 1e-3);
    EXPECT_EQ(Ui(kSetRows).Size().x, 645.f);
    // Zero is the bottom end of the list, where the newest row is.
    EXPECT_EQ(Scroll("Flashcard UI/ProjectsPage/ProjectScroll").VerticalNormalizedPosition(), 0.f);
    // The field is emptied after use, so the next set does not start from the last name.
    EXPECT_EQ(FieldText("Flashcard UI/ProjectsPage/NewFolderInputField"), "");
}

TEST_F(CardsTest, AnEmptyTitleMakesNoSet) {
    LaunchWithSets({CardSet("a", 1)});
    OpenCards();
    MarkLog();
    // Entering an empty name still submits the field, which must neither save nor add a row.
    ASSERT_TRUE(Type("Flashcard UI/ProjectsPage/NewFolderInputField", ""));
    EXPECT_EQ(Saves(kSave), 0);
    EXPECT_EQ(Titles(Stored()), std::vector<std::string>{"a"});
}

TEST_F(CardsTest, OpeningASetShowsItsTitleScoresAndCardRows) {
    // The set under test is the second one, so projectIndex has to become 1. Scores are stored as
    // fractions and shown as percentages: 0.5 reads as 50% and -0.25 as -25%, sign kept.
    FlashCardProject set = CardSet("Chemistry", 3);
    set.lastQuizScore = 0.5f;
    set.improvementScore = -0.25f;
    LaunchWithSets({CardSet("a", 1), set});
    OpenCards();
    ASSERT_TRUE(Tap(std::string(kSetRows) + "1/Button"));
    EXPECT_FALSE(Visible("Flashcard UI/ProjectsPage"));
    ASSERT_TRUE(Visible("Flashcard UI/SelectedProjectPage"));
    EXPECT_EQ(Cards().projectIndex, 1);
    EXPECT_EQ(TextAt("Flashcard UI/SelectedProjectPage/ProjectTitle"), "Chemistry");
    EXPECT_EQ(TextAt("Flashcard UI/SelectedProjectPage/RecentScore"), "Recent quiz score: 50%");
    EXPECT_EQ(TextAt("Flashcard UI/SelectedProjectPage/ImprovementScore"), "Improvement: -25%");
    EXPECT_NEAR(Ui(kCardRows).Size().y, 376.01f * 3, 1e-3);
    for (int i = 0; i < 3; ++i) {
        const std::string row = std::string(kCardRows) + std::to_string(i);
        // Cards are 376.01 apart, starting at -188.6: row 1 is at -564.61 and row 2 at -940.62.
        EXPECT_NEAR(Ui(row).LocalPosition().y, -376.01f * static_cast<float>(i) - 188.6f, 1e-3);
        // CardSet numbers its texts from 1 while rows count from 0, so row 0 shows "card 1".
        EXPECT_EQ(FieldText(row + "/Button/FrontInputField"), "card " + std::to_string(i + 1));
        EXPECT_EQ(FieldText(row + "/Button/BackInputField"), "back " + std::to_string(i + 1));
    }
    ASSERT_TRUE(Tap("Flashcard UI/SelectedProjectPage/BackSelectedProject"));
    EXPECT_TRUE(Visible("Flashcard UI/ProjectsPage"));
    EXPECT_FALSE(Visible("Flashcard UI/SelectedProjectPage"));
}

TEST_F(CardsPage, TypedSidesAreSavedAnEmptiedSideKeepsItsTextAndShowsItAgain) {
    LaunchWithSets({CardSet("Spanish", 2)});
    OpenSet(0);
    const std::string front = std::string(kCardRows) + "1/Button/FrontInputField";
    const std::string back = std::string(kCardRows) + "1/Button/BackInputField";
    ASSERT_TRUE(Type(front, "el gato"));
    ASSERT_TRUE(Type(back, "the cat"));
    EXPECT_EQ(Stored().flashcardProjects[0].flashCards[1], (FlashCard{"el gato", "the cat"}));

    // Marked after the two real edits, so their saves do not count against the empty ones.
    MarkLog();
    ASSERT_TRUE(Type(front, ""));
    ASSERT_TRUE(Type(back, ""));
    EXPECT_EQ(Saves(kSave), 0);
    EXPECT_EQ(Stored().flashcardProjects[0].flashCards[1], (FlashCard{"el gato", "the cat"}));
    // Refusing the empty text is not enough: the field must be filled again, or it would look
    // blank while the card still holds its words.
    EXPECT_EQ(Front(1), "el gato");
    EXPECT_EQ(Back(1), "the cat");
}

TEST_F(CardsPage, AddingACardAppendsAnEmptyOneAndKeepsWhatIsBeingTyped) {
    LaunchWithSets({CardSet("Spanish", 4)});
    OpenSet(0);
    ASSERT_TRUE(Tap(std::string(kCardRows) + "0/Button/FrontInputField"));
    // The text is pushed but never submitted, so the field is still being edited when the add
    // button is tapped. That tap has to store the entry before the rows change.
    app->World().GetInput().PushText("hola");
    Frame();
    ASSERT_TRUE(Tap("Flashcard UI/SelectedProjectPage/AddFlashCard"));
    const auto cards = Stored().flashcardProjects[0].flashCards;
    ASSERT_EQ(cards.size(), 5u);
    // The tap put the caret after the existing text, so "hola" follows "card 1".
    EXPECT_EQ(cards[0].front, "card 1hola");
    EXPECT_EQ(cards[4], FlashCard{});
    EXPECT_EQ(Front(0), "card 1hola");
    EXPECT_EQ(Front(4), "");
    EXPECT_EQ(Scroll("Flashcard UI/SelectedProjectPage/FlashcardsScroll").VerticalNormalizedPosition(), 0.f);
}

TEST_F(CardsPage, DeletingACardNeedsNoConfirmationAndKeepsTheTypingWithItsCard) {
    LaunchWithSets({CardSet("Spanish", 3)});
    OpenSet(0);
    ASSERT_TRUE(Tap(std::string(kCardRows) + "1/Button/BackInputField"));
    app->World().GetInput().PushText("!");
    Frame();
    // The unfinished "!" belongs to row 1, which becomes row 0 once the first card goes. If the
    // entry were stored by its old index after the deletion, it would land on "card 3" instead of
    // "card 2".
    ASSERT_TRUE(Tap(std::string(kCardRows) + "0/DeleteFlashcard"));
    EXPECT_FALSE(Visible("Flashcard UI/DeleteConfirm"));
    const auto cards = Stored().flashcardProjects[0].flashCards;
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0], (FlashCard{"card 2", "back 2!"}));
    EXPECT_EQ(cards[1], (FlashCard{"card 3", "back 3"}));
    EXPECT_EQ(Front(0), "card 2");
    EXPECT_EQ(Back(0), "back 2!");
}

TEST_F(CardsPage, RenamingASetChangesItsTitleEverywhereAnEmptyNameChangesNothing) {
    LaunchWithSets({CardSet("Maths", 1), CardSet("History", 1)});
    OpenSet(1);
    ASSERT_TRUE(Tap("Flashcard UI/SelectedProjectPage/EditButton"));
    const std::string field = "Flashcard UI/SelectedProjectPage/EditButton/InputField";
    EXPECT_TRUE(Ui(field).GetComponent<vt::InputField>()->IsFocused());
    // The swap between title and field shows only after a further frame, as it does again when the
    // edit ends.
    Frame();
    EXPECT_FALSE(Visible("Flashcard UI/SelectedProjectPage/ProjectTitle"));  // the field shows instead
    ASSERT_TRUE(Type(field, "World history"));
    Frame();
    EXPECT_TRUE(Visible("Flashcard UI/SelectedProjectPage/ProjectTitle"));
    EXPECT_EQ(TextAt("Flashcard UI/SelectedProjectPage/ProjectTitle"), "World history");
    // The list's row is updated too, though its page is not the one being shown.
    EXPECT_EQ(TextAt(std::string(kSetRows) + "1/Button/title"), "World history");
    EXPECT_EQ(Titles(Stored()), (std::vector<std::string>{"Maths", "World history"}));

    MarkLog();
    ASSERT_TRUE(Tap("Flashcard UI/SelectedProjectPage/EditButton"));
    ASSERT_TRUE(Type(field, ""));
    EXPECT_EQ(Saves(kSave), 0);
    EXPECT_EQ(TextAt("Flashcard UI/SelectedProjectPage/ProjectTitle"), "World history");
}

TEST_F(CardsTest, ASetIsDeletedOnlyAfterTheConfirmation) {
    LaunchWithSets({CardSet("Maths", 1), CardSet("History", 1), CardSet("Art", 1)});
    OpenCards();
    MarkLog();
    ASSERT_TRUE(Tap(std::string(kSetRows) + "1/DeleteProject"));
    ASSERT_TRUE(Visible("Flashcard UI/DeleteConfirm"));
    // The question names the set, so a person can see which one is about to go.
    EXPECT_NE(TextAt("Flashcard UI/DeleteConfirm/Panel/Message").find("History"), std::string::npos);
    // The panel holds the screen: the rows behind it cannot be tapped.
    ASSERT_TRUE(Tap(std::string(kSetRows) + "2/DeleteProject"));
    // Had the second tap got through, the index would now be 2 and confirming would delete "Art"
    // instead of "History".
    EXPECT_EQ(Cards().projectIndex, 1);
    ASSERT_TRUE(Tap("Flashcard UI/DeleteConfirm/Panel/ToggleDeleteProjectConfirmation(false)"));
    EXPECT_FALSE(Visible("Flashcard UI/DeleteConfirm"));
    EXPECT_EQ(Saves(kSave), 0);
    EXPECT_EQ(Titles(Stored()), (std::vector<std::string>{"Maths", "History", "Art"}));

    // Cancelling closed the panel, so the deletion has to be asked for again from the row.
    ASSERT_TRUE(Tap(std::string(kSetRows) + "1/DeleteProject"));
    ASSERT_TRUE(Tap("Flashcard UI/DeleteConfirm/Panel/DeleteProject"));
    EXPECT_FALSE(Visible("Flashcard UI/DeleteConfirm"));
    EXPECT_EQ(Titles(Stored()), (std::vector<std::string>{"Maths", "Art"}));
    // The rows close up: "Art" moves from row 2 to row 1, and the content shrinks to two row
    // heights, 362.76.
    EXPECT_EQ(TextAt(std::string(kSetRows) + "1/Button/title"), "Art");
    EXPECT_NEAR(Ui(kSetRows).Size().y, 181.38f * 2, 1e-3);
}

TEST_F(CardsTest, AnIndexThatNamesNoSetOrCardChangesAndSavesNothing) {
    LaunchWithSets({CardSet("Maths", 2)});
    OpenCards();
    MarkLog();
    // The methods are called directly because no tap on a row could give such an index. With one
    // set only 0 is valid, so 4 must make each call do nothing.
    Cards().projectIndex = 4;
    Cards().ToggleDeleteProjectConfirmation(true);
    Cards().DeleteProject();
    Cards().AddFlashCard();
    Cards().DeleteFlashcard(0);
    Cards().QuizButton();
    // Now the set is valid and the card index is not: with two cards, 2 is the first index past
    // the end and -1 lies before the start.
    Cards().projectIndex = 0;
    Cards().DeleteFlashcard(2);
    Cards().DeleteFlashcard(-1);
    EXPECT_EQ(Saves(kSave), 0);
    EXPECT_FALSE(Visible("Flashcard UI/DeleteConfirm"));
    EXPECT_FALSE(Visible("Flashcard UI/QuizPage"));
    ASSERT_EQ(Stored().flashcardProjects.size(), 1u);
    EXPECT_EQ(Stored().flashcardProjects[0].flashCards.size(), 2u);
}

TEST_F(CardsTest, DeletingEverySetLeavesAnEmptyListThatTakesNewSets) {
    LaunchWithSets({CardSet("Maths", 1)});
    OpenCards();
    ASSERT_TRUE(Tap(std::string(kSetRows) + "0/DeleteProject"));
    ASSERT_TRUE(Tap("Flashcard UI/DeleteConfirm/Panel/DeleteProject"));
    EXPECT_TRUE(Stored().flashcardProjects.empty());
    // With no rows the content has no height at all, and the hint takes the list's place.
    EXPECT_EQ(Ui(kSetRows).Size().y, 0.f);
    EXPECT_TRUE(Visible("Flashcard UI/ProjectsPage/EmptyHint"));
    // Adding must work from the empty list too, and the first new set removes the hint.
    ASSERT_TRUE(Type("Flashcard UI/ProjectsPage/NewFolderInputField", "Physics"));
    EXPECT_EQ(Titles(Stored()), std::vector<std::string>{"Physics"});
    EXPECT_FALSE(Visible("Flashcard UI/ProjectsPage/EmptyHint"));
}

}  // namespace
}  // namespace vantorel
