#pragma once
// What the statistics screen's files share: the saved state, its screen objects by path, and the palette
// markers of its two dialogs.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/AppSession.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Node.h"
#include "stats/SessionColors.h"

namespace vantorel::stats {

inline State& St() {
    if (!Session().state) throw std::runtime_error("the saved state is not loaded");
    return *Session().state;
}

inline const char* TrueFalse(bool v) {
    return v ? "True" : "False";
}

inline vt::Text& TextAt(vt::Node& root, std::string_view path) {
    auto* t = root.Require(path).GetComponent<vt::Text>();
    if (!t) throw std::runtime_error(std::string(path) + " is not a text");
    return *t;
}

inline vt::InputField& InputAt(vt::Node& root, std::string_view path) {
    auto* f = root.Require(path).GetComponent<vt::InputField>();
    if (!f) throw std::runtime_error(std::string(path) + " is not an input field");
    return *f;
}

// Both palettes lay the 15 colours out in 3 rows of 5, reading order, 50 units apart; the marker of colour
// c sits on c's swatch. A colour outside 1..15 leaves it where it is.
inline void MovePaletteMarker(vt::Node& palette, std::int32_t c, float firstX, float firstY) {
    if (!IsSessionColorIndex(c)) return;
    palette.Require("Indicator")
        .SetLocalPosition(firstX + 50.f * static_cast<float>((c - 1) % 5),
                          firstY - 50.f * static_cast<float>((c - 1) / 5));
}

}  // namespace vantorel::stats
