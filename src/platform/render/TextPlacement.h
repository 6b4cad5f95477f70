#pragma once
// Where a text component's block is drawn: the style it is rendered in and its place in the node's
// rectangle. Shared by the renderer and by anything that must know what the text covers.
#include <optional>

#include "platform/engine/Graphic.h"
#include "platform/engine/Math.h"
#include "platform/render/TextRenderer.h"

namespace vt {

class Node;

// The part of the node's rectangle `r` the text is laid out in: `r` less the text's padding.
Rect TextArea(const Text& text, Rect r);

// The style for drawing `text` in rectangle `r` at `scale` output pixels per local unit. With a
// text scale above 1 the text grows, shrinking back to fit its box, never below its own size.
TextStyle TextStyleFor(const Text& text, Rect r, Vec2 scale, float textScale);

// The block of bw × bh local units placed in `r` by the text's alignment.
Rect PlaceTextBlock(const Text& text, Rect r, float bw, float bh);

// The local rectangle the node's text covers when drawn at one pixel per canvas unit; nothing for a
// text that draws nothing.
std::optional<Rect> DrawnTextRect(const Node& node, const Text& text, TextRenderer& renderer,
                                  float textScale);

}  // namespace vt
