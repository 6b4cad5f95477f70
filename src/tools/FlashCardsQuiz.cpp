// The quiz of FlashCardsScript: the set's cards in a shuffled order, front first, each answered right or
// wrong; the share of right answers becomes the set's recent score.
#include <stdexcept>

#include "bunny/HappyMeter.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Guarded.h"
#include "platform/log/Log.h"
#include "tools/FlashCardsScript.h"
#include "tools/ScoreText.h"

namespace vantorel {

// Does nothing without an open set or with an empty one, which also keeps quizTotalCards above
// zero for the division at the end.
void FlashCardsScript::QuizButton() {
    vt::Guarded("Quiz Button", [&] {
        FlashCardProject* set = OpenSet();
        if (!set || set->flashCards.empty()) return;
        ShowPage("QuizPage");
        quizTotalCards = static_cast<std::int32_t>(set->flashCards.size());
        // The quiz runs on a copy, so shuffling leaves the order of the set's own cards alone.
        randomizedQuizFlashcards = set->flashCards;
        Shuffle(randomizedQuizFlashcards);
        flashcardToggleFront = true;
        quizScore = 0;
        quizCounter = 1;
        correct = 0;
        ShowCurrentCard();
    });
}

void FlashCardsScript::ShowCurrentCard() {
    vt::Node& quiz = GetNode().Require("QuizPage");
    vt::SetNodeText(quiz.Require("Quiz pagination"),
                    std::to_string(quizCounter) + "/" + std::to_string(quizTotalCards));
    // quizCounter counts from 1 for the "1/12" display, so card 1 is at index 0. A counter of 0
    // would turn into a huge unsigned value, which the check below catches as well.
    const std::size_t at = static_cast<std::size_t>(quizCounter - 1);
    if (at >= randomizedQuizFlashcards.size())
        throw std::runtime_error("no quiz card " + std::to_string(quizCounter));
    const FlashCard& card = randomizedQuizFlashcards[at];
    vt::SetNodeText(quiz.Require("CurrentFlashcard/BackToggleText"), flashcardToggleFront ? "Front" : "Back");
    vt::SetNodeText(quiz.Require("CurrentFlashcard/CurrentFlashcardText"),
                    flashcardToggleFront ? card.front : card.back);
}

void FlashCardsScript::FlipFlashcard() {
    if (randomizedQuizFlashcards.empty()) return;  // no quiz is running
    flashcardToggleFront = !flashcardToggleFront;
    vt::Guarded("Flip Flashcard", [&] { ShowCurrentCard(); });
}

void FlashCardsScript::CorrectWrongFlashCard(bool isCorrect) {
    if (randomizedQuizFlashcards.empty() || quizTotalCards <= 0) return;  // no quiz is running
    // Counted before the test for the last card, so that the last answer is part of the score.
    if (isCorrect) ++correct;
    if (quizCounter < quizTotalCards) {
        ++quizCounter;
        flashcardToggleFront = true;
        vt::Guarded("Correct Wrong Flash Card", [&] { ShowCurrentCard(); });
        return;
    }
    // Both casts matter, as whole-number division would give 0 for anything but a full score. With
    // 3 right out of 4 the score is 0.75.
    quizScore = static_cast<float>(correct) / static_cast<float>(quizTotalCards);
    vt::Guarded("Correct Wrong Flash Card", [&] {
        if (FlashCardProject* set = OpenSet()) {
            // The improvement must be taken before lastQuizScore is overwritten: after 0.5, a
            // score of 0.75 gives 0.25, while the other order would give 0 every time.
            set->improvementScore = quizScore - set->lastQuizScore;
            set->lastQuizScore = quizScore;
            Save();
            UpdateSetsUI();
            GenerateSelectedProjectPage();
        } else {
            vt::log::Info("Correct Wrong Flash Card: no set at index " + std::to_string(projectIndex));
        }
        // Outside the branch above, so the player sees the score even if the set could not be
        // found to store it.
        ShowPage("QuizResultsPage");
        vt::SetNodeText(GetNode().Require("QuizResultsPage/Score!"),
                        "You scored " + PercentText(quizScore) + " right!\nTap to continue");
    });
}

void FlashCardsScript::EndQuiz() {
    ShowPage("SelectedProjectPage");
    quizTotalCards = 0;
    quizScore = 0;
    flashcardToggleFront = true;
    quizCounter = 1;
    correct = 0;
    // An empty list is the sign that no quiz is running: FlipFlashcard and CorrectWrongFlashCard
    // return at once when they see it.
    randomizedQuizFlashcards.clear();
    HappyMeter::FlashcardsQuiz();
}

}  // namespace vantorel
