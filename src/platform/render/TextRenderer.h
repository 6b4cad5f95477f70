#pragma once
// Draws UTF-8 text in any of the app's languages into textures: a per-character font fallback
// (DejaVu Sans, WenQuanYi Zen Hei, Noto Color Emoji), word wrap, alignment and best fit.
// Glyphs come out white so that one texture serves every colour; emoji come out in colour on a
// second texture that only takes the text's alpha. Results are cached per renderer, least recently
// used first out, because some texts change every second.
#include <SDL.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Graphic.h"
#include "platform/engine/Math.h"
#include "platform/render/SdlHandles.h"

namespace vt {

struct TextStyle {
    int pixelSize = 32;
    bool bold = false;
    TextAlign align = TextAlign::Center;  // of lines within the block
    int wrapWidth = 0;                    // pixels; 0 breaks lines only at "\n"
    // Pixels; when set, the size shrinks (down to 40%, and never below minPixelSize) until the block fits.
    int fitWidth = 0, fitHeight = 0;
    int minPixelSize = 0;
};

struct TextTexture {
    SDL_Texture* mask = nullptr;    // white glyphs: tint with the text colour
    SDL_Texture* colour = nullptr;  // colour glyphs, null when there are none
    int width = 0, height = 0;      // pixels; both textures have this size
    int pixelSize = 0;              // the size used, after fitting
};

struct TextSurfaces {
    render::SurfacePtr mask, colour;
    int pixelSize = 0;
};

struct FontFiles {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::string cjk = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
    std::string emoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
};

// How a Text on a rectangle of `w` x `h` own units, drawn at `scale` pixels per unit, is laid out: one
// place for the renderer and for what measures labels as it draws them. *boxW, *boxH get the box in
// pixels.
TextStyle StyleForText(const Text& text, float w, float h, Vec2 scale, int* boxW = nullptr,
                       int* boxH = nullptr);

class TextRenderer {
  public:
    static constexpr std::size_t kDefaultBudgetBytes = std::size_t{32} << 20;
    static constexpr std::size_t kDefaultEntryLimit = 1024;
    static constexpr float kMinFitScale = 0.4f;

    explicit TextRenderer(FontFiles fonts = {}, std::size_t budgetBytes = kDefaultBudgetBytes,
                          std::size_t entryLimit = kDefaultEntryLimit);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Empty textures for text with nothing visible. Valid at least until the next NewFrame().
    TextTexture Get(SDL_Renderer* renderer, std::string_view text, const TextStyle& style);
    // The same pixels on the CPU, uncached.
    TextSurfaces RenderSurfaces(std::string_view text, const TextStyle& style);
    // Block size in pixels (after fitting), without drawing; *pixelSize gets the size used.
    Vec2 Measure(std::string_view text, const TextStyle& style, int* pixelSize = nullptr);

    // Whether some font of the chain draws every character (so nothing shows as a box).
    bool Covers(std::string_view text);

    void NewFrame();
    void ReleaseRenderer(SDL_Renderer* renderer);
    std::size_t CachedBytes() const;
    std::size_t CachedCount() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vt
