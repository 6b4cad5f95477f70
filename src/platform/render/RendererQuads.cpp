// Turning pictures, colours, rounded rectangles and text blocks into the display list's quads.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/render/AssetLibrary.h"
#include "platform/render/OpacityTiles.h"
#include "platform/render/Renderer.h"
#include "platform/render/RendererShared.h"
#include "platform/render/SurfaceOps.h"

namespace vt {
namespace {

// The texels of an upright, unmirrored quad that land 1:1 on whole pixels, which the software
// renderer copies exactly, also where a clip edge cuts them. False for anything it must stretch,
// mirror or turn: those sample a little differently when cut.
bool OneToOne(SDL_Texture* texture, const SDL_FPoint (&p)[4], const SDL_FPoint (&uv)[4], SDL_Rect& texels) {
    if (!texture || p[0].y != p[1].y || p[0].x != p[3].x || p[1].x <= p[0].x || p[3].y <= p[0].y)
        return false;
    if (uv[1].x <= uv[0].x || uv[3].y <= uv[0].y) return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    auto texel = [](float u, int size) {
        return static_cast<int>(std::lround(u * static_cast<float>(size)));
    };
    texels = {texel(uv[0].x, tw), texel(uv[0].y, th), 0, 0};
    texels.w = texel(uv[1].x, tw) - texels.x;
    texels.h = texel(uv[3].y, th) - texels.y;
    return static_cast<float>(texels.w) == p[1].x - p[0].x &&
           static_cast<float>(texels.h) == p[3].y - p[0].y && p[0].x == std::round(p[0].x) &&
           p[0].y == std::round(p[0].y);
}

}  // namespace

SDL_Texture* Renderer::CornerTexture(int radius, SDL_Color& colour) {
    // Small radii get their own exact texture; large ones share size steps, but not in software,
    // which blits them 1:1 (see Picture).
    int size = radius <= 32 || software_
                   ? std::min(radius, render::kMaxCornerRadius)
                   : std::min(AssetLibrary::BucketSize(static_cast<float>(radius)), render::kMaxCornerRadius);
    std::uint64_t key = static_cast<std::uint64_t>(size) << 32;
    SDL_Color bake = colour;
    if (software_) {
        key |= (std::uint64_t{colour.r} << 24) | (std::uint64_t{colour.g} << 16) |
               (std::uint64_t{colour.b} << 8) | colour.a;
        colour = {255, 255, 255, 255};
    }
    auto it = corners_.find(key);
    if (it != corners_.end()) return it->second.get();
    render::SurfacePtr s = render::MakeRoundedCorners(size);
    if (s && software_) render::Tint(s.get(), bake.r, bake.g, bake.b, bake.a);
    render::TexturePtr tex;
    if (s) tex.reset(render::CreateReadableTexture(sdl_, s.get()));
    if (tex) {
        SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex.get(), SDL_ScaleModeLinear);
    } else {
        colour = bake;
    }
    return corners_.emplace(key, std::move(tex)).first->second.get();
}

