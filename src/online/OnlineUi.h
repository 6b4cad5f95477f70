#pragma once
// Small screen helpers the online screens share.
#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/engine/Node.h"

namespace vantorel::online {

// Makes a button, input field or toggle usable or not; throws when the object is none of them.
void SetInteractable(vt::Node& control, bool interactable);
// The text of a Text (or an input field's entry); throws when the object shows none.
void SetText(vt::Node& node, std::string_view text);
// The entry of an input field, exactly as typed.
const std::string& InputText(vt::Node& field);
void SetInputText(vt::Node& field, std::string text);
// Without blanks at either end (ASCII white space, as typed addresses carry it).
std::string Trim(std::string_view text);
// Six hexadecimal digits, no prefix, as red, green and blue bytes, fully opaque ("BA0004" is red 186,
// green 0, blue 4); text that is not such digits gives black.
vt::Color HexToRgb(std::string_view hex);
// The length in UTF-16 units, as passwords are counted.
std::size_t Utf16Length(std::string_view text);

}  // namespace vantorel::online
