/*
 * Connects the rows of the flashcard screen to the FlashCardsScript found among their parents. A
 * row holds no card or set of its own: each action reads the index from the node's name and looks
 * the entry up afresh through the controller. Waking wires the controls, and a card row then fills
 * its fields from the open set. Typed text goes back into that set and is saved, while opening and
 * deleting are handed on to the controller.
 */
#include "tools/FlashCardRows.h"

#include <stdexcept>

#include "platform/engine/Controls.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/InputField.h"
#include "platform/log/Log.h"
#include "tools/FlashCardsScript.h"
#include "tools/ToolsUi.h"

namespace vantorel {
namespace {

// Null when the component sits on no node or no parent carries the script; the callers then do
// nothing, or treat it as having no open set.
FlashCardsScript* ControllerOf(const vt::Component& c) {
    return c.HasNode() ? c.GetNode().GetComponentInParent<FlashCardsScript>() : nullptr;
}

vt::Button& ButtonAt(vt::Node& row, const char* path) {
    auto* button = row.Require(path).GetComponent<vt::Button>();
    if (!button) throw std::runtime_error(std::string(path) + " is not a button");
    return *button;
}

}  // namespace

// ---- a set row

void SmartFlashCardProject::Awake() {
    vt::Guarded("Flashcard Set Row Awake", [&] {
        ButtonAt(GetNode(), "Button").onClick.AddListener([this] { OpenProject(); });
        ButtonAt(GetNode(), "DeleteProject").onClick.AddListener([this] { DeleteProject(); });
    });
}

void SmartFlashCardProject::OpenProject() {
    FlashCardsScript* cards = ControllerOf(*this);
    if (!cards) return;
    const int index = tools::RowIndex(GetNode().Name());
    cards->ShowPage("SelectedProjectPage");
    // The index is stored before the page is generated, so that the page is built for the set just
    // chosen and not the one before.
    cards->projectIndex = index;
    cards->GenerateSelectedProjectPage();
}

// Deletes nothing itself: it marks the set by its index and opens the confirmation.
void SmartFlashCardProject::DeleteProject() {
    FlashCardsScript* cards = ControllerOf(*this);
    if (!cards) return;
    cards->projectIndex = tools::RowIndex(GetNode().Name());
    cards->ToggleDeleteProjectConfirmation(true);
}

// ---- a card row

void SmartFlashCardItem::Awake() {
    vt::Guarded("Flashcard Row Awake", [&] {
        vt::Node& row = GetNode();
        vt::InputField& front = tools::FieldAt(row, "Button/FrontInputField");
        vt::InputField& back = tools::FieldAt(row, "Button/BackInputField");
        // Both fields are looked up before either pointer is stored, so a failed lookup leaves
        // both null, which ShowCard checks for.
        front_ = &front;
        back_ = &back;
        front.onEndEdit.AddListener([this](const std::string& word) { FrontEditEnd(word); });
        back.onEndEdit.AddListener([this](const std::string& word) { BackEditEnd(word); });
        ButtonAt(row, "DeleteFlashcard").onClick.AddListener([this] { DeleteFlashcard(); });
    });
    ShowCard();
}

void SmartFlashCardItem::ShowCard() {
    if (!front_ || !back_) return;  // the row lacks its fields: its waking said so
    FlashCardsScript* cards = ControllerOf(*this);
    FlashCardProject* set = cards ? cards->OpenSet() : nullptr;
    const int index = tools::RowIndex(GetNode().Name());
    // Static, because `shown` may refer to it; it stands in when there is no open set or the index
    // is outside its cards, and the row then shows two empty sides.
    static const FlashCard kBlank;
    const FlashCard& shown = set && tools::Holds(set->flashCards.size(), index)
                                 ? set->flashCards[static_cast<std::size_t>(index)]
                                 : kBlank;
    // Set only when different, and without notifying, so that filling a field is not itself taken
    // for an edit.
    if (front_->GetText() != shown.front) front_->SetTextWithoutNotify(shown.front);
    if (back_->GetText() != shown.back) back_->SetTextWithoutNotify(shown.back);
}

void SmartFlashCardItem::FrontEditEnd(const std::string& word) {
    EditEnd(true, word);
}
void SmartFlashCardItem::BackEditEnd(const std::string& word) {
    EditEnd(false, word);
}

void SmartFlashCardItem::EditEnd(bool front, const std::string& word) {
    FlashCardsScript* cards = ControllerOf(*this);
    FlashCardProject* set = cards ? cards->OpenSet() : nullptr;
    const int index = tools::RowIndex(GetNode().Name());
    // Holds must pass before the index is cast and used below; an edit that ends after its card
    // has gone is logged and dropped.
    if (!set || !tools::Holds(set->flashCards.size(), index)) {
        vt::log::Info(std::string(front ? "Front" : "Back") + " Edit End: no card at index " +
                      GetNode().Name());
        return;
    }
    // A reference into the open set, so assigning to it changes the state itself, and Save follows
    // at once.
    std::string& side = front ? set->flashCards[static_cast<std::size_t>(index)].front
                              : set->flashCards[static_cast<std::size_t>(index)].back;
    if (!word.empty()) {
        side = word;
        FlashCardsScript::Save();
        return;
    }
    // An emptied side keeps its text: the field shows it again rather than a blank the state does not hold.
    vt::Guarded(front ? "Front Edit End" : "Back Edit End", [&] {
        tools::FieldAt(GetNode(), front ? "Button/FrontInputField" : "Button/BackInputField")
            .SetTextWithoutNotify(side);
    });
}

void SmartFlashCardItem::DeleteFlashcard() {
    FlashCardsScript* cards = ControllerOf(*this);
    if (!cards) return;
    // The index is taken into a local first, because the row must not be touched once the
    // controller has deleted the card.
    const int index = tools::RowIndex(GetNode().Name());
    cards->DeleteFlashcard(index);  // rebuilds the page: this row is gone from here on
}

}  // namespace vantorel
