/*
 * Drives the flashcard screen's list of sets and the page of one open set. Controls are bound by
 * node path to handlers, which change the sets in the shared app state, call `Save` and then
 * rebuild the rows from that state, so the rows are a view and never the source. `projectIndex`
 * picks the open set, and `OpenSet` turns it into a pointer or null, which handlers check before
 * they touch a card. `Awake` has to bind before it builds the list, because the binding also finds
 * the row templates. Typing is ended before a page is hidden or card rows are replaced, so that
 * text still reaches its card.
 */
#include "tools/FlashCardsScript.h"

#include <array>
#include <stdexcept>

#include "core/AppSession.h"
#include "core/ControlBinder.h"
#include "platform/Platform.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/InputField.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "tools/FlashCardRows.h"
#include "tools/ScoreText.h"
#include "tools/ToolsUi.h"

namespace vantorel {
namespace {

using tools::St;

// Node paths relative to the screen's own node. They are matched by name, so renaming a node in
// the scene means changing its path here too.
constexpr const char* kSets = "ProjectsPage/ProjectScroll/ContainerOfElements";
constexpr const char* kCards = "SelectedProjectPage/FlashcardsScroll/ContainerOfElements";
constexpr const char* kTitleField = "SelectedProjectPage/EditButton/InputField";
constexpr const char* kNewSetField = "ProjectsPage/NewFolderInputField";
// The pages that exclude one another. `DeleteConfirm` is not among them: it lies over a page and
// is switched on its own.
constexpr std::array<const char*, 5> kPages = {"ProjectsPage", "SelectedProjectPage", "QuizPage",
                                               "QuizResultsPage", "ReviewPage"};

// Used by both the set's row and the set's page, so the two word the score alike.
std::string RecentScoreText(float score) {
    return "Recent quiz score: " + PercentText(score);
}
std::string ImprovementText(float score) {
    return "Improvement: " + PercentText(score);
}

}  // namespace

// Looks the screen up afresh on each call and gives null as soon as the UI, the screen node or the
// component is not there, so callers must check the result.
FlashCardsScript* FlashCardsScript::Instance() {
    vt::Node* ui = Session().FindUI();
    vt::Node* screen = ui ? ui->Find("Flashcard UI") : nullptr;
    return screen ? screen->GetComponent<FlashCardsScript>() : nullptr;
}

void FlashCardsScript::Awake() {
    rng = vt::Platform::Current().random;
    ControlBinder bind(GetNode());
    // Must come before `UpdateSetsUI`, which copies its rows from the template reference that the
    // binding stores.
    BindControls(bind);
    bind.Report("Flashcards Bind Controls");
    keyboard_.Attach(GetNode(), GetNode().Find("FocusRing"));
    UpdateSetsUI();
}

void FlashCardsScript::BindControls(ControlBinder& bind) {
    bind.Click("HomeButton", [this] { HomeButton(); });
    bind.Click("ProjectsPage/AddSet", [this] { AddSet(); });
    bind.EndEdit(kNewSetField, [this](const std::string& input) { AddSetEditEnd(input); });
    bind.Click("DeleteConfirm/Panel/DeleteProject", [this] { DeleteProject(); });
    // The parentheses belong to the node's name. They tell apart buttons that share one handler,
    // and the lambda passes the same value that the name shows.
    bind.Click("DeleteConfirm/Panel/ToggleDeleteProjectConfirmation(false)",
               [this] { ToggleDeleteProjectConfirmation(false); });
    bind.Click("SelectedProjectPage/BackSelectedProject", [this] { BackSelectedProject(); });
    bind.Click("SelectedProjectPage/EditButton", [this] { EditProjectTitle(); });
    bind.EndEdit(kTitleField, [this](const std::string& input) { EditProjectTitleOnEndEdit(input); });
    bind.Click("SelectedProjectPage/AddFlashCard", [this] { AddFlashCard(); });
    bind.Click("SelectedProjectPage/QuizButton", [this] { QuizButton(); });
    bind.Click("QuizPage/CurrentFlashcard", [this] { FlipFlashcard(); });
    bind.Click("QuizPage/CorrectWrongFlashCard(true)", [this] { CorrectWrongFlashCard(true); });
    bind.Click("QuizPage/CorrectWrongFlashCard(false)", [this] { CorrectWrongFlashCard(false); });
    // The results page is itself the button, so a click on it ends the quiz.
    bind.Click("QuizResultsPage", [this] { EndQuiz(); });
    BindReviewAndTransfer(bind);
    // Checks the parts that the handlers look up later, so that a broken layout shows when the
    // screen is created and not at the first click.
    bind.Each([&] {
        vt::Node& screen = bind.Root();
        vt::Node& sets = screen.Require("Prefabs/flashCardPrefab");
        vt::Node& cards = screen.Require("Prefabs/flashCardItemPrefab");
        for (const char* part : {"Button/title", "Button/lastQuizScore", "Button/improvementScore"})
            sets.Require(part);
        for (const char* part : {"Button/FrontInputField", "Button/BackInputField", "DeleteFlashcard"})
            cards.Require(part);
        if (!sets.GetComponent<SmartFlashCardProject>() || !cards.GetComponent<SmartFlashCardItem>())
            throw std::runtime_error("the flashcard row templates carry no row behaviour");
        // Stored only once both templates have passed: a template without its row behaviour throws
        // above and leaves both references as they were.
        flashCardPrefab = &sets;
        flashCardItemPrefab = &cards;
        // Looked up only to prove that they exist; the results are dropped.
        for (const char* path : {kSets, kCards, "SelectedProjectPage/ProjectTitle",
                                 "SelectedProjectPage/RecentScore", "SelectedProjectPage/ImprovementScore",
                                 "QuizPage/Quiz pagination", "QuizPage/CurrentFlashcard/BackToggleText",
                                 "QuizPage/CurrentFlashcard/CurrentFlashcardText", "QuizResultsPage/Score!"})
            screen.Require(path);
    });
}

// The title is checked each frame by polling the field's focus, so no handler has to restore it
// when typing ends. The frame time plays no part.
void FlashCardsScript::Update(float) {
    ShowTitleEditing();
    if (vt::World* world = GetWorld()) keyboard_.Update(world->GetInput());
}

// The title field lies over the title: while it is typed into, it shows instead of the title.
void FlashCardsScript::ShowTitleEditing() {
    vt::Guarded(vt::GuardPolicy::Silent(), [&] {  // a look only; the binding reports a missing field
        vt::Node& screen = GetNode();
        vt::Node& field = screen.Require(kTitleField);
        auto* input = field.GetComponent<vt::InputField>();
        const bool typing = input && input->IsFocused();
        screen.Require("SelectedProjectPage/ProjectTitle").SetActive(!typing);
        // Only the image's alpha changes. The field's node stays active, so that
        // `EditProjectTitle` can focus it while it cannot be seen.
        if (auto* look = field.GetComponent<vt::Image>()) look->color.a = typing ? 1.f : 0.f;
    });
}

void FlashCardsScript::Save() {
    Session().Save(kSaveMessage);
}

void FlashCardsScript::ShowPage(const char* page) {
    vt::Guarded("Show Page", [&] {
        tools::EndEditingWithin(GetNode());  // a hidden field would drop what was typed
        // Compared as text, not as pointers, so `page` may be any string with the right
        // characters. A name outside `kPages` would hide all five.
        for (const char* p : kPages) GetNode().Require(p).SetActive(std::string_view(p) == page);
    });
}

// The pointer leads into the vector of sets, so adding or erasing a set can leave it dangling:
// fetch it again after either. The range check comes before the cast, as a negative index would
// turn into a huge one.
FlashCardProject* FlashCardsScript::OpenSet() {
    std::vector<FlashCardProject>& sets = St().flashcardProjects;
    return tools::Holds(sets.size(), projectIndex) ? &sets[static_cast<std::size_t>(projectIndex)] : nullptr;
}

// ---- the sets

void FlashCardsScript::HomeButton() {
    vt::Guarded("Home Button", [&] {
        tools::EndEditingWithin(GetNode());
        GetNode().SetActive(false);
    });
}

// `operation` is handed to the guard, so each caller keeps its own label.
void FlashCardsScript::StartEntry(const char* operation, const char* fieldPath) {
    vt::Guarded(operation, [&] {
        vt::InputField& field = tools::FieldAt(GetNode(), fieldPath);
        field.SetText("");
        field.Focus();
    });
}

void FlashCardsScript::AddSet() {
    StartEntry("Add Set", kNewSetField);
}

// Ending the entry with nothing typed adds no set.
void FlashCardsScript::AddSetEditEnd(const std::string& typed) {
    const std::string input = typed;  // `typed` may be the field's own text, which is emptied below
    if (input.empty()) return;
    vt::Guarded("Add Set Edit End", [&] {
        FlashCardProject set;
        set.title = input;
        // A new set starts with one blank card. `ConfirmImport` drops that card if it is still the
        // only one and still blank.
        set.flashCards.emplace_back();
        St().flashcardProjects.push_back(std::move(set));
        Save();
        UpdateSetsUI();
        tools::FieldAt(GetNode(), kNewSetField).SetTextWithoutNotify("");
        // The new set is the last row, so the list moves to its end, and only after the rebuild
        // has grown the container.
        tools::ScrollAt(GetNode(), "ProjectsPage/ProjectScroll").SetVerticalNormalizedPosition(0);
    });
}

void FlashCardsScript::UpdateSetsUI() {
    vt::Guarded("Update Sets UI", [&] {
        vt::Node& container = GetNode().Require(kSets);
        const std::vector<FlashCardProject>& sets = St().flashcardProjects;
        // Sized by the same count as the rows below: three sets give a height of 3 * 181.38 =
        // 544.14.
        container.SetSize(kContentWidth, kSetRowStep * static_cast<float>(sets.size()));
        const vt::Node* prefab = flashCardPrefab.Get();
        if (!prefab) throw std::runtime_error("object not found: Flashcard UI/Prefabs/flashCardPrefab");
        tools::RebuildRows(
            container, *prefab, flashCardProjectsToDestroy, sets.size(), [&](vt::Node& row, std::size_t i) {
                // Rows run downwards, so y falls: row 0 lies at -90.6, row 1 at -271.98 and row 2
                // at -453.36.
                row.SetLocalPosition({0, -kSetRowStep * static_cast<float>(i) - kSetRowTop, 0});
                vt::SetNodeText(row.Require("Button/title"), sets[i].title);
                vt::SetNodeText(row.Require("Button/lastQuizScore"), RecentScoreText(sets[i].lastQuizScore));
                vt::SetNodeText(row.Require("Button/improvementScore"),
                                ImprovementText(sets[i].improvementScore));
            });
        // After a deletion the container is shorter, and the old scroll position could lie beyond
        // its end.
        tools::ScrollAt(GetNode(), "ProjectsPage/ProjectScroll").Clamp();
        // The hint is optional: it is sought with `Find` and skipped when absent, where `Require`
        // is used for nodes the page needs.
        if (vt::Node* empty = GetNode().Find("ProjectsPage/EmptyHint")) empty->SetActive(sets.empty());
    });
}

void FlashCardsScript::ToggleDeleteProjectConfirmation(bool flag) {
    vt::Guarded("Toggle Delete Project Confirmation", [&] {
        vt::Node& confirm = GetNode().Require("DeleteConfirm");
        // The message is filled in only on opening, and before the panel shows, so it names the
        // set that is open at that moment.
        if (flag)
            if (FlashCardProject* set = OpenSet())
                vt::SetNodeText(confirm.Require("Panel/Message"),
                                "\u201C" + set->title + "\u201D and its cards will be gone for good.");
        confirm.SetActive(flag);
    });
}

// `projectIndex` is left as it is while the later sets move up: after deleting index 1 of three, 1
// names the former third set.
void FlashCardsScript::DeleteProject() {
    vt::Guarded("Delete Project", [&] {
        std::vector<FlashCardProject>& sets = St().flashcardProjects;
        if (tools::Holds(sets.size(), projectIndex)) {
            sets.erase(sets.begin() + projectIndex);
            Save();
            UpdateSetsUI();
        } else {
            vt::log::Info("Delete Project: no set at index " + std::to_string(projectIndex));
        }
    });
    // Outside the guard, so the confirmation closes whether or not a set was deleted.
    ToggleDeleteProjectConfirmation(false);
}

// ---- one set

void FlashCardsScript::BackSelectedProject() {
    ShowPage("ProjectsPage");
}

void FlashCardsScript::EditProjectTitle() {
    StartEntry("Edit Project Title", kTitleField);
}

void FlashCardsScript::EditProjectTitleOnEndEdit(const std::string& typed) {
    const std::string input = typed;  // `typed` may be the field's own text, which is emptied below
    vt::Guarded("Edit Project Title On End Edit", [&] {
        // The field lies over the title; emptied, it lets the title show again.
        tools::FieldAt(GetNode(), kTitleField).SetTextWithoutNotify("");
        // The field was emptied when editing began, so pressing Enter without typing keeps the old
        // title.
        if (input.empty()) return;
        FlashCardProject* set = OpenSet();
        if (!set) {
            vt::log::Info("Edit Project Title: no set at index " + std::to_string(projectIndex));
            return;
        }
        set->title = input;
        Save();
        // The title also stands in the set's row, so the list is rebuilt; the open page needs only
        // its heading changed, and its card rows stay.
        UpdateSetsUI();
        vt::SetNodeText(GetNode().Require("SelectedProjectPage/ProjectTitle"), input);
    });
}

void FlashCardsScript::AddFlashCard() {
    vt::Guarded("Add Flash Card", [&] {
        FlashCardProject* set = OpenSet();
        if (!set) {
            vt::log::Info("Add Flash Card: no set at index " + std::to_string(projectIndex));
            return;
        }
        tools::EndEditingWithin(GetNode().Require(kCards));  // a card being typed keeps its text
        // `set` stays valid here: the append may move the set's cards in memory, but not the sets
        // themselves.
        set->flashCards.emplace_back();
        Save();
        GenerateSelectedProjectPage();
        tools::ScrollAt(GetNode(), "SelectedProjectPage/FlashcardsScroll").SetVerticalNormalizedPosition(0);
    });
}

void FlashCardsScript::GenerateSelectedProjectPage() {
    vt::Guarded("Generate Selected Project Page", [&] {
        vt::Node& screen = GetNode();
        vt::Node& container = screen.Require(kCards);
        tools::EndEditingWithin(container);
        const FlashCardProject* set = OpenSet();
        if (!set) {
            // With no set open, the former set's rows are removed, so its cards do not stay on
            // screen. The list is emptied as well, as it would otherwise keep references to
            // destroyed rows. The throw then skips the rest of the page.
            for (vt::NodeRef& row : flashCardsToDestroy)
                if (row) row->Destroy();
            flashCardsToDestroy.clear();
            throw std::runtime_error("no set at index " + std::to_string(projectIndex));
        }
        vt::SetNodeText(screen.Require("SelectedProjectPage/ProjectTitle"), set->title);
        vt::SetNodeText(screen.Require("SelectedProjectPage/RecentScore"),
                        RecentScoreText(set->lastQuizScore));
        vt::SetNodeText(screen.Require("SelectedProjectPage/ImprovementScore"),
                        ImprovementText(set->improvementScore));
        container.SetSize(kContentWidth, kCardRowStep * static_cast<float>(set->flashCards.size()));
        const vt::Node* prefab = flashCardItemPrefab.Get();
        if (!prefab) throw std::runtime_error("object not found: Flashcard UI/Prefabs/flashCardItemPrefab");
        tools::RebuildRows(
            container, *prefab, flashCardsToDestroy, set->flashCards.size(),
            [&](vt::Node& row, std::size_t i) {
                // Laid out like the set rows, with a larger step: two cards give a height of
                // 752.02, with rows at -188.6 and -564.61.
                row.SetLocalPosition({0, -kCardRowStep * static_cast<float>(i) - kCardRowTop, 0});
                if (auto* item = row.GetComponent<SmartFlashCardItem>()) item->ShowCard();
            });
        tools::ScrollAt(screen, "SelectedProjectPage/FlashcardsScroll").Clamp();
        // A set without cards cannot be quizzed: its quiz button says so by its look.
        if (auto* quiz = screen.Require("SelectedProjectPage/QuizButton").GetComponent<vt::Button>())
            quiz->interactable = !set->flashCards.empty();
        // Dims the button as well as disabling it, and restores both once the set has a card
        // again.
        if (auto* look = screen.Require("SelectedProjectPage/QuizButton").GetComponent<vt::Image>())
            look->color.a = set->flashCards.empty() ? 0.4f : 1.f;
        if (vt::Node* empty = screen.Find("SelectedProjectPage/EmptyHint"))
            empty->SetActive(set->flashCards.empty());
    });
    // Outside the guard, so the due count is refreshed even when the page could not be built.
    UpdateDueCount();
}

// `index` is the card's place in the open set. Deleting index 1 of four moves cards 2 and 3 to 1
// and 2, so all rows are rebuilt to match.
void FlashCardsScript::DeleteFlashcard(std::int32_t index) {
    vt::Guarded("Delete Flashcard", [&] {
        // A card being typed keeps its text at its own index, before the indices below it shift.
        tools::EndEditingWithin(GetNode().Require(kCards));
        // Fetched after the editing has ended, so the index is checked against the very cards that
        // the erase works on.
        FlashCardProject* set = OpenSet();
        if (!set || !tools::Holds(set->flashCards.size(), index)) {
            vt::log::Info("Delete Flashcard: no card at index " + std::to_string(index));
            return;
        }
        set->flashCards.erase(set->flashCards.begin() + index);
        Save();
        GenerateSelectedProjectPage();
    });
}

}  // namespace vantorel
