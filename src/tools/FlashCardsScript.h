#pragma once
// The flashcard screen `Flashcard UI` and its pages: the sets (`ProjectsPage`), one set and its cards
// (`SelectedProjectPage`), the quiz (`QuizPage`), its result (`QuizResultsPage`) and the confirmation
// before a set is deleted (`DeleteConfirm`). A quiz shows the set's cards in a fresh order drawn from the
// app's random source, front first; its share of right answers becomes the set's recent score.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/state/State.h"
#include "platform/engine/Component.h"
#include "platform/engine/KeyboardNavigator.h"
#include "platform/engine/Node.h"
#include "platform/random/Random.h"
#include "tools/CardText.h"
#include "tools/ReviewSchedule.h"

namespace vantorel {

class ControlBinder;

class FlashCardsScript final : public vt::Component {
  public:
    static constexpr float kContentWidth = 645;
    static constexpr float kSetRowStep = 181.38f;
    static constexpr float kSetRowTop = 90.6f;
    static constexpr float kCardRowStep = 376.01f;
    static constexpr float kCardRowTop = 188.6f;
    static constexpr const char* kSaveMessage = "Saving flashcard data";

    std::string_view TypeName() const override { return "FlashCardsScript"; }
    // Screen creation: binds the controls and builds the set list once.
    void Awake() override;
    void OnDisable() override { keyboard_.Clear(); }
    void Update(float dt) override;

    // The controller on `Flashcard UI` of the running app, or null.
    static FlashCardsScript* Instance();

    vt::NodeRef flashCardPrefab;      // a set row of `ProjectsPage`
    vt::NodeRef flashCardItemPrefab;  // a card row of `SelectedProjectPage`
    std::vector<vt::NodeRef> flashCardProjectsToDestroy, flashCardsToDestroy;
    std::int32_t projectIndex = 0;
    vt::Random* rng = nullptr;  // the app's random source, so that a seed repeats the quiz order
    std::vector<FlashCard> randomizedQuizFlashcards;
    std::int32_t quizCounter = 1;
    std::int32_t correct = 0;
    std::int32_t quizTotalCards = 0;
    float quizScore = 0;
    bool flashcardToggleFront = true;

    // ---- the sets
    void HomeButton();
    void AddSet();
    void AddSetEditEnd(const std::string& input);
    void UpdateSetsUI();
    void ToggleDeleteProjectConfirmation(bool flag);
    void DeleteProject();

    // ---- one set
    void BackSelectedProject();
    void EditProjectTitle();
    void EditProjectTitleOnEndEdit(const std::string& input);
    void AddFlashCard();
    void GenerateSelectedProjectPage();
    void DeleteFlashcard(std::int32_t index);
    // The open set, or null when `projectIndex` names none.
    FlashCardProject* OpenSet();

    // ---- the quiz
    // Fisher–Yates from the end, with `rng`.
    template <class T>
    void Shuffle(std::vector<T>& list) {
        for (std::size_t n = list.size(); n >= 2; --n) {
            std::size_t k = static_cast<std::size_t>(rng->RangeInt(0, static_cast<int>(n) - 1));
            std::swap(list[k], list[n - 1]);
        }
    }
    void QuizButton();
    void FlipFlashcard();
    void CorrectWrongFlashCard(bool isCorrect);
    void EndQuiz();

    // ---- the spaced review of the open set (FlashCardsReview.cpp): its due cards, each answered with how
    // well it was remembered; the schedule is kept under its own preference key.
    void ReviewDueButton();
    void FlipReviewCard();
    void AnswerReviewCard(tools::Grade grade);
    void BackReview();
    // "Review due cards (N)" on the set's page.
    void UpdateDueCount();
    static tools::ReviewSchedule LoadSchedule();
    static void SaveSchedule(tools::ReviewSchedule schedule);

    // ---- cards in and out as text files (FlashCardsTransfer.cpp)
    void ImportCardsButton();
    void ImportPathOnEndEdit(const std::string& path);
    // Reads the file and shows what it would add, with the lines it cannot take.
    void PreviewImport(const std::filesystem::path& file);
    void ConfirmImport();
    void ExportCardsButton();
    void ExportCards(const std::filesystem::path& file);
    void CloseTransfer();

    static void Save();
    // Shows one of the pages (the four of the quiz and the review page) and hides the others.
    void ShowPage(const char* page);

    vt::KeyboardNavigator& Keyboard() { return keyboard_; }

  private:
    void BindControls(ControlBinder& bind);
    // Empties the field and focuses it, which brings up the keyboard.
    void StartEntry(const char* operation, const char* fieldPath);
    void ShowCurrentCard();
    void ShowTitleEditing();
    void ShowReviewCard();
    void BindReviewAndTransfer(ControlBinder& bind);
    void ShowTransfer(const std::string& title, const std::string& message, bool offerImport);

    // The running review: the cards still due, the first one showing.
    std::vector<FlashCard> reviewQueue_;
    bool reviewFront_ = true;
    std::int32_t reviewed_ = 0;
    // The cards of the last previewed import, waiting for the user's yes.
    std::vector<FlashCard> pendingImport_;

    vt::KeyboardNavigator keyboard_;
};

}  // namespace vantorel
