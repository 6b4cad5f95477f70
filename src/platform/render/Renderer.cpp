// Walking the node tree into a display list each frame, and bringing the output up to date with it.
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/engine/World.h"
#include "platform/render/AssetLibrary.h"
#include "platform/render/RendererShared.h"
#include "platform/render/TextPlacement.h"
#include "platform/render/TextRenderer.h"

namespace vt {
namespace {

using render::SameColour;
using render::ToSdl;

// Rotations by whole quarter turns leave float dust (cos 90° is not 0); without it, axis-aligned
// quads stay axis-aligned, which keeps edges crisp and lets the software renderer blit them.
Affine Clean(Affine m) {
    float big = std::max({std::fabs(m.a), std::fabs(m.b), std::fabs(m.c), std::fabs(m.d)});
    float eps = big * 1e-6f;
    for (float* v : {&m.a, &m.b, &m.c, &m.d})
        if (std::fabs(*v) < eps) *v = 0;
    return m;
}

SDL_Rect Bounds(const Affine& m, Rect r) {
    Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                 m.Apply({r.x + r.w, r.y + r.h})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    int ix0 = static_cast<int>(std::lround(x0)), iy0 = static_cast<int>(std::lround(y0));
    return {ix0, iy0, static_cast<int>(std::lround(x1)) - ix0, static_cast<int>(std::lround(y1)) - iy0};
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, AssetLibrary& assets, TextRenderer& text)
    : sdl_(renderer), assets_(assets), text_(text) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

Renderer::~Renderer() {
    corners_.clear();
    assets_.ReleaseRenderer(sdl_);
    text_.ReleaseRenderer(sdl_);
}

void Renderer::SetColors(Color letterbox, Color canvas) {
    letterbox_ = letterbox;
    canvasColor_ = canvas;
    repaintAll_ = true;
    stillItems_.clear();  // painted in the old colours
}

namespace {
Affine ViewTransform(const Renderer::Viewport& v) {
    return {v.scale, 0, 0, -v.scale, v.offset.x, v.offset.y + v.canvas.y * v.scale};
}
}  // namespace

Renderer::Viewport Renderer::ComputeViewport(Vec2 canvasSize) const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    Viewport v;
    v.canvas = canvasSize;
    v.outputWidth = w;
    v.outputHeight = h;
    if (canvasSize.x > 0 && canvasSize.y > 0 && w > 0 && h > 0) {
        v.scale = std::min(static_cast<float>(w) / canvasSize.x, static_cast<float>(h) / canvasSize.y);
        float cw = canvasSize.x * v.scale, ch = canvasSize.y * v.scale;
        // Whole-pixel offsets keep pixel-snapped text sharp.
        v.offset = {std::round((static_cast<float>(w) - cw) / 2),
                    std::round((static_cast<float>(h) - ch) / 2)};
        v.canvasPixels = {static_cast<int>(v.offset.x), static_cast<int>(v.offset.y),
                          static_cast<int>(std::lround(cw)), static_cast<int>(std::lround(ch))};
    }
    return v;
}

Vec2 Renderer::PixelsToCanvas(Vec2 p, Vec2 canvasSize) const {
    Viewport v = ComputeViewport(canvasSize);
    return {(p.x - v.offset.x) / v.scale, v.canvas.y - (p.y - v.offset.y) / v.scale};
}

Vec2 Renderer::CanvasToPixels(Vec2 c, Vec2 canvasSize) const {
    return ViewTransform(ComputeViewport(canvasSize)).Apply(c);
}

Vec2 Renderer::WindowToCanvas(SDL_Window* window, Vec2 points, Vec2 canvasSize) const {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(sdl_, &pw, &ph);
    float kx = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.f;
    float ky = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.f;
    return PixelsToCanvas({points.x * kx, points.y * ky}, canvasSize);
}

Vec2 Renderer::NormalizedToCanvas(Vec2 n, Vec2 canvasSize) const {
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(sdl_, &pw, &ph);
    return PixelsToCanvas({n.x * static_cast<float>(pw), n.y * static_cast<float>(ph)}, canvasSize);
}

bool Renderer::SameFit(const Viewport& a, const Viewport& b) {
    return a.scale == b.scale && a.offset.x == b.offset.x && a.offset.y == b.offset.y &&
           a.canvas.x == b.canvas.x && a.canvas.y == b.canvas.y && a.outputWidth == b.outputWidth &&
           a.outputHeight == b.outputHeight;
}

void Renderer::Draw(Node& root, Vec2 canvasSize) {
    stats_ = {};
    ++frame_;
    unsteadyRasters_ = kUnsteadyRastersPerFrame;
    if (frame_ % 256 == 0)
        std::erase_if(drawnSizes_, [&](const auto& e) { return e.second.frame + 2 < frame_; });
    // Only between frames: this frame's quads point at the textures until they are painted.
    if (corners_.size() >= render::kMaxCornerTextures) corners_.clear();
    if (fills_.size() >= render::kMaxFillTiles) fills_.clear();
    assets_.NewFrame();
    text_.NewFrame();
    viewport_ = ComputeViewport(canvasSize);
    view_ = ViewTransform(viewport_);
    textScale_ = root.GetWorld() ? root.GetWorld()->textScale : 1.f;

    items_.clear();
    clip_ = viewport_.canvasPixels;
    if (clip_.w > 0 && clip_.h > 0) Visit(root, view_);

    SDL_Rect output{0, 0, viewport_.outputWidth, viewport_.outputHeight};
    changed_.clear();
    if (output.w > 0 && output.h > 0) {
        // A software output is our own memory and keeps its pixels; elsewhere a texture keeps them.
        bool kept = software_ || PrepareCanvas();
        everything_.assign(1, output);
        const std::vector<SDL_Rect>* boxes = &everything_;
        if (kept && !repaintAll_ && SameFit(painted_, viewport_))
            boxes = &damage_.Compare(previous_, items_, output);
        if (canvas_) SDL_SetRenderTarget(sdl_, canvas_.get());
        appliedClip_ = {0, 0, -1, -1};
        if (software_ && !boxes->empty()) {
            FindBlendTarget();
            KeepStillLayer(boxes != &everything_);
        }
        for (const SDL_Rect& box : *boxes) Paint(box, items_.size());
        Flush();
        SDL_RenderSetClipRect(sdl_, nullptr);
        stats_.damageRects = static_cast<int>(boxes->size());
        if (canvas_) {
            SDL_SetRenderTarget(sdl_, nullptr);
            SDL_RenderSetClipRect(sdl_, nullptr);
            if (!boxes->empty() || refreshOutput_) {
                SDL_RenderCopy(sdl_, canvas_.get(), nullptr, nullptr);
                changed_ = everything_;
            }
        } else {
            changed_ = refreshOutput_ ? everything_ : *boxes;
        }
        // The work is done when Draw returns (SDL would otherwise do it when presenting).
        SDL_RenderFlush(sdl_);
        repaintAll_ = false;
        refreshOutput_ = false;
        painted_ = viewport_;
    }
    std::swap(previous_, items_);
}

bool Renderer::PrepareCanvas() {
    int w = viewport_.outputWidth, h = viewport_.outputHeight;
    if (canvas_ && canvasWidth_ == w && canvasHeight_ == h) return true;
    canvas_.reset();
    repaintAll_ = true;
    if (w <= 0 || h <= 0 || !SDL_RenderTargetSupported(sdl_)) return false;
    canvas_.reset(SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!canvas_) return false;  // painted straight into the output, whole, every frame
    SDL_SetTextureBlendMode(canvas_.get(), SDL_BLENDMODE_NONE);
    canvasWidth_ = w;
    canvasHeight_ = h;
    return true;
}

void Renderer::Visit(const Node& node, const Affine& parent) {
    if (!node.ActiveSelf() || node.IsDestroyed()) return;
    ++stats_.nodes;
    Affine m = Clean(parent * node.LocalTransform());
    for (const auto& component : node.Components()) {
        if (!component->Enabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(component.get()))
            DrawImage(node, *image, m);
        else if (const auto* text = dynamic_cast<const Text*>(component.get()))
            DrawText(node, *text, m);
    }
    std::size_t count = node.ChildCount();
    if (count == 0) return;
    SDL_Rect saved = clip_;
    if (node.ClipsChildren()) {
        SDL_Rect own = Bounds(m, node.LocalRect()), both;
        if (!render::Intersect(clip_, own, both)) return;
        clip_ = both;
    }
    for (std::size_t i = 0; i < count; ++i) Visit(*node.Child(i), m);
    clip_ = saved;
}

bool Renderer::Visible(const Affine& m, Rect local) const {
    SDL_Rect b = Bounds(m, local);
    ++b.w;  // a sliver still counts: rounding must not drop hairlines
    ++b.h;
    return render::Overlaps(b, clip_);
}

void Renderer::DrawImage(const Node& node, const Image& image, const Affine& m) {
    SDL_Color colour = ToSdl(image.color);
    float fill = std::clamp(image.fillAmount, 0.f, 1.f);
    Rect r = node.LocalRect();
    if (colour.a == 0 || fill <= 0 || r.w == 0 || r.h == 0) return;
    Vec2 scale = m.Scale();
    if (scale.x <= 0 || scale.y <= 0) return;

    if (image.sprite.empty()) {
        if (!Visible(m, r)) {
            ++stats_.culled;
            return;
        }
        float radius = std::max(0.f, std::min({image.cornerRadius, std::fabs(r.w) / 2, std::fabs(r.h) / 2}));
        bool turned = m.b != 0 || m.c != 0;
        if (radius * std::min(scale.x, scale.y) >= 0.5f || turned)
            DrawRounded(m, r, radius, fill, colour);
        else
            PushFill(m, {r.x, r.y, r.w * fill, r.h}, colour);
        return;
    }
    if (image.preserveAspect) {
        Vec2 natural = assets_.NaturalSize(image.sprite);
        if (natural.x > 0 && natural.y > 0) {
            float k = std::min(r.w / natural.x, r.h / natural.y);
            float w = natural.x * k, h = natural.y * k;
            r = {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
        }
    }
    if (!Visible(m, r)) {
        ++stats_.culled;
        return;
    }
    PictureTexture picture = Picture(node, image.sprite, m, r, colour);
    if (picture.placeholder) colour = {255, 255, 255, colour.a};
    if (software_ && m.b == 0 && m.c == 0) {
        PushPicture(picture, m, r, fill, colour);
        return;
    }
    PushQuad(picture.texture, m, {r.x, r.y, r.w * fill, r.h}, 0, 0, fill, 1, colour);
}

PictureTexture Renderer::Picture(const Node& node, const std::string& sprite, const Affine& m, Rect r,
                                 SDL_Color& tint) {
    Vec2 scale = m.Scale();
    if (!software_ || m.b != 0 || m.c != 0) return assets_.Get(sdl_, sprite, {r.w * scale.x, r.h * scale.y});
    // The software renderer blits an untinted texture of the drawn size 1:1, which is its fastest
    // path and cuts exactly at a clip edge; a stretched or tinted blit is several times slower, and
    // a stretched one costs its whole size however little of it shows. So a steady picture gets a
    // raster of its own size with its tint baked in, while one whose size or tint changes from frame
    // to frame (a pulse, a pinch, a fade) is stretched from size steps instead of rasterised a frame.
    Vec2 size = SnappedSize(m, r);
    int w = static_cast<int>(std::fabs(size.x)), h = static_cast<int>(std::fabs(size.y));
    auto [it, first] = drawnSizes_.try_emplace(&node, DrawnSize{w, h, tint, frame_, kSteadyFrames});
    DrawnSize& last = it->second;
    if (!first) {
        bool same = last.w == w && last.h == h && SameColour(last.tint, tint);
        // Back after a pause counts as steady: it was not animating while away.
        int steadyFor = last.frame + 1 < frame_ ? kSteadyFrames : same ? last.steadyFor + 1 : 0;
        last = {w, h, tint, frame_, std::min(steadyFor, kSteadyFrames)};
    }
    if (w <= 0 || h <= 0) return assets_.Get(sdl_, sprite, {r.w * scale.x, r.h * scale.y});
    // A changing picture still gets its own raster when one is cached (a pulse repeats its sizes)
    // or, if small, within a frame's allowance (a pinched item is sharp at every step); a large one
    // would take longer to rasterise than a frame lasts.
    bool exact = last.steadyFor >= kSteadyFrames || assets_.HasExact(sdl_, sprite, w, h, tint);
    if (!exact && unsteadyRasters_ > 0 && w * h <= kUnsteadyRasterPixels) {
        --unsteadyRasters_;
        exact = true;
    }
    if (!exact) return assets_.Get(sdl_, sprite, {r.w * scale.x, r.h * scale.y});
    PictureTexture picture = assets_.GetExact(sdl_, sprite, w, h, tint);
    if (!picture.placeholder) tint = {255, 255, 255, 255};
    return picture;
}

void Renderer::DrawText(const Node& node, const Text& text, const Affine& m) {
    SDL_Color colour = ToSdl(text.color);
    if (text.text.empty() || colour.a == 0 || text.fontSize <= 0) return;
    Rect r = node.LocalRect();
    Vec2 scale = m.Scale();
    if (scale.x <= 0 || scale.y <= 0) return;
    // Unfitted text may overflow its rectangle: test a generous area before making any pixels.
    if (!Visible(m, {r.x - std::fabs(r.w), r.y - std::fabs(r.h), 3 * std::fabs(r.w), 3 * std::fabs(r.h)})) {
        ++stats_.culled;
        return;
    }
    r = TextArea(text, r);
    TextTexture block = text_.Get(sdl_, text.text, TextStyleFor(text, r, scale, textScale_));
    if (!block.mask) return;

    float bw = static_cast<float>(block.width) / scale.x, bh = static_cast<float>(block.height) / scale.y;
    Rect local = PlaceTextBlock(text, r, bw, bh);
    const float bx = local.x, by = local.y;
    if (!Visible(m, local)) {
        ++stats_.culled;
        return;
    }
    SDL_Color glyphAlpha{255, 255, 255, colour.a};
    if (m.b == 0 && m.c == 0 && m.a > 0 && m.d < 0) {
        // Upright text lands on whole pixels at exactly its raster size: sharp, and a plain blit.
        Vec2 topLeft = m.Apply({bx, by + bh});
        float x = std::round(topLeft.x), y = std::round(topLeft.y);
        auto w = static_cast<float>(block.width), h = static_cast<float>(block.height);
        PushPixelQuad(block.mask, x, y, w, h, colour);
        if (block.colour) PushPixelQuad(block.colour, x, y, w, h, glyphAlpha);
        return;
    }
    PushQuad(block.mask, m, local, 0, 0, 1, 1, colour);
    if (block.colour) PushQuad(block.colour, m, local, 0, 0, 1, 1, glyphAlpha);
}

}  // namespace vt
