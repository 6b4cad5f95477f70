#pragma once
// What the renderer's source files share: colour conversion, rectangle comparison, cache limits.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/engine/Math.h"

namespace vt::render {

inline constexpr int kMaxCornerRadius = 512;
inline constexpr std::size_t kMaxCornerTextures = 1024;
inline constexpr std::size_t kMaxFillTiles = 256;

inline Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}
inline SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}
inline bool SameColour(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
inline bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace vt::render
