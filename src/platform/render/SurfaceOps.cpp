/*
 * Scales, composites, tints and generates 32-bit ARGB pictures by working directly on surface
 * memory. The pixel loops take alpha from the top byte, so a surface handed to them must already
 * be ARGB8888; Resample converts its input itself. Resample premultiplies its copy, shrinks it in
 * halving passes, stretches it to the exact size and then returns to straight colour. Results are
 * owned by the returned SurfacePtr, and a null one means that SDL could not make or scale a
 * surface.
 */
#include "platform/render/SurfaceOps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vt::render {
namespace {

// The pitch is in bytes and may exceed w * 4, so the offset is applied to a byte pointer before
// the cast to pixels.
std::uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
}

// Works in place and truncates: a channel of 200 at alpha 128 becomes 200 * 128 / 255 = 100.
// Opaque pixels would not change and are skipped.
void Premultiply(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        std::uint32_t* p = Row(s, y);
        for (int x = 0; x < s->w; ++x) {
            std::uint32_t c = p[x];
            std::uint32_t a = c >> 24;
            if (a == 255) continue;
            std::uint32_t r = ((c >> 16) & 255) * a / 255, g = ((c >> 8) & 255) * a / 255,
                          b = (c & 255) * a / 255;
            p[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
}

// Divides colour by alpha with rounding: 100 at alpha 128 gives (25500 + 64) / 128 = 199. The cap
// at 255 covers channels that ended up above their alpha. Alpha 0 cannot be divided by, so such
// pixels become transparent white.
void Unpremultiply(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        std::uint32_t* p = Row(s, y);
        for (int x = 0; x < s->w; ++x) {
            std::uint32_t c = p[x];
            std::uint32_t a = c >> 24;
            if (a == 255) continue;
            if (a == 0) {
                p[x] = 0x00FFFFFFu;
                continue;
            }
            auto un = [a](std::uint32_t v) { return std::min<std::uint32_t>(255, (v * 255 + a / 2) / a); };
            p[x] = (a << 24) | (un((c >> 16) & 255) << 16) | (un((c >> 8) & 255) << 8) | un(c & 255);
        }
    }
}

}  // namespace

// Sizes below 1 are raised to 1, so an empty request still yields a surface.
SurfacePtr NewSurface(int w, int h) {
    SurfacePtr s(
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888));
    if (s) SDL_FillRect(s.get(), nullptr, 0x00FFFFFFu);
    return s;
}

SurfacePtr ToArgb(SDL_Surface* src) {
    return SurfacePtr(SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0));
}

SurfacePtr Resample(SDL_Surface* src, int w, int h) {
    w = std::max(1, w);
    h = std::max(1, h);
    SurfacePtr cur = ToArgb(src);
    if (!cur) return nullptr;
    // Must come before Premultiply: this copy is still in straight colour and can be returned as
    // it is.
    if (cur->w == w && cur->h == h) return cur;
    Premultiply(cur.get());
    // Each axis halves on its own while it is at least twice its target. From 100 to 30 wide: 100
    // becomes 50, which is below 60, and the final stretch does 50 to 30. Rounding up keeps a half
    // from falling below the target.
    while (cur->w >= 2 * w || cur->h >= 2 * h) {
        int hw = cur->w >= 2 * w ? (cur->w + 1) / 2 : cur->w;
        int hh = cur->h >= 2 * h ? (cur->h + 1) / 2 : cur->h;
        SurfacePtr half(SDL_CreateRGBSurfaceWithFormat(0, hw, hh, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!half || SDL_SoftStretchLinear(cur.get(), nullptr, half.get(), nullptr) != 0) return nullptr;
        cur = std::move(half);
    }
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out || SDL_SoftStretchLinear(cur.get(), nullptr, out.get(), nullptr) != 0) return nullptr;
    Unpremultiply(out.get());
    return out;
}

