#pragma once
// How the layered bunny looks for an emotion, an action and a worn colour: which named parts show,
// in what colour, and which picture each pose-dependent part draws.
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/engine/Node.h"

namespace vantorel::bunny {

enum class PatternKind {
    None,
    Pair,    // two parts under `Patterns`: one for the normal pose, one for the mirrored pose
    Nested,  // one part named like the colour, with the children `normal` and `flipped`
    Single,  // one part for both poses
};

struct BunColor {
    std::string_view name = {};  // empty for the default bunny
    vt::Color fill;
    // The paws and the waving arm: the fill, or the pattern's body colour where the pattern is the body.
    vt::Color paw;
    PatternKind pattern = PatternKind::None;
    std::string_view normal =
        {};  // the pattern part of the normal pose (Pair), or the part itself (Nested, Single)
    std::string_view flipped = {};  // Pair only
    bool bodyHidden = false;        // the pattern is the body: no fill is shown
    bool monthlyGem = false;
};

// The colour worn as `bunnyColorState`; any name that is not a bunny colour gives the default bunny.
const BunColor& BunColorFor(std::string_view name);

inline constexpr vt::Color kOpalEyes{133 / 255.f, 96 / 255.f, 1, 1};
inline constexpr vt::Color kEyes{0, 0, 0, 1};

// Recomputes the picture of a bunny object (the main bunny, or a copy of it). `studyBook` may be null.
// Throws std::runtime_error naming the part when a named part is missing.
void Apply(vt::Node& bunny, vt::Node* studyBook, std::string_view emotion, std::string_view action,
           std::string_view colour);

}  // namespace vantorel::bunny
