#include "support/TextFit.h"

#include <cmath>

#include "platform/engine/Graphic.h"

namespace vantorel::testing {

namespace {
// The canvas drawn at one pixel per unit, as a 750-pixel screenshot is.
vt::TextStyle StyleOf(const vt::Node& label, const vt::Text& text, int& boxW, int& boxH) {
    vt::Rect r = label.LocalRect();
    return vt::StyleForText(text, r.w, r.h, label.WorldTransform().Scale(), &boxW, &boxH);
}
}  // namespace

float TextFit::DrawnShare(const vt::Node& label) {
    const auto* text = label.GetComponent<vt::Text>();
    if (!text || text->text.empty()) return 1;
    int boxW = 0, boxH = 0, used = 0;
    vt::TextStyle style = StyleOf(label, *text, boxW, boxH);
    text_.Measure(text->text, style, &used);
    return static_cast<float>(used) / static_cast<float>(style.pixelSize);
}

std::optional<std::string> TextFit::Problem(const vt::Node& label, float floor) {
    const auto* text = label.GetComponent<vt::Text>();
    if (!text) return "shows no text";
    if (text->text.empty()) return std::nullopt;
    if (!text_.Covers(text->text)) return "has a character that no font draws";
    int boxW = 0, boxH = 0, used = 0;
    vt::TextStyle style = StyleOf(label, *text, boxW, boxH);
    vt::Vec2 size = text_.Measure(text->text, style, &used);
    auto px = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    // Unfitted text (a wrapped block or one line) has only its box to stay in, like fitted text.
    if (size.x > static_cast<float>(boxW) + 0.5f || size.y > static_cast<float>(boxH) + 0.5f)
        return "is cut off: " + px(size.x) + " x " + px(size.y) + " in a box of " + std::to_string(boxW) +
               " x " + std::to_string(boxH);
    float share = static_cast<float>(used) / static_cast<float>(style.pixelSize);
    if (share < floor)
        return "shrinks to " + std::to_string(used) + " px of " + std::to_string(style.pixelSize) +
               " to fit its box of " + std::to_string(boxW) + " x " + std::to_string(boxH);
    return std::nullopt;
}

}  // namespace vantorel::testing
