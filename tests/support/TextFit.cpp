#include "support/TextFit.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "platform/render/TextPlacement.h"

namespace vantorel::testing {

namespace {
// The canvas drawn at one pixel per unit, as a 750-pixel screenshot is; the text's box is the area
// the renderer lays it out in (the rectangle less its padding).
vt::TextStyle StyleOf(const vt::Node& label, const vt::Text& text, int& boxW, int& boxH) {
    vt::Rect r = vt::TextArea(text, label.LocalRect());
    return vt::StyleForText(text, r.w, r.h, label.WorldTransform().Scale(), &boxW, &boxH);
}
// A rectangle in the node's local units, in canvas units (the screens have no turned labels).
vt::Rect CanvasRect(const vt::Node& node, vt::Rect r) {
    vt::Affine m = node.WorldTransform();
    vt::Vec2 a = m.Apply({r.x, r.y}), b = m.Apply({r.x + r.w, r.y + r.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}
vt::Rect CanvasRect(const vt::Node& node) {
    return CanvasRect(node, node.LocalRect());
}

float Overlap(const vt::Rect& a, const vt::Rect& b, bool vertical) {
    return vertical ? std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y)
                    : std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
}

bool Inside(const vt::Rect& inner, const vt::Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
           inner.x + inner.w <= outer.x + outer.w + 0.5f && inner.y + inner.h <= outer.y + outer.h + 0.5f;
}

bool OnPath(const vt::Node& node, const vt::Node& to) {
    for (const vt::Node* n = &to; n; n = n->Parent())
        if (n == &node) return true;
    return false;
}
}  // namespace

vt::Rect TextFit::DrawnText(const vt::Node& node) {
    const auto* text = node.GetComponent<vt::Text>();
    if (!text) return {};
    // Placed as the renderer places it, then taken to canvas units.
    std::optional<vt::Rect> local = vt::DrawnTextRect(node, *text, text_, 1.f);
    return local ? CanvasRect(node, *local) : vt::Rect{};
}

std::optional<std::string> TextFit::Crowding(const vt::Node& label) {
    constexpr float kTouch = 2;  // canvas units of overlap that still read as apart
    vt::Rect mine = DrawnText(label);
    const vt::Node* control = label.Parent();
    if (mine.w <= 0 || !control) return std::nullopt;
    // A bare group of texts (a button's caption and its alternatives) belongs to the control above it.
    auto drawn = [](const vt::Node& n) {
        return n.GetComponent<vt::Image>() || n.GetComponent<vt::Button>();
    };
    if (!drawn(*control) && control->Parent() && drawn(*control->Parent())) control = control->Parent();
    // The pill or card the text is written on (its parent or the one above) holds it with a margin.
    constexpr float kMargin = 0;
    for (const vt::Node* n = label.Parent(); n && n != control->Parent(); n = n->Parent()) {
        const auto* under = n->GetComponent<vt::Image>();
        if (!under || under->color.a <= 0) continue;
        vt::Rect r = CanvasRect(*n);
        if (!Inside(mine, {r.x + kMargin, r.y, r.w - 2 * kMargin, r.h})) return "sticks out of " + n->Name();
        break;
    }
    std::optional<std::string> found;
    auto visit = [&](auto& self, const vt::Node& n) -> void {
        if (found || !n.ActiveSelf()) return;
        const auto* image = n.GetComponent<vt::Image>();
        if (&n != &label && !OnPath(n, label) && image && image->color.a > 0) {
            vt::Rect other = CanvasRect(n);
            // A card or button under the text is its background, not a neighbour.
            if (!Inside(mine, other) && Overlap(mine, other, false) > kTouch &&
                Overlap(mine, other, true) > kTouch)
                found = "runs into " + n.Name();
        }
        for (std::size_t i = 0; i < n.ChildCount(); ++i) self(self, *n.Child(i));
    };
    visit(visit, *control);
    return found;
}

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
    // A word wider than the box is broken between its letters, which reads as a typo. Scripts written
    // without spaces (Chinese, Japanese) break between any characters and are left out.
    if (text->wrap) {
        vt::TextStyle word;
        word.pixelSize = used;
        word.bold = style.bold;
        std::string_view all = text->text;
        for (std::size_t at = 0; at < all.size();) {
            std::size_t end = all.find_first_of(" \n", at);
            if (end == std::string_view::npos) end = all.size();
            std::string_view w = all.substr(at, end - at);
            bool spaced =
                std::all_of(w.begin(), w.end(), [](char c) { return static_cast<unsigned char>(c) < 0xE0; });
            if (spaced && !w.empty() && text_.Measure(w, word).x > static_cast<float>(boxW) + 0.5f)
                return "breaks the word \"" + std::string(w) + "\" in a box of " + std::to_string(boxW) +
                       " x " + std::to_string(boxH);
            at = end + 1;
        }
    }
    float share = static_cast<float>(used) / static_cast<float>(style.pixelSize);
    if (share < floor)
        return "shrinks to " + std::to_string(used) + " px of " + std::to_string(style.pixelSize) +
               " to fit its box of " + std::to_string(boxW) + " x " + std::to_string(boxH);
    return std::nullopt;
}

}  // namespace vantorel::testing
