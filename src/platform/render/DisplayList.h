#pragma once
// One frame's drawing as a flat list of textured quads in paint order. The renderer keeps the
// previous frame's list so that it can repaint only where the picture changed.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace vt::render {

struct DrawItem {
    SDL_Texture* texture = nullptr;  // null: a plain colour quad; never read from an old list
    std::uint64_t textureId = 0;     // tells a texture from a later one that reuses its address
    SDL_Vertex vertices[4]{};        // output pixels, clockwise from the top-left
    SDL_Rect clip{};                 // the output pixels it may touch
    SDL_Rect bounds{};               // the pixels it covers, within clip
    std::uint64_t hash = 0;          // of texture id, vertices and clip
    bool wholeOnly = false;          // its pixels come out right only when it is painted uncut
    bool blit = false;               // software: copied 1:1 from these texels
    SDL_Rect texels{};
    // Software, 1:1 and untinted: painted tile by tile (see OpacityTiles); never read from an old list.
    const class OpacityTiles* tiles = nullptr;
};

using DisplayList = std::vector<DrawItem>;

// Fills bounds and hash from the other fields; false when the quad covers no pixel of its clip.
bool Seal(DrawItem& item);
// Whether two items paint the same pixels.
bool SameLook(const DrawItem& a, const DrawItem& b);

// A texture's id for DrawItem::textureId: the same for the texture's whole life, never reused.
std::uint64_t TextureId(SDL_Texture* texture);

}  // namespace vt::render
