#pragma once
// Draws a node tree into an SDL renderer's output. The canvas (750 units wide, y up) is fitted into
// the output at one uniform scale, centred, with soft bars around it. Everything is drawn as textured
// quads, so rotation, mirroring and non-uniform scale come for free.
// The picture is kept in a texture between frames and only the boxes where this frame's quads differ
// from the last frame's are painted again: a still screen costs one copy, a blinking bunny its face.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/DamageTracker.h"
#include "platform/render/DisplayList.h"
#include "platform/render/SdlHandles.h"
#include "platform/render/SoftwareBlend.h"

namespace vt {

class AssetLibrary;
struct PictureTexture;
class TextRenderer;
class Node;
class Image;
class Text;

class Renderer {
  public:
    static constexpr Vec2 kDefaultCanvas{750, 1334};
    // Software output: frames a picture's size must hold before it gets a raster of its own (until
    // then it is stretched from a size step); a slow pulse changes its whole-pixel size only every
    // few frames.
    static constexpr int kSteadyFrames = 10;
    static constexpr int kUnsteadyRastersPerFrame = 1;
    static constexpr int kUnsteadyRasterPixels = 256 * 256;

    struct Viewport {
        float scale = 1;  // output pixels per canvas unit
        Vec2 offset;      // top-left of the canvas in output pixels
        Vec2 canvas = kDefaultCanvas;
        int outputWidth = 0, outputHeight = 0;
        SDL_Rect canvasPixels{0, 0, 0, 0};
    };
    struct Stats {
        int nodes = 0;    // visited and active
        int quads = 0;    // submitted
        int culled = 0;   // graphics outside their clip
        int batches = 0;  // geometry calls
        int painted = 0;  // quads painted (a quad in two repainted boxes counts twice)
        int tiles = 0;    // of pictures painted tile by tile
        int damageRects = 0;
        std::int64_t damagePixels = 0;  // repainted, overlaps counted twice
    };

    // The libraries must outlive this renderer; the SDL renderer too (destroy this first).
    Renderer(SDL_Renderer* renderer, AssetLibrary& assets, TextRenderer& text);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Brings the output up to date with the tree. Does not present.
    void Draw(Node& root, Vec2 canvasSize = kDefaultCanvas);
    // Output pixels the last Draw wrote: nothing when the picture stood still, so the frame need not
    // be presented. Where the output does not keep its pixels, a changed frame writes all of it.
    const std::vector<SDL_Rect>& ChangedOutput() const { return changed_; }
    // The next Draw paints everything (after the renderer lost its target textures, say).
    void Invalidate() {
        repaintAll_ = true;
        stillItems_.clear();
    }
    // The next Draw writes the whole output even if nothing changed (the window was uncovered, or
    // the output is about to be read), without painting again where a kept picture serves.
    void RefreshOutput() { refreshOutput_ = true; }

    // The surface a software renderer made by SDL_CreateSoftwareRenderer draws into, so that pictures
    // copied 1:1 are blended by our own code straight into it (a window's surface is found without).
    void SetOutputSurface(SDL_Surface* surface) { outputSurface_ = surface; }

    // The fit of a canvas into the current output size (Draw uses the same).
    Viewport ComputeViewport(Vec2 canvasSize = kDefaultCanvas) const;
    // The fit of the last Draw.
    const Viewport& GetViewport() const { return viewport_; }
    // Output pixels (origin top-left, y down) to canvas units (origin bottom-left, y up) and back,
    // for the output size now. Pixels outside the canvas map outside 0..size.
    Vec2 PixelsToCanvas(Vec2 pixels, Vec2 canvasSize = kDefaultCanvas) const;
    Vec2 CanvasToPixels(Vec2 canvas, Vec2 canvasSize = kDefaultCanvas) const;
    // SDL mouse events are in window points; with a HiDPI window a point spans several pixels.
    Vec2 WindowToCanvas(SDL_Window* window, Vec2 points, Vec2 canvasSize = kDefaultCanvas) const;
    // SDL finger events are 0..1 across the window.
    Vec2 NormalizedToCanvas(Vec2 normalized, Vec2 canvasSize = kDefaultCanvas) const;

    void SetColors(Color letterbox, Color canvas);
    const Stats& LastStats() const { return stats_; }
    SDL_Renderer* Sdl() const { return sdl_; }

