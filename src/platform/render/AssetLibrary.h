#pragma once
// Resolves picture names to pixels. "ui/coin" is <assets>/pictures/ui/coin.svg (or .png);
// "emoji:1F469-200D-1F393" is that glyph sequence of the colour emoji font. Pictures are rasterised
// near the size they are drawn at (in size steps, so that animated scaling makes few variants) and
// kept per renderer in a least-recently-used cache with a byte budget.
#include <SDL.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/render/SdlHandles.h"

namespace vt {

namespace render {
class OpacityTiles;
}

struct PictureTexture {
    SDL_Texture* texture = nullptr;  // owned by the library; valid at least until the next NewFrame()
    int width = 0, height = 0;       // texture pixels
    bool placeholder = false;        // the name resolved to nothing
    const render::OpacityTiles* tiles = nullptr;  // exact textures only; lives as long as the texture
};

class AssetLibrary {
  public:
    static constexpr std::size_t kDefaultBudgetBytes = std::size_t{128} << 20;
    static constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

    explicit AssetLibrary(std::filesystem::path assetDir, std::size_t budgetBytes = kDefaultBudgetBytes);
    ~AssetLibrary();
    AssetLibrary(const AssetLibrary&) = delete;
    AssetLibrary& operator=(const AssetLibrary&) = delete;

    const std::filesystem::path& AssetDir() const;
    // Keeps rasterised SVG pictures in `folder` between runs (see PictureCache); none by default.
    void UseDiskCache(const std::filesystem::path& folder);
    bool Exists(std::string_view name);
    // Width and height the picture declares (an SVG's width/height, an emoji's glyph box);
    // a placeholder's 64 x 64 for unknown names.
    Vec2 NaturalSize(std::string_view name);

    // A texture of the picture for drawing about pixelSize big. Never null: unknown names give a
    // placeholder (and one warning per name).
    PictureTexture Get(SDL_Renderer* renderer, std::string_view name, Vec2 pixelSize);
    // A texture of exactly width x height pixels (up to the raster limit) with a tint multiplied in,
    // for the software renderer: it blits such a texture 1:1 on its fastest path.
    PictureTexture GetExact(SDL_Renderer* renderer, std::string_view name, int width, int height,
                            SDL_Color tint = {255, 255, 255, 255});
    // Whether GetExact would answer from the cache, without rasterising.
    bool HasExact(SDL_Renderer* renderer, std::string_view name, int width, int height,
                  SDL_Color tint = {255, 255, 255, 255});
    // The picture rasterised with its longer side maxSide pixels (window icons, shared images);
    // null for unknown names.
    render::SurfacePtr LoadSurface(std::string_view name, int maxSide);

    // Marks a frame boundary: textures handed out before it may now be evicted.
    void NewFrame();
    // Drops every texture made for this renderer (call before destroying it).
    void ReleaseRenderer(SDL_Renderer* renderer);
    std::size_t CachedBytes() const;

    // The raster size used for a picture drawn `pixels` long: steps of 8 up to 64, then of 2^(1/4).
    static int BucketSize(float pixels);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vt
