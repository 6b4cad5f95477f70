#pragma once
// Draws a node tree into an SDL renderer's current output. The canvas (750 units wide, y up) is
// fitted into the output at one uniform scale, centred, with soft bars around it. Everything is
// drawn as textured quads, so rotation, mirroring and non-uniform scale come for free.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "platform/engine/Math.h"
#include "platform/render/SdlHandles.h"

namespace vt {

class AssetLibrary;
class TextRenderer;
class Node;
class Image;
class Text;

class Renderer {
public:
    static constexpr Vec2 kDefaultCanvas{750, 1334};

    struct Viewport {
        float scale = 1;         // output pixels per canvas unit
        Vec2 offset;             // top-left of the canvas in output pixels
        Vec2 canvas = kDefaultCanvas;
        int outputWidth = 0, outputHeight = 0;
        SDL_Rect canvasPixels{0, 0, 0, 0};
    };
    struct Stats {
        int nodes = 0;    // visited and active
        int quads = 0;    // submitted
        int culled = 0;   // graphics outside their clip
        int batches = 0;  // geometry calls
    };

    // The libraries must outlive this renderer; the SDL renderer too (destroy this first).
    Renderer(SDL_Renderer* renderer, AssetLibrary& assets, TextRenderer& text);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the output and draws the tree. Does not present.
    void Draw(Node& root, Vec2 canvasSize = kDefaultCanvas);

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
    void DrawRounded(const Affine& m, Rect r, float radius, float fill, SDL_Color colour);
    void DrawText(const Node& node, const Text& text, const Affine& m);
    bool Visible(const Affine& m, Rect local) const;
    void PushQuad(SDL_Texture* texture, const Affine& m, Rect local, float u0, float v0, float u1, float v1, SDL_Color c);
    void PushPixelQuad(SDL_Texture* texture, float x, float y, float w, float h, SDL_Color c);
    void Append(SDL_Texture* texture, const SDL_FPoint (&p)[4], const SDL_FPoint (&uv)[4], SDL_Color c);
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

    SDL_Rect clip_{0, 0, 0, 0};         // where the node being drawn may draw
    SDL_Rect appliedClip_{0, 0, -1, -1};  // what the SDL renderer has
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    // The software renderer blits upright quads as whole-pixel rectangles, rounding each on its own,
    // and takes a slow path for tinted blits: it gets snapped edges and corners in their colour.
    bool software_ = false;
    std::unordered_map<std::uint64_t, render::TexturePtr> corners_;
};

}  // namespace vt
