/*
 * Helpers for the online screens' controls and text. The control helpers look up a component on
 * the node and throw with the node's path when none fits, while HexToRgb and Trim answer unusable
 * text with a plain value, black or an empty string.
 */
#include "online/OnlineUi.h"

#include <unicode/ustring.h>

#include <stdexcept>

#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/InputField.h"

namespace vantorel::online {

void SetInteractable(vt::Node& control, bool interactable) {
    if (auto* b = control.GetComponent<vt::Button>()) {
        b->interactable = interactable;
    } else if (auto* f = control.GetComponent<vt::InputField>()) {
        f->interactable = interactable;
    } else if (auto* t = control.GetComponent<vt::Toggle>()) {
        t->interactable = interactable;
    } else {
        throw std::runtime_error(control.Path() + " is not a control");
    }
}

void SetText(vt::Node& node, std::string_view text) {
    // An input field is tried first, so the text becomes its entry; SetNodeText gets the other
    // nodes, and its false result becomes the exception.
    if (auto* f = node.GetComponent<vt::InputField>()) {
        f->SetText(std::string(text));
        return;
    }
    if (!vt::SetNodeText(node, text)) throw std::runtime_error(node.Path() + " shows no text");
}

const std::string& InputText(vt::Node& field) {
    auto* f = field.GetComponent<vt::InputField>();
    if (!f) throw std::runtime_error(field.Path() + " is not an input field");
    // This hands on a reference, so a caller that needs the text across a wait copies it first, as
    // Login does.
    return f->GetText();
}

void SetInputText(vt::Node& field, std::string text) {
    auto* f = field.GetComponent<vt::InputField>();
    if (!f) throw std::runtime_error(field.Path() + " is not an input field");
    f->SetText(std::move(text));
}

vt::Color HexToRgb(std::string_view hex) {
    unsigned value = 0;
    if (hex.size() != 6) return vt::Color::Rgb8(0, 0, 0);
    for (char c : hex) {
        int d = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
        if (d < 0) return vt::Color::Rgb8(0, 0, 0);
        // Each digit shifts the earlier ones up four bits: "ff8000" builds 0xFF8000, split below
        // into 255, 128 and 0. Six digits fill 24 bits, so nothing overflows.
        value = value * 16 + static_cast<unsigned>(d);
    }
    return vt::Color::Rgb8(static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                           static_cast<int>(value & 0xFF));
}

std::string Trim(std::string_view text) {
    const char* blanks = " \t\r\n\v\f";
    std::size_t b = text.find_first_not_of(blanks);
    if (b == std::string_view::npos) return "";
    std::size_t e = text.find_last_not_of(blanks);
    // Both ends are inclusive, hence the + 1: for " a b\n", b is 1 and e is 3, giving the three
    // characters "a b".
    return std::string(text.substr(b, e - b + 1));
}

}  // namespace vantorel::online

namespace vantorel::online {

std::size_t Utf16Length(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    // With no buffer ICU only counts, and the overflow status this sets is expected. A character
    // outside the basic plane takes four bytes and counts as 2; malformed input counts as U+FFFD.
    u_strFromUTF8WithSub(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), 0xFFFD, nullptr,
                         &status);
    return static_cast<std::size_t>(length);
}

}  // namespace vantorel::online
