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

// SDL's rectangle tests with SDL's results, inline: the painter and the damage tracker make tens of
// thousands a frame, and each of SDL's is a call through its dynamic API table.
inline bool EmptyRect(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}
inline bool Overlaps(const SDL_Rect& a, const SDL_Rect& b) {
    if (EmptyRect(a) || EmptyRect(b)) return false;
    return std::max(a.x, b.x) < std::min(a.x + a.w, b.x + b.w) &&
           std::max(a.y, b.y) < std::min(a.y + a.h, b.y + b.h);
}
// As SDL_IntersectRect: `out` may be `a` or `b`.
inline bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    if (EmptyRect(a) || EmptyRect(b)) {
        out.w = out.h = 0;
        return false;
    }
    const int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const int w = std::min(a.x + a.w, b.x + b.w) - x, h = std::min(a.y + a.h, b.y + b.h) - y;
    out = {x, y, w, h};
    return !EmptyRect(out);
}
inline SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    if (EmptyRect(a)) return EmptyRect(b) ? SDL_Rect{0, 0, 0, 0} : b;
    if (EmptyRect(b)) return a;
    const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}

}  // namespace vt::render
