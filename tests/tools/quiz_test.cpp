// The flashcard quiz: a shuffled order from the app's seeded random source, front first, flipping, right
// and wrong answers, the score and its improvement on the set, and the happy meter's gain at the end.
#include <gtest/gtest.h>

#include <algorithm>

#include "bunny/HappyMeter.h"
#include "platform/random/Random.h"
#include "tools/tools_fixture.h"

namespace vantorel {
namespace {

using testing::CardSet;
using testing::kSetRows;

// Plays the quiz by tapping interface nodes by path, then compares what the labels show with the
// live state of the cards controller and with the stored sets. A test launches with its own sets,
// opens one through StartQuiz and answers with Answer or AnswerAll. The shuffle decides which card
// comes when, so tests that need the sequence read it through Order instead of assuming it. That
// has to happen while the quiz runs, because the list is empty once the result has been left.
struct QuizTest : testing::ToolsFixture {
    void StartQuiz(int set = 0) {
        OpenCards();
        ASSERT_TRUE(Tap(std::string(kSetRows) + std::to_string(set) + "/Button"));
        ASSERT_TRUE(Tap("Flashcard UI/SelectedProjectPage/QuizButton"));
        ASSERT_TRUE(Visible("Flashcard UI/QuizPage"));
    }
    void Answer(bool right) {
        // The verdict is part of the node's name, so Answer(true) taps
        // ".../CorrectWrongFlashCard(true)".
        ASSERT_TRUE(Tap(std::string("Flashcard UI/QuizPage/CorrectWrongFlashCard(") +
                        (right ? "true" : "false") + ")"));
    }
    // Answers every card: the first `right` of them right.
    void AnswerAll(int cards, int right) {
        // With three cards and two right this taps true, true, false. The score depends on the
        // count alone, so it doesn't matter which cards the shuffle put first.
        for (int i = 0; i < cards; ++i) Answer(i < right);
    }
    std::string Shown() { return TextAt("Flashcard UI/QuizPage/CurrentFlashcard/CurrentFlashcardText"); }
    std::string Side() { return TextAt("Flashcard UI/QuizPage/CurrentFlashcard/BackToggleText"); }
    std::string Pages() { return TextAt("Flashcard UI/QuizPage/Quiz pagination"); }
    // The fronts in the order the quiz shows them.
    std::vector<std::string> Order() {
        std::vector<std::string> out;
        // Copies the fronts, so the result stays usable after the quiz has cleared its list.
        for (const FlashCard& c : Cards().randomizedQuizFlashcards) out.push_back(c.front);
        return out;
    }
};

// Improvement is the new share minus the one from the round before, and a fresh set starts from 0,
// so a first round's improvement equals its score. With eight cards, 1 right gives 0.125, then 0
// right gives 0 - 0.125, then 3 right gives 0.375 - 0. Eighths are exact in a float, so 12.5 and
// -12.5 are true halves and must show as 13% and -13%.
TEST_F(QuizTest, ScoresAndImprovementsAreSavedAndShownRoundedAwayFromZero) {
    struct Round {
        int right;
        // Shares, not percentages: score lies between 0 and 1, while improvement can be negative.
        float score, improvement;
        const char *scoreText, *improvementText;
    };
    struct Case {
        int cards;
        std::vector<Round> rounds;
    } cases[] = {
        {3, {{2, 2.f / 3.f, 2.f / 3.f, "67%", "67%"}, {1, 1.f / 3.f, 1.f / 3.f - 2.f / 3.f, "33%", "-33%"}}},
        {8,
         {{1, 0.125f, 0.125f, "13%", "13%"},
          {0, 0, -0.125f, "0%", "-13%"},
          {3, 0.375f, 0.375f, "38%", "38%"}}},
    };
    for (const Case& c : cases) {
        // The quizzed set is the second one, so a result written to a fixed first place would show
        // up in the other set below.
        LaunchWithSets({CardSet("Other", 1), CardSet("Biology", c.cards)});
        StartQuiz(1);
        for (const Round& r : c.rounds) {
            // StartQuiz has already opened the first round. Later rounds begin on the set's page,
            // where a tap on the results leads.
            if (!Visible("Flashcard UI/QuizPage")) {
                ASSERT_TRUE(Tap("Flashcard UI/SelectedProjectPage/QuizButton"));
            }
            AnswerAll(c.cards, r.right);
            ASSERT_TRUE(Visible("Flashcard UI/QuizResultsPage"));
            EXPECT_FALSE(Visible("Flashcard UI/QuizPage"));
            EXPECT_EQ(TextAt("Flashcard UI/QuizResultsPage/Score!"),
                      std::string("You scored ") + r.scoreText + " right!\nTap to continue");
            // Read while the results page is still up: the score has to be saved with the last
            // answer, not when the page is left.
            const FlashCardProject stored = Stored().flashcardProjects[1];
            EXPECT_FLOAT_EQ(stored.lastQuizScore, r.score);
            EXPECT_FLOAT_EQ(stored.improvementScore, r.improvement);
            EXPECT_EQ(TextAt(std::string(kSetRows) + "1/Button/lastQuizScore"),
                      std::string("Recent quiz score: ") + r.scoreText);
            EXPECT_EQ(TextAt(std::string(kSetRows) + "1/Button/improvementScore"),
                      std::string("Improvement: ") + r.improvementText);
            EXPECT_EQ(TextAt("Flashcard UI/SelectedProjectPage/ImprovementScore"),
                      std::string("Improvement: ") + r.improvementText);
            ASSERT_TRUE(Tap("Flashcard UI/QuizResultsPage"));
            EXPECT_TRUE(Visible("Flashcard UI/SelectedProjectPage"));
        }
        EXPECT_EQ(Stored().flashcardProjects[0].lastQuizScore, 0.f);  // the other set is untouched
    }
}

TEST_F(QuizTest, EachCardShowsItsFrontFirstFlipsAndTheNextAnswerBringsTheNextFront) {
    LaunchWithSets({CardSet("Spanish", 3)});
    StartQuiz();
    const std::vector<std::string> order = Order();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(Pages(), "1/3");
    EXPECT_EQ(Side(), "Front");
    EXPECT_EQ(Shown(), order[0]);

    ASSERT_TRUE(Tap("Flashcard UI/QuizPage/CurrentFlashcard"));
    EXPECT_EQ(Side(), "Back");
    // Fronts read "card N" and backs "back N", so substr(5) drops "card " and "card 3" becomes
    // "back 3".
    EXPECT_EQ(Shown(), "back " + order[0].substr(5));
    ASSERT_TRUE(Tap("Flashcard UI/QuizPage/CurrentFlashcard"));
    EXPECT_EQ(Side(), "Front");
    EXPECT_EQ(Shown(), order[0]);

    // This third flip makes the check below mean something: the next card can only show its front
    // if the answer resets the side.
    ASSERT_TRUE(Tap("Flashcard UI/QuizPage/CurrentFlashcard"));  // left on its back
    Answer(true);
    EXPECT_EQ(Pages(), "2/3");
    EXPECT_EQ(Side(), "Front");
    EXPECT_EQ(Shown(), order[1]);
    EXPECT_EQ(Cards().correct, 1);
}

TEST_F(QuizTest, AOneCardSetGoesFromTheFirstAnswerToTheResult) {
    LaunchWithSets({CardSet("Tiny", 1)});
    StartQuiz();
    EXPECT_EQ(Pages(), "1/1");
    Answer(false);
    EXPECT_TRUE(Visible("Flashcard UI/QuizResultsPage"));
    EXPECT_EQ(TextAt("Flashcard UI/QuizResultsPage/Score!"), "You scored 0% right!\nTap to continue");
}

TEST_F(QuizTest, ASetWithoutCardsCannotBeQuizzed) {
    LaunchWithSets({CardSet("Empty", 0)});
    OpenCards();
    ASSERT_TRUE(Tap(std::string(kSetRows) + "0/Button"));
    EXPECT_FALSE(Ui("Flashcard UI/SelectedProjectPage/QuizButton").GetComponent<vt::Button>()->interactable);
    // Calls the handler directly, past the disabled button, because the handler must refuse an
    // empty set by itself.
    Cards().QuizButton();
    EXPECT_FALSE(Visible("Flashcard UI/QuizPage"));
    EXPECT_TRUE(Visible("Flashcard UI/SelectedProjectPage"));
    EXPECT_TRUE(Visible("Flashcard UI/SelectedProjectPage/EmptyHint"));
}

TEST_F(QuizTest, TheOrderIsAShuffleThatTheSeedRepeats) {
    LaunchWithSets({CardSet("Big", 12)});
    OpenCards();
    ASSERT_TRUE(Tap(std::string(kSetRows) + "0/Button"));
    auto quizWithSeed = [&](std::uint64_t seed) {
        // Seeding comes right before the quiz starts, so the shuffle draws from the beginning of
        // the seed's sequence.
        app->Platform().random->Seed(seed);
        Cards().QuizButton();
        std::vector<std::string> order = Order();
        Cards().EndQuiz();
        return order;
    };
    // The three run from left to right, each on a fresh seed. Twelve cards have 479,001,600
    // orders, so seeds 7 and 8 would hardly agree by chance.
    const auto first = quizWithSeed(7), again = quizWithSeed(7), other = quizWithSeed(8);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    std::vector<std::string> sorted = first, fronts;
    for (int i = 1; i <= 12; ++i) fronts.push_back("card " + std::to_string(i));
    // Sorting as text puts "card 10" before "card 2". That does no harm, since both lists are
    // sorted the same way.
    std::sort(sorted.begin(), sorted.end());
    std::sort(fronts.begin(), fronts.end());
    EXPECT_EQ(sorted, fronts);  // every card once
    // The saved set keeps its own order.
    EXPECT_EQ(St().flashcardProjects[0].flashCards[0].front, "card 1");
}

TEST_F(QuizTest, TheShuffleIsFisherYatesFromTheEnd) {
    LaunchWithSets({CardSet("Big", 1)});
    // Two generators with one seed give the same numbers: one feeds the expected result, the other
    // the real shuffle.
    vt::Random draws(42), shuffler(42);
    std::vector<int> expected = {0, 1, 2, 3, 4, 5};
    // Six entries take five draws, for n = 6 down to 2, each choosing what goes to place n - 1.
    // Shuffle has to make the same draws in the same order, or the lists part.
    for (std::size_t n = expected.size(); n >= 2; --n)
        std::swap(expected[static_cast<std::size_t>(draws.RangeInt(0, static_cast<int>(n) - 1))],
                  expected[n - 1]);
    std::vector<int> list = {0, 1, 2, 3, 4, 5};
    OpenCards();
    Cards().rng = &shuffler;
    Cards().Shuffle(list);
    EXPECT_EQ(list, expected);
}

TEST_F(QuizTest, EndingAQuizFeedsTheMeterTheFirstThreeTimesADay) {
    LaunchWithSets({CardSet("Tiny", 1)});
    StartQuiz();
    const float points = St().hmPoints;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            ASSERT_TRUE(Tap("Flashcard UI/SelectedProjectPage/QuizButton"));
        }
        Answer(true);
        // The counter still holds the number of quizzes already left, so finishing the cards alone
        // earns nothing.
        EXPECT_EQ(Stored().hmQuizCounter, i) << "the gain comes when the result is left";
        ASSERT_TRUE(Tap("Flashcard UI/QuizResultsPage"));
        EXPECT_EQ(Stored().hmQuizCounter, i + 1);
    }
    // The counter has gone on to 4, but the points stop after three gains.
    EXPECT_NEAR(St().hmPoints, points + 3 * HappyMeter::kDailyGain, 1e-3);
    EXPECT_EQ(Cards().quizTotalCards, 0);
    EXPECT_TRUE(Cards().randomizedQuizFlashcards.empty());
}

TEST_F(QuizTest, ClosingTheScreenKeepsTheRunningQuiz) {
    LaunchWithSets({CardSet("Spanish", 4)});
    StartQuiz();
    Answer(true);
    // One right and one wrong keep the two numbers apart: the position must come back as 3 and the
    // right answers as 1.
    Answer(false);
    ASSERT_TRUE(Tap("Flashcard UI/HomeButton"));
    EXPECT_FALSE(Visible("Flashcard UI"));
    OpenCards();
    EXPECT_TRUE(Visible("Flashcard UI/QuizPage"));
    EXPECT_EQ(Pages(), "3/4");
    EXPECT_EQ(Cards().correct, 1);
}

}  // namespace
}  // namespace vantorel
