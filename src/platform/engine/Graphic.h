#pragma once
// What is drawn: pictures and texts. Both carry a colour; pictures are tinted by it.
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace vt {

class Image : public Cloneable<Image> {
  public:
    Image() = default;
    explicit Image(std::string sprite, Color tint = {}) : sprite(std::move(sprite)), color(tint) {}
    std::string_view TypeName() const override { return "Image"; }
    bool BlocksPointer() const override { return raycastTarget; }

    std::string sprite;  // picture name in the asset table; empty draws a plain rectangle
    Color color;
    bool raycastTarget = true;
    bool preserveAspect = false;
    float cornerRadius = 0;  // for plain rectangles: rounded cards and pills
    // Horizontal fill from the left, 0..1 (bars).
    float fillAmount = 1;
};

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

class Text : public Cloneable<Text> {
  public:
    Text() = default;
    explicit Text(std::string t, float size = 32) : text(std::move(t)), fontSize(size) {}
    std::string_view TypeName() const override { return "Text"; }
    bool BlocksPointer() const override { return raycastTarget; }

    std::string text;
    float fontSize = 32;  // canvas units
    Color color = Color::Rgb8(61, 51, 64);
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool bold = false;
    bool wrap = true;
    // Shrinks the text to fit its rectangle instead of overflowing it.
    bool bestFit = true;
    bool raycastTarget = false;
    // Canvas units kept clear inside the rectangle on every side (text on its own pill or button).
    float padding = 0;
};

// Writes the text of a node's Text, if it has one; an unchanged text is left alone so that nothing
// downstream (the text renderer's cache) sees a change. False when the node shows no text.
inline bool SetNodeText(Node& node, std::string_view text) {
    auto* t = node.GetComponent<Text>();
    if (!t) return false;
    if (t->text != text) t->text = std::string(text);
    return true;
}

}  // namespace vt
