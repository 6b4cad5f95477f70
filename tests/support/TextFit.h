#pragma once
// Checks a label's text as the renderer would draw it: every character drawn by some font of the chain
// (no missing-glyph box), and the text inside its box at a readable size (best fit shrinks a text, but
// only so far). Measures with the real fonts, without drawing.
#include <optional>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/render/TextRenderer.h"

namespace vantorel::testing {

class TextFit {
  public:
    // Smallest share of its own font size that a fitted text may shrink to and still read well.
    static constexpr float kReadableShare = 0.7f;

    explicit TextFit(vt::TextRenderer& text) : text_(text) {}

    // What is wrong with `label`'s text, or nullopt when it is drawn whole and readable. `floor` is
    // the share below which shrinking counts as unreadable.
    std::optional<std::string> Problem(const vt::Node& label, float floor = kReadableShare);

    // The share of its own font size the label's text is drawn at (1 when it fits unshrunk).
    float DrawnShare(const vt::Node& label);

    // A picture or text beside the label that its drawn text runs into, or nullopt. Looks at what is
    // drawn in the label's control (its parent's parent and below, as shown with the screen): a text
    // may fill its own box yet reach an icon that shares the box's space.
    std::optional<std::string> Crowding(const vt::Node& label);

  private:
    // Where the node's text is drawn, in canvas units; empty when it draws none.
    vt::Rect DrawnText(const vt::Node& node);

    vt::TextRenderer& text_;
};

}  // namespace vantorel::testing
