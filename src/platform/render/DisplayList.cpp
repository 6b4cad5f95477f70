#include "platform/render/DisplayList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/render/RendererShared.h"

namespace vt::render {
namespace {

// Everything that decides an item's pixels, as bytes in a fixed order.
struct LookBytes {
    std::uint64_t textureId;
    SDL_Vertex vertices[4];
    SDL_Rect clip;
};

LookBytes Look(const DrawItem& item) {
    LookBytes b{};
    b.textureId = item.textureId;
    std::memcpy(b.vertices, item.vertices, sizeof b.vertices);
    b.clip = item.clip;
    return b;
}

}  // namespace

bool Seal(DrawItem& item) {
    float x0 = item.vertices[0].position.x, x1 = x0, y0 = item.vertices[0].position.y, y1 = y0;
    for (const SDL_Vertex& v : item.vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    // A pixel more on each side: rasterisers differ in how they round edges.
    int ix0 = static_cast<int>(std::floor(x0)) - 1, iy0 = static_cast<int>(std::floor(y0)) - 1;
    SDL_Rect box{ix0, iy0, static_cast<int>(std::ceil(x1)) + 1 - ix0,
                 static_cast<int>(std::ceil(y1)) + 1 - iy0};
    if (!Intersect(box, item.clip, item.bounds)) return false;
    LookBytes bytes = Look(item);
    item.hash =
        std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(&bytes), sizeof bytes));
    return true;
}

bool SameLook(const DrawItem& a, const DrawItem& b) {
    if (a.hash != b.hash) return false;
    LookBytes x = Look(a), y = Look(b);
    return std::memcmp(&x, &y, sizeof x) == 0;
}

std::uint64_t TextureId(SDL_Texture* texture) {
    if (!texture) return 0;
    // The id lives on the texture itself, so a texture made at a freed one's address starts without.
    static std::uint64_t next = 0;
    auto id = reinterpret_cast<std::uintptr_t>(SDL_GetTextureUserData(texture));
    if (id == 0) {
        id = static_cast<std::uintptr_t>(++next);
        SDL_SetTextureUserData(texture, reinterpret_cast<void*>(id));
    }
    return id;
}

}  // namespace vt::render
