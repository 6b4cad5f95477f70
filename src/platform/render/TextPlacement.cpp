/*
 * Computes the style and rectangle of a text block inside its node. DrawnTextRect runs the whole
 * chain: padded area, style, measurement in output pixels, then division by the scale to get back
 * to local units for placement.
 */
#include "platform/render/TextPlacement.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Node.h"

namespace vt {

Rect TextArea(const Text& text, Rect r) {
    // Padding stops at half the shorter side: 15 in a 100 x 20 box becomes 10, leaving 80 x 0
    // rather than a negative height.
    float p = std::clamp(text.padding, 0.f, std::min(std::fabs(r.w), std::fabs(r.h)) / 2);
    return {r.x + p, r.y + p, r.w - 2 * p, r.h - 2 * p};
}

TextStyle TextStyleFor(const Text& text, Rect r, Vec2 scale, float textScale) {
    int boxW = 0, boxH = 0;
    TextStyle style = StyleForText(text, r.w, r.h, scale, &boxW, &boxH);
    const int own = style.pixelSize;
    style.pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * scale.y * textScale)));
    // Font size 20 at scale 1 and text scale 1.5 asks for 30 pixels, and fitting may shrink that
    // to 20 but no further.
    if (style.pixelSize > own && !text.bestFit) {
        // A text that may overflow its box keeps at least its own size; only the growth is given back.
        style.fitWidth = boxW;
        style.fitHeight = boxH;
        style.minPixelSize = own;
    }
    return style;
}

Rect PlaceTextBlock(const Text& text, Rect r, float bw, float bh) {
    float bx = text.align == TextAlign::Left    ? r.x
               : text.align == TextAlign::Right ? r.x + r.w - bw
                                                : r.x + (r.w - bw) / 2;
    // Local y grows upwards, so the bottom is at r.y.
    float by = text.valign == TextVAlign::Bottom ? r.y
               : text.valign == TextVAlign::Top  ? r.y + r.h - bh
                                                 : r.y + (r.h - bh) / 2;
    return {bx, by, bw, bh};
}

std::optional<Rect> DrawnTextRect(const Node& node, const Text& text, TextRenderer& renderer,
                                  float textScale) {
    if (text.text.empty() || text.color.a <= 0 || text.fontSize <= 0) return std::nullopt;
    Rect r = TextArea(text, node.LocalRect());
    Vec2 scale = node.WorldTransform().Scale();
    // Also keeps the divisions below from dividing by zero.
    if (scale.x <= 0 || scale.y <= 0) return std::nullopt;
    Vec2 size = renderer.Measure(text.text, TextStyleFor(text, r, scale, textScale));
    if (size.x <= 0 || size.y <= 0) return std::nullopt;
    return PlaceTextBlock(text, r, size.x / scale.x, size.y / scale.y);
}

}  // namespace vt