  private:
    void Visit(const Node& node, const Affine& parent);
    void DrawImage(const Node& node, const Image& image, const Affine& m);
    // The picture's texture; may bake `tint` into it, and then sets it to white.
    PictureTexture Picture(const Node& node, const std::string& sprite, const Affine& m, Rect r,
                           SDL_Color& tint);
    void DrawRounded(const Affine& m, Rect r, float radius, float fill, SDL_Color colour);
    void DrawText(const Node& node, const Text& text, const Affine& m);
    bool Visible(const Affine& m, Rect local) const;
    void PushQuad(SDL_Texture* texture, const Affine& m, Rect local, float u0, float v0, float u1, float v1,
                  SDL_Color c);
    void PushFill(const Affine& m, Rect r, SDL_Color c);
    SDL_Texture* FillTile(SDL_Color c);
    static Vec2 SnappedSize(const Affine& m, Rect r);  // signed output pixels of an upright rect
    void PushPicture(const PictureTexture& picture, const Affine& m, Rect r, float fill, SDL_Color c);
    void PushPixelQuad(SDL_Texture* texture, float x, float y, float w, float h, SDL_Color c);
    void Append(SDL_Texture* texture, const SDL_FPoint (&p)[4], const SDL_FPoint (&uv)[4], SDL_Color c,
                const render::OpacityTiles* tiles = nullptr);
    void PaintTiles(const render::DrawItem& item, const SDL_Rect& within);
    // Blends texels of a picture 1:1 at `at` into the output, clipped to `within`, by our own code;
    // false where it cannot (SDL must blit it).
    bool BlendOwn(SDL_Texture* texture, const SDL_Rect& texels, SDL_Point at, const SDL_Rect& within);
    void FindBlendTarget();
    void PaintBlit(const render::DrawItem& item, const SDL_Rect& within);
    void BeginCopies(const SDL_Rect& within);  // ends the batch; the next copies clip to `within`
    bool PrepareCanvas();
    static bool SameFit(const Viewport& a, const Viewport& b);
    // Paints items_[0, end) into `box`; above a still layer that holds their start, from there.
    void Paint(const SDL_Rect& box, std::size_t end);
    // Software: keeps, drops or makes the still layer before this frame's boxes are painted.
    void KeepStillLayer(bool compared);
    void Batch(const render::DrawItem& item, const SDL_Rect& box);
    void Flush();
    SDL_Texture* CornerTexture(int radius, SDL_Color& colour);

    SDL_Renderer* sdl_;
    AssetLibrary& assets_;
    TextRenderer& text_;
    Viewport viewport_;
    Affine view_;  // canvas units to output pixels
    Stats stats_;
    Color letterbox_ = Color::Rgb8(236, 230, 238);
    Color canvasColor_ = Color::Rgb8(255, 250, 246);

    SDL_Rect clip_{0, 0, 0, 0};  // where the node being visited may draw
    render::DisplayList items_, previous_;
    render::DamageTracker damage_;
    render::TexturePtr canvas_;  // the kept picture where the output loses it; else null
    int canvasWidth_ = 0, canvasHeight_ = 0;
    bool repaintAll_ = true;
    bool refreshOutput_ = false;
    std::vector<SDL_Rect> everything_, changed_;
    std::uint32_t frame_ = 0;
    int unsteadyRasters_ = 0;
    float textScale_ = 1;  // the scene's larger-text setting
    struct DrawnSize {
        int w, h;
        SDL_Color tint;
        std::uint32_t frame;
        int steadyFor;
    };
    std::unordered_map<const Node*, DrawnSize> drawnSizes_;  // software: last frame's picture sizes
    Viewport painted_;                                       // the fit the kept picture was painted with
    // Software: the picture of the items under the lowest one that keeps changing (the room under its
    // particles), so that a box where particles move starts from a copy instead of blending every
    // item under them again. It holds stillItems_, which must still begin this frame's list.
    static constexpr std::size_t kMinStillItems = 16;
    render::TexturePtr still_;
    render::DisplayList stillItems_;
    Viewport stillFit_;
    std::size_t lowestChange_ = SIZE_MAX;  // the lowest changed index over the frames counted
    int steadyFrames_ = 0;

    // Software: the output's pixels where our own blend may write them (not while the still layer is
    // painted, which is a texture of SDL's), and how each picture format blends onto them.
    SDL_Surface* outputSurface_ = nullptr;
    SDL_Surface* blendTarget_ = nullptr;
    Uint32 blendTargetFormat_ = SDL_PIXELFORMAT_UNKNOWN;
    render::BlendKind blendArgb_ = render::BlendKind::None, blendAbgr_ = render::BlendKind::None;

    SDL_Rect appliedClip_{0, 0, -1, -1};  // what the SDL renderer has
    SDL_Texture* batchTexture_ = nullptr;
    bool opaqueBatch_ = false;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    // The software renderer blits upright quads as whole-pixel rectangles, rounding each on its own,
    // and takes a slow path for tinted blits: it gets snapped edges and corners in their colour.
    bool software_ = false;
    std::unordered_map<std::uint64_t, render::TexturePtr> corners_;
    static constexpr int kFillTile = 128;
    std::unordered_map<std::uint32_t, render::TexturePtr> fills_;  // software: see-through colours
};

}  // namespace vt
