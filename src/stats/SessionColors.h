#pragma once
// The session colour table: colour indices 1..15 of recorded study, index 10 the default.
#include <array>
#include <cstdint>

#include "platform/engine/Math.h"

namespace vantorel {

struct SessionColor {
    std::uint8_t r, g, b;
    vt::Color ToColor() const { return vt::Color::Rgb8(r, g, b); }
};

inline constexpr int kDefaultSessionColor = 10;

// Index 1..15 gives its colour; any other index gives the default colour's.
SessionColor SessionColorFor(int index);
bool IsSessionColorIndex(int index);
// A name for the colour in exports ("Sage" for 10); "Unknown" outside 1..15.
const char* SessionColorName(int index);

}  // namespace vantorel
