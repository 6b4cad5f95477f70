// The spaced-review scheduler against FSRS reference values, and the schedule it keeps.
//
// The expected values were worked out by hand from the FSRS-6 formulas published by the Open Spaced
// Repetition project (algorithm wiki, "The Algorithm", FSRS-6 section) with the FSRS-6 default weights
// [0.212, 1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001, 1.8722, 0.1666, 0.796, 1.4835, 0.0614,
// 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542] and a desired retention of 0.9, in
// double precision, independently of this code.
#include <gtest/gtest.h>

#include <vector>

#include "tools/Fsrs.h"
#include "tools/ReviewSchedule.h"

namespace vantorel::tools {
namespace {

// Checks the scheduler in two layers. Fsrs turns a card's memory, a grade and the days passed into
// a new memory and an interval; the schedule functions keep one such record per answered card,
// found by CardId, and count time in whole day numbers. Answer and KeepOnly change the schedule
// they are given, and DueCards returns indices into the set. The histories feed each result into
// the next answer, so an early mistake carries on through the later steps.
struct Step {
    // Days since the previous answer; 0 stands for a first answer and for a second one on the same
    // day.
    int elapsedDays;
    Grade grade;
    double stability, difficulty;
    // At a retention of 0.9 this is the stability rounded to whole days, at least 1: 13.83 gives
    // 14 and 0.212 gives 1.
    int interval;
};

struct History {
    const char* name;
    std::vector<Step> steps;
};

TEST(Fsrs, FollowsTheReferenceValuesOfFsrs6) {
    // The first answers cover all four grades, and their stabilities are the first four weights.
    // The first difficulty after Easy would fall below the scale, so it stands at the lower bound
    // of 1.
    const std::vector<History> histories = {
        {"good every time",
         {{0, Grade::Good, 2.306500, 2.118104, 2},
          {3, Grade::Good, 13.826904, 2.111214, 14},
          {8, Grade::Good, 42.062960, 2.104331, 42},
          {21, Grade::Good, 105.451033, 2.097455, 105},
          {55, Grade::Good, 246.865137, 2.090586, 247}}},
        {"again, then good",
         {{0, Grade::Again, 0.212000, 6.413300, 1},
          {1, Grade::Good, 1.886788, 6.402115, 2},
          {3, Grade::Good, 7.638231, 6.390941, 8},
          {7, Grade::Good, 20.330559, 6.379779, 20}}},
        {"easy, a lapse, good",
         {{0, Grade::Easy, 8.295600, 1.000000, 8},
          {8, Grade::Again, 1.388632, 7.026990, 1},
          {1, Grade::Good, 3.594938, 7.015191, 4}}},
        {"hard, good the same day, hard, easy",
         {{0, Grade::Hard, 1.293100, 5.112171, 1},
          {0, Grade::Good, 1.335900, 5.102287, 1},
          {2, Grade::Hard, 4.537361, 6.733898, 5},
          {5, Grade::Easy, 20.797385, 5.627748, 21}}},
    };
    const Fsrs fsrs;
    for (const History& h : histories) {
        // Empty until the first answer, which tells Next to start a memory instead of updating
        // one.
        std::optional<Memory> m;
        int n = 0;
        for (const Step& s : h.steps) {
            m = fsrs.Next(m, s.grade, s.elapsedDays);
            ++n;
            EXPECT_NEAR(m->stability, s.stability, 1e-5) << h.name << ", answer " << n;
            EXPECT_NEAR(m->difficulty, s.difficulty, 1e-5) << h.name << ", answer " << n;
            EXPECT_EQ(fsrs.IntervalDays(m->stability), s.interval) << h.name << ", answer " << n;
        }
    }
}

TEST(Fsrs, RecallIsNinetyPercentAfterOneStability) {
    const Fsrs fsrs;
    EXPECT_NEAR(fsrs.Retrievability(1, 1), 0.9, 1e-12);
    EXPECT_NEAR(fsrs.Retrievability(30, 30), 0.9, 1e-12);
    // The elapsed days come first, then the stability. The factor 0.9^(-1/0.1542) - 1 is about
    // 0.980, so 1 + 0.980 * 10/3 is about 4.268, and its power -0.1542 is 0.7995. Swapped
    // arguments would give about 0.961; the equal pairs above can't tell the two apart.
    EXPECT_NEAR(fsrs.Retrievability(10, 3), 0.799507, 1e-6);
    EXPECT_EQ(fsrs.IntervalDays(0.001), 1) << "never due the same day";
    EXPECT_EQ(fsrs.IntervalDays(1e9), Fsrs::kMaxIntervalDays);
}

FlashCardProject Set(std::vector<FlashCard> cards) {
    FlashCardProject p;
    p.title = "Set";
    p.flashCards = std::move(cards);
    return p;
}

TEST(ReviewSchedule, NewCardsAreDueAndAnswersPushThemBack) {
    const FlashCardProject set = Set({{"a", "1"}, {"b", "2"}, {"c", "3"}, {"", ""}});
    ReviewSchedule schedule;
    const std::int64_t today = 739'000;
    EXPECT_EQ(DueCards(schedule, set, today), (std::vector<std::size_t>{0, 1, 2}))
        << "a blank card is not due";

    // Answer returns the days to wait: a first Good has stability 2.3065, so 2, and a first Again
    // 0.212, so 1.
    EXPECT_EQ(Answer(schedule, set.flashCards[1], Grade::Good, today), 2);
    EXPECT_EQ(Answer(schedule, set.flashCards[2], Grade::Again, today), 1);
    EXPECT_EQ(DueCards(schedule, set, today), (std::vector<std::size_t>{0})) << "answered cards wait";
    EXPECT_EQ(DueCards(schedule, set, today + 1), (std::vector<std::size_t>{2, 0})) << "due before new";
    // Card 2 was due yesterday and card 1 is due today; card 0 has never been answered and comes
    // last.
    EXPECT_EQ(DueCards(schedule, set, today + 2), (std::vector<std::size_t>{2, 1, 0}))
        << "most overdue first";

    Answer(schedule, set.flashCards[2], Grade::Again, today + 1);
    EXPECT_EQ(schedule.cards.at(CardId(set.flashCards[2])).lapses, 1) << "a first answer is no lapse";
    EXPECT_EQ(schedule.cards.at(CardId(set.flashCards[2])).reps, 2);
    // The clock set back a day: the same day, not a negative span.
    EXPECT_EQ(Answer(schedule, set.flashCards[1], Grade::Good, today - 1), 2);
}

TEST(ReviewSchedule, TextRoundTripsAndForeignTextsAreRefused) {
    // The third front is the first card's two sides with a 0x1F character between them, so an id
    // that blurs where the front ends could mix the two up.
    const FlashCardProject set = Set({{"x", "y"}, {"日本", "にほん\tJapan"}, {"x\x1fy", ""}});
    ReviewSchedule schedule;
    for (const FlashCard& c : set.flashCards) Answer(schedule, c, Grade::Hard, 739'000);
    ASSERT_EQ(schedule.cards.size(), 3u) << "the sides are kept apart in a card's id";
    auto back = ParseReviewSchedule(ToText(schedule));
    ASSERT_TRUE(back);
    // An exact comparison, so the text must carry enough digits to bring back the same numbers.
    EXPECT_EQ(back->cards, schedule.cards);

    // One failure each: no text, wrong root, missing keys, another version, cards as an array, a
    // record without lapses, a negative stability and a difficulty of 11.
    for (const char* bad :
         {"", "[]", "{}", "{\"version\":2,\"cards\":{}}", "{\"version\":1,\"cards\":[]}",
          "{\"version\":1,\"cards\":{\"a\":{\"s\":1,\"d\":5,\"last\":1,\"due\":2,\"reps\":1}}}",
          "{\"version\":1,\"cards\":{\"a\":{\"s\":-1,\"d\":5,\"last\":1,\"due\":2,\"reps\":1,"
          "\"lapses\":0}}}",
          "{\"version\":1,\"cards\":{\"a\":{\"s\":1,\"d\":11,\"last\":1,\"due\":2,\"reps\":1,"
          "\"lapses\":0}}}"})
        EXPECT_FALSE(ParseReviewSchedule(bad)) << bad;
}

TEST(ReviewSchedule, ForgetsCardsNoSetHolds) {
    ReviewSchedule schedule;
    Answer(schedule, {"kept", "1"}, Grade::Good, 1);
    Answer(schedule, {"gone", "2"}, Grade::Good, 1);
    KeepOnly(schedule, {Set({{"kept", "1"}})});
    ASSERT_EQ(schedule.cards.size(), 1u);
    // A newly built card with the same two sides finds the record, so the id rests on the text and
    // not on the object.
    EXPECT_TRUE(schedule.cards.contains(CardId({"kept", "1"})));
}

}  // namespace
}  // namespace vantorel::tools
