#pragma once
// Checks a label's text as the renderer would draw it: every character drawn by some font of the chain
// (no missing-glyph box), and the text inside its box at a readable size (best fit shrinks a text, but
// only so far). Measures with the real fonts, without drawing.
#include <optional>
#include <string>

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

  private:
    vt::TextRenderer& text_;
};

}  // namespace vantorel::testing
