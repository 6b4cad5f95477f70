#pragma once
// The behaviours of the flashcard screen's rows. A set row opens its set or asks to delete it; a card
// row shows its card's two sides in its input fields and keeps what is typed there. Each row is named
// with its index, in the set list or in the open set's cards.
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace vt {
class InputField;
}

namespace vantorel {

class FlashCardsScript;

class SmartFlashCardProject final : public vt::Cloneable<SmartFlashCardProject> {
  public:
    std::string_view TypeName() const override { return "SmartFlashCardProject"; }
    // Wires the row's buttons.
    void Awake() override;
    void OpenProject();
    void DeleteProject();
};

class SmartFlashCardItem final : public vt::Cloneable<SmartFlashCardItem> {
  public:
    std::string_view TypeName() const override { return "SmartFlashCardItem"; }
    // Wires the row's controls and shows its card.
    void Awake() override;
    // Fills the two fields with the front and back of the card the row's name stands for.
    void ShowCard();
    void FrontEditEnd(const std::string& word);
    void BackEditEnd(const std::string& word);
    void DeleteFlashcard();

  private:
    void EditEnd(bool front, const std::string& word);
    // The row's two fields, found when the row wakes (a rebuild shows a thousand cards at once).
    vt::InputField* front_ = nullptr;
    vt::InputField* back_ = nullptr;
};

}  // namespace vantorel