void ComposeOver(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    // Clips to the overlap of both surfaces. With x = -3 drawing starts at target column 0 and
    // source column 3; without overlap the loops do not run.
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(dst->w, x + src->w), y1 = std::min(dst->h, y + src->h);
    for (int dy = y0; dy < y1; ++dy) {
        const std::uint32_t* s = Row(src, dy - y) + (x0 - x);
        std::uint32_t* d = Row(dst, dy) + x0;
        for (int dx = x0; dx < x1; ++dx, ++s, ++d) {
            std::uint32_t sc = *s, sa = sc >> 24;
            if (sa == 0) continue;
            std::uint32_t dc = *d, da = dc >> 24;
            if (sa == 255 || da == 0) {
                *d = sc;
                continue;
            }
            // out = src + dst * (1 - srcA), then back to straight colour.
            std::uint32_t dw = da * (255 - sa) / 255;
            // Lies between 1 and 255, since sa is not 0 here, so mix can divide by it. Source
            // alpha 128 over target alpha 128: dw = 128 * 127 / 255 = 63 and oa = 191.
            std::uint32_t oa = sa + dw;
            auto mix = [&](int shift) {
                std::uint32_t sv = (sc >> shift) & 255, dv = (dc >> shift) & 255;
                return std::min<std::uint32_t>(255, (sv * sa + dv * dw + oa / 2) / oa);
            };
            *d = (oa << 24) | (mix(16) << 16) | (mix(8) << 8) | mix(0);
        }
    }
}

SurfacePtr MakeRoundedCorners(int radius) {
    radius = std::max(0, radius);
    // For radius 8 this is 20 pixels, with the opaque core from 9 to 11 on both axes.
    int size = 2 * radius + 2 + 2 * kCornerFeather;
    SurfacePtr s = NewSurface(size, size);
    if (!s) return nullptr;
    // Coverage from the distance of a pixel centre to the opaque core square.
    auto lo = static_cast<float>(radius + kCornerFeather), hi = lo + 2;
    for (int y = 0; y < size; ++y) {
        std::uint32_t* p = Row(s.get(), y);
        float cy = static_cast<float>(y) + 0.5f;
        float ny = std::clamp(cy, lo, hi);
        for (int x = 0; x < size; ++x) {
            float cx = static_cast<float>(x) + 0.5f;
            float d = std::hypot(cx - std::clamp(cx, lo, hi), cy - ny);
            // Alpha falls from 1 to 0 over one pixel around the radius. The core is tested
            // separately because with radius 0 the formula would give it only 0.5.
            float cover = d <= 0 ? 1.f : std::clamp(static_cast<float>(radius) - d + 0.5f, 0.f, 1.f);
            auto a = static_cast<std::uint32_t>(std::lround(cover * 255.f));
            p[x] = (a << 24) | 0x00FFFFFFu;
        }
    }
    return s;
}

void Tint(SDL_Surface* s, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    // Rounds to nearest, and a factor of 255 leaves the value exactly as it was.
    auto mul = [](std::uint32_t v, std::uint32_t k) { return (v * k + 127) / 255; };
    for (int y = 0; y < s->h; ++y) {
        std::uint32_t* p = Row(s, y);
        for (int x = 0; x < s->w; ++x) {
            std::uint32_t c = p[x];
            p[x] = (mul(c >> 24, a) << 24) | (mul((c >> 16) & 255, r) << 16) | (mul((c >> 8) & 255, g) << 8) |
                   mul(c & 255, b);
        }
    }
}

SurfacePtr MakePlaceholder() {
    constexpr int kSize = 16, kCell = 4;
    SurfacePtr s = NewSurface(kSize, kSize);
    if (!s) return nullptr;
    for (int y = 0; y < kSize; ++y) {
        std::uint32_t* p = Row(s.get(), y);
        for (int x = 0; x < kSize; ++x) p[x] = ((x / kCell + y / kCell) % 2) ? 0xFFFF00CCu : 0xFF8A0070u;
    }
    return s;
}

}  // namespace vt::render
