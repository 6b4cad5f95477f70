#pragma once
// A one-line or multi-line text entry. Clicking focuses it; typed text goes to the focused field.
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace vt {

class InputField : public Cloneable<InputField> {
  public:
    enum class ContentType { Standard, Password, IntegerNumber, DecimalNumber, Email };

    InputField() = default;
    InputField(const InputField& o);
    ~InputField() override;
    std::string_view TypeName() const override { return "InputField"; }
    unsigned PointerEventsTaken() const override { return kPointerClick; }
    void OnPointerClick(const PointerEvent&) override { Focus(); }
    void RemapReferences(const NodeMap& map) override;
    void Update(float dt) override;
    void OnDisable() override;
    void OnEnable() override { Refresh(); }

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);  // listeners of onValueChanged hear it
    void SetTextWithoutNotify(std::string text);
    void Focus();
    void EndEdit();  // leaves the field and tells onEndEdit
    bool IsFocused() const { return focused_; }

    bool interactable = true;
    bool multiLine = false;
    int characterLimit = 0;  // 0: none
    ContentType contentType = ContentType::Standard;
    NodeRef textComponent;  // the Text that shows the entry
    NodeRef placeholder;    // shown while the entry is empty
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    static InputField* Focused();

  private:
    std::string Filter(std::string_view typed) const;
    void Refresh();
    std::string text_;
    bool focused_ = false;
    float caretBlink_ = 0;
};

}  // namespace vt
