/*
 * Holds a line or block of text that the keyboard edits while the field has the focus, which a
 * single pointer gives to one field at a time. Update builds the new text from the frame's input
 * and hands it to SetText, which stores it, redraws through Refresh and tells the listeners.
 * Focus, EndEdit and OnDisable keep that pointer and the field's own flag in step.
 */
#include "platform/engine/InputField.h"

#include <cctype>

#include "platform/engine/Graphic.h"
#include "platform/engine/World.h"

namespace vt {
namespace {
// One main thread, one keyboard: at most one field has the focus.
InputField* gFocused = nullptr;

// Counts every byte except UTF-8 continuation bytes (10xxxxxx), so a two-byte "é" counts as one.
std::size_t Utf8Length(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
// Drops bytes from the end up to and including a lead byte, so a whole character goes and no half
// of one stays behind.
void PopUtf8(std::string& s) {
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}
}  // namespace

InputField* InputField::Focused() {
    return gFocused;
}

// A copy is never focused, whatever its original was.
InputField::InputField(const InputField& o)
    : Cloneable<InputField>(o),
      interactable(o.interactable),
      multiLine(o.multiLine),
      characterLimit(o.characterLimit),
      contentType(o.contentType),
      textComponent(o.textComponent),
      placeholder(o.placeholder),
      onValueChanged(o.onValueChanged),
      onEndEdit(o.onEndEdit),
      text_(o.text_) {}

InputField::~InputField() {
    if (gFocused == this) gFocused = nullptr;
}

void InputField::Focus() {
    if (!interactable || !IsActiveAndEnabled()) return;
    // The former field ends its entry first, so its onEndEdit runs before this field takes the
    // focus.
    if (gFocused && gFocused != this) gFocused->EndEdit();
    gFocused = this;
    focused_ = true;
    Refresh();
}

void InputField::EndEdit() {
    if (!focused_) return;
    // Cleared before the listeners run, so one that calls EndEdit again returns at once.
    focused_ = false;
    if (gFocused == this) gFocused = nullptr;
    Refresh();
    onEndEdit.Invoke(text_);
}

// Gives up the focus without telling onEndEdit, unlike EndEdit.
void InputField::OnDisable() {
    if (gFocused == this) gFocused = nullptr;
    focused_ = false;
}

std::string InputField::Filter(std::string_view typed) const {
    std::string out;
    for (char ch : typed) {
        // isdigit is undefined for negative values, which a plain char may hold for UTF-8 bytes.
        unsigned char c = static_cast<unsigned char>(ch);
        if (!multiLine && (ch == '\n' || ch == '\r')) continue;
        switch (contentType) {
            case ContentType::IntegerNumber:
                if (!std::isdigit(c) && ch != '-') continue;
                break;
            case ContentType::DecimalNumber:
                if (!std::isdigit(c) && ch != '-' && ch != '.') continue;
                break;
            default:
                break;
        }
        out += ch;
    }
    return out;
}

void InputField::SetText(std::string text) {
    // Setting the same text again tells nobody, so a listener that writes back an equal value does
    // not loop.
    if (text == text_) return;
    SetTextWithoutNotify(std::move(text));
    onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string text) {
    text_ = std::move(text);
    Refresh();
}

void InputField::Update(float dt) {
    if (!focused_) return;
    caretBlink_ += dt;
    World* w = GetWorld();
    if (!w) return;
    Input& in = w->GetInput();
    // Edits go to a copy, so typing, Backspace and the limit together cause at most one SetText.
    // With a limit of 3, "ab" plus typed "cd" becomes "abcd" and is cut to "abc" before listeners
    // hear of it.
    std::string next = text_;
    if (!in.TextThisFrame().empty()) next += Filter(in.TextThisFrame());
    if (in.KeyPressedThisFrame(Key::Backspace)) PopUtf8(next);
    if (in.KeyPressedThisFrame(Key::Return) && multiLine) next += '\n';
    if (characterLimit > 0)
        while (Utf8Length(next) > static_cast<std::size_t>(characterLimit)) PopUtf8(next);
    if (next != text_) SetText(std::move(next));
    // Comes after SetText, so onEndEdit receives what was typed in this same frame.
    if (in.KeyPressedThisFrame(Key::Return) && !multiLine) EndEdit();
    Refresh();
}

void InputField::Refresh() {
    if (!HasNode()) return;
    if (Node* t = textComponent.Get()) {
        if (auto* text = t->GetComponent<Text>()) {
            std::string shown =
                contentType == ContentType::Password ? std::string(Utf8Length(text_), '*') : text_;
            // A caret while focused, blinking twice a second.
            if (focused_ && static_cast<int>(caretBlink_ * 2) % 2 == 0) shown += "|";
            text->text = shown;
        }
    }
    if (Node* p = placeholder.Get()) p->SetActive(text_.empty() && !focused_);
}

void InputField::RemapReferences(const NodeMap& map) {
    // Only a target copied along with the field is in the map; a reference to a node outside the
    // copied subtree stays as it is.
    if (auto it = map.find(textComponent.Get()); it != map.end()) textComponent = it->second;
    if (auto it = map.find(placeholder.Get()); it != map.end()) placeholder = it->second;
}

}  // namespace vt
