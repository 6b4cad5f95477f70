#pragma once
// What a screenshot of a screen is judged by, read from the node tree the picture is drawn from:
// every label's drawn text lies inside the panel, pill or button it sits on, and touches no other
// label and no control; and every label stands out from what is drawn behind it.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace vt {
class AssetLibrary;
class Node;
class TextRenderer;
}  // namespace vt

namespace vantorel::testing {

// One shown label: its node and the box its drawn text covers, in canvas units.
struct LabelBox {
    vt::Node* node = nullptr;
    vt::Rect box;
};

// The labels of `screen` a person sees: active, with text, not scrolled out of a list, as drawn with
// the world's text scale.
std::vector<LabelBox> ShownLabels(vt::Node& screen, vt::TextRenderer& text);

// One line per fault: a label sticking out of what it sits on, or touching another label or a control
// that is not hidden under something opaque drawn between them.
std::vector<std::string> CheckLayout(vt::Node& screen, vt::TextRenderer& text);

// WCAG's contrast ratio of two opaque colours (1 to 21).
double ContrastRatio(vt::Color a, vt::Color b);

// One line per label of `screen` whose colour has less than `minimum` contrast against what the scene
// draws behind it (the scene drawn without its texts, averaged over the label's box). Labels for which
// `greyedOnPurpose` holds are left out: text faded to show a state, such as a finished task.
std::vector<std::string> CheckContrast(vt::Node& sceneRoot, vt::Node& screen, vt::AssetLibrary& assets,
                                       vt::TextRenderer& text, double minimum = 4.5,
                                       const std::function<bool(const vt::Node&)>& greyedOnPurpose = {});

}  // namespace vantorel::testing