void Renderer::DrawRounded(const Affine& m, Rect r, float radius, float fill, SDL_Color colour) {
    Vec2 scale = m.Scale();
    int pixels = std::max(0, static_cast<int>(std::ceil(radius * std::min(scale.x, scale.y) - 1e-3f)));
    SDL_Color cornerColour = colour;
    SDL_Texture* corners = CornerTexture(pixels, cornerColour);
    if (!corners) {
        PushFill(m, {r.x, r.y, r.w * fill, r.h}, colour);
        return;
    }
    int size = 0;
    SDL_QueryTexture(corners, nullptr, nullptr, &size, nullptr);
    int texRadius = (size - 2 - 2 * render::kCornerFeather) / 2;
    if (m.b == 0 && m.c == 0 && r.w > 0 && r.h > 0 && texRadius > 0) {
        // Upright: seven pieces, no feathering (edges fall on pixel rows and columns).
        float uA = static_cast<float>(texRadius + render::kCornerFeather) / static_cast<float>(size);
        float u0 = static_cast<float>(render::kCornerFeather) / static_cast<float>(size);
        float cut = r.x + r.w * fill;
        float x0 = r.x, x1 = r.x + radius, x2 = r.x + r.w - radius, x3 = r.x + r.w;
        float y0 = r.y, y1 = r.y + radius, y2 = r.y + r.h - radius, y3 = r.y + r.h;
        auto corner = [&](float xa, float ya, float ua, float va, float ub, float vb) {
            // Cropped by the fill: the texture coordinates shrink with the quad.
            float xb = xa + radius;
            if (cut <= xa) return;
            if (cut < xb) {
                ub = ua + (ub - ua) * (cut - xa) / radius;
                xb = cut;
            }
            PushQuad(corners, m, {xa, ya, xb - xa, radius}, ua, va, ub, vb, cornerColour);
        };
        corner(x0, y2, u0, u0, uA, uA);
        corner(x0, y0, u0, 1 - uA, uA, 1 - u0);
        corner(x2, y2, 1 - uA, u0, 1 - u0, uA);
        corner(x2, y0, 1 - uA, 1 - uA, 1 - u0, 1 - u0);
        // The rest is plain colour. In software the corners are tinted textures and the bands their
        // colour blitted 1:1, so the pieces blend alike; elsewhere the bands come from the texture's
        // opaque middle, the same sampler as the corners.
        auto band = [&](float xa, float xb, float ya, float yb) {
            xb = std::min(xb, cut);
            if (xb <= xa || yb <= ya) return;
            if (software_)
                PushFill(m, {xa, ya, xb - xa, yb - ya}, colour);
            else
                PushQuad(corners, m, {xa, ya, xb - xa, yb - ya}, uA, uA, 1 - uA, 1 - uA, cornerColour);
        };
        band(x1, x2, y0, y3);
        band(x0, x1, y1, y2);
        band(x2, x3, y1, y2);
        return;
    }
    // Nine cells: corners from the texture's quadrants, edges and middle from its opaque cross. The
    // outer ring grows by the feather so that the rectangle itself keeps its size.
    float uA = static_cast<float>(texRadius + render::kCornerFeather) / static_cast<float>(size);
    float uB = 1.f - uA;
    float fx = render::kCornerFeather / scale.x, fy = render::kCornerFeather / scale.y;
    if (r.w < 0) fx = -fx;
    if (r.h < 0) fy = -fy;
    float sx = r.w < 0 ? -radius : radius, sy = r.h < 0 ? -radius : radius;
    float cut = r.x + r.w * fill;
    bool crop = fill < 1;
    float xs[4] = {r.x - fx, r.x + sx, r.x + r.w - sx, r.x + r.w + fx};
    float ys[4] = {r.y - fy, r.y + sy, r.y + r.h - sy, r.y + r.h + fy};
    float us[4] = {0, uA, uB, 1};
    float vs[4] = {1, uB, uA, 0};  // texture rows run top-down, local y bottom-up
    for (int i = 0; i < 3; ++i) {
        float xa = xs[i], xb = xs[i + 1], ua = us[i], ub = us[i + 1];
        if (xa == xb) continue;
        float ta = crop ? (cut - xa) / (xb - xa) : 1.f;
        if (ta <= 0) break;
        if (ta < 1) {
            ub = ua + (ub - ua) * ta;
            xb = cut;
        }
        for (int j = 0; j < 3; ++j) {
            if (ys[j] == ys[j + 1]) continue;
            PushQuad(corners, m, {xa, ys[j], xb - xa, ys[j + 1] - ys[j]}, ua, vs[j + 1], ub, vs[j],
                     cornerColour);
        }
        if (ta < 1) break;
    }
}

void Renderer::PushQuad(SDL_Texture* texture, const Affine& m, Rect l, float u0, float v0, float u1, float v1,
                        SDL_Color c) {
    Vec2 tl = m.Apply({l.x, l.y + l.h}), tr = m.Apply({l.x + l.w, l.y + l.h});
    Vec2 br = m.Apply({l.x + l.w, l.y}), bl = m.Apply({l.x, l.y});
    if (software_ && m.b == 0 && m.c == 0) {
        // Shared edges round alike, so neighbouring pieces neither gap nor overlap.
        tl = {std::round(tl.x), std::round(tl.y)};
        br = {std::round(br.x), std::round(br.y)};
        tr = {br.x, tl.y};
        bl = {tl.x, br.y};
        if (tl.x == br.x || tl.y == br.y) return;
    }
    const SDL_FPoint p[4] = {{tl.x, tl.y}, {tr.x, tr.y}, {br.x, br.y}, {bl.x, bl.y}};
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    Append(texture, p, uv, c);
}

void Renderer::PushFill(const Affine& m, Rect r, SDL_Color c) {
    if (!software_ || m.b != 0 || m.c != 0) {
        PushQuad(nullptr, m, r, 0, 0, 1, 1, c);
        return;
    }
    // The software renderer fills opaque colour fast but blends colour six times slower than it
    // blits a texture 1:1: see-through colour is blitted from tiles of that colour.
    Vec2 a = m.Apply({r.x, r.y + r.h}), b = m.Apply({r.x + r.w, r.y});
    float x0 = std::round(std::min(a.x, b.x)), x1 = std::round(std::max(a.x, b.x));
    float y0 = std::round(std::min(a.y, b.y)), y1 = std::round(std::max(a.y, b.y));
    if (x0 == x1 || y0 == y1) return;
    if (c.a == 255) {
        PushPixelQuad(nullptr, x0, y0, x1 - x0, y1 - y0, c);
        return;
    }
    SDL_Texture* tile = FillTile(c);
    if (!tile) {
        PushPixelQuad(nullptr, x0, y0, x1 - x0, y1 - y0, c);
        return;
    }
    constexpr auto kTile = static_cast<float>(kFillTile);
    for (float y = y0; y < y1; y += kTile)
        for (float x = x0; x < x1; x += kTile) {
            float w = std::min(kTile, x1 - x), h = std::min(kTile, y1 - y);
            const SDL_FPoint p[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
            const SDL_FPoint uv[4] = {{0, 0}, {w / kTile, 0}, {w / kTile, h / kTile}, {0, h / kTile}};
            Append(tile, p, uv, {255, 255, 255, 255});
        }
}

SDL_Texture* Renderer::FillTile(SDL_Color c) {
    std::uint32_t key =
        (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | c.a;
    auto it = fills_.find(key);
    if (it != fills_.end()) return it->second.get();
    render::TexturePtr tex(
        SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kFillTile, kFillTile));
    if (tex) {
        std::vector<std::uint32_t> pixels(kFillTile * kFillTile, (std::uint32_t{c.a} << 24) | (key >> 8));
        SDL_UpdateTexture(tex.get(), nullptr, pixels.data(), kFillTile * 4);
        SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
    }
    return fills_.emplace(key, std::move(tex)).first->second.get();
}

Vec2 Renderer::SnappedSize(const Affine& m, Rect r) {
    Vec2 tl = m.Apply({r.x, r.y + r.h}), br = m.Apply({r.x + r.w, r.y});
    return {std::round(br.x - tl.x), std::round(br.y - tl.y)};
}

void Renderer::PushPicture(const PictureTexture& picture, const Affine& m, Rect r, float fill, SDL_Color c) {
    // A rounded corner and a rounded size (not two rounded edges): the picture keeps its raster size
    // wherever it moves, so a dragged item is not rasterised again at every half pixel.
    Vec2 tl = m.Apply({r.x, r.y + r.h}), size = SnappedSize(m, r);
    tl = {std::round(tl.x), std::round(tl.y)};
    float w = std::round(size.x * fill);
    if (w == 0 || size.y == 0) return;
    const SDL_FPoint p[4] = {
        {tl.x, tl.y}, {tl.x + w, tl.y}, {tl.x + w, tl.y + size.y}, {tl.x, tl.y + size.y}};
    const SDL_FPoint uv[4] = {{0, 0}, {fill, 0}, {fill, 1}, {0, 1}};
    bool whole = w == static_cast<float>(picture.width) && size.y == static_cast<float>(picture.height);
    bool white = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    Append(picture.texture, p, uv, c,
           whole && white && picture.tiles && !picture.tiles->AllPartial() ? picture.tiles : nullptr);
}

void Renderer::PushPixelQuad(SDL_Texture* texture, float x, float y, float w, float h, SDL_Color c) {
    const SDL_FPoint p[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Append(texture, p, uv, c);
}

void Renderer::Append(SDL_Texture* texture, const SDL_FPoint (&p)[4], const SDL_FPoint (&uv)[4], SDL_Color c,
                      const render::OpacityTiles* tiles) {
    render::DrawItem item;
    item.tiles = tiles;
    item.texture = texture;
    item.textureId = render::TextureId(texture);
    for (int i = 0; i < 4; ++i) item.vertices[i] = {p[i], c, uv[i]};
    item.clip = clip_;
    if (software_ && texture) {
        item.blit = OneToOne(texture, p, uv, item.texels);
        item.wholeOnly = !item.blit;
    }
    if (!render::Seal(item)) return;
    items_.push_back(item);
    ++stats_.quads;
}

}  // namespace vt
