#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/render/AssetLibrary.h"
#include "platform/render/OpacityTiles.h"
#include "platform/render/SurfaceOps.h"
#include "platform/render/TextRenderer.h"

namespace vt {
namespace {

constexpr int kMaxCornerRadius = 512;
constexpr std::size_t kMaxCornerTextures = 1024;
constexpr std::size_t kMaxFillTiles = 256;

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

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
    Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}), m.Apply({r.x + r.w, r.y + r.h})};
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

// An opaque colour quad that paints every pixel of `box`.
bool CoversOpaquely(const render::DrawItem& item, const SDL_Rect& box) {
    const SDL_Vertex* v = item.vertices;
    if (item.texture || v[0].color.a != 255 || v[0].position.y != v[1].position.y || v[0].position.x != v[3].position.x)
        return false;
    float x0 = std::min(v[0].position.x, v[2].position.x), x1 = std::max(v[0].position.x, v[2].position.x);
    float y0 = std::min(v[0].position.y, v[2].position.y), y1 = std::max(v[0].position.y, v[2].position.y);
    SDL_Rect fill{static_cast<int>(std::ceil(x0)), static_cast<int>(std::ceil(y0)), 0, 0};
    fill.w = static_cast<int>(std::floor(x1)) - fill.x;
    fill.h = static_cast<int>(std::floor(y1)) - fill.y;
    SDL_Rect covered, within;
    if (!SDL_IntersectRect(&fill, &item.clip, &covered) || !SDL_IntersectRect(&covered, &box, &within)) return false;
    return within.x == box.x && within.y == box.y && within.w == box.w && within.h == box.h;
}

bool SameColour(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// The texels of an upright, unmirrored quad that land 1:1 on whole pixels, which the software
// renderer copies exactly, also where a clip edge cuts them. False for anything it must stretch,
// mirror or turn: those sample a little differently when cut.
bool OneToOne(SDL_Texture* texture, const SDL_FPoint (&p)[4], const SDL_FPoint (&uv)[4], SDL_Rect& texels) {
    if (!texture || p[0].y != p[1].y || p[0].x != p[3].x || p[1].x <= p[0].x || p[3].y <= p[0].y) return false;
    if (uv[1].x <= uv[0].x || uv[3].y <= uv[0].y) return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    auto texel = [](float u, int size) { return static_cast<int>(std::lround(u * static_cast<float>(size))); };
    texels = {texel(uv[0].x, tw), texel(uv[0].y, th), 0, 0};
    texels.w = texel(uv[1].x, tw) - texels.x;
    texels.h = texel(uv[3].y, th) - texels.y;
    return static_cast<float>(texels.w) == p[1].x - p[0].x && static_cast<float>(texels.h) == p[3].y - p[0].y &&
           p[0].x == std::round(p[0].x) && p[0].y == std::round(p[0].y);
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
        v.offset = {std::round((static_cast<float>(w) - cw) / 2), std::round((static_cast<float>(h) - ch) / 2)};
        v.canvasPixels = {static_cast<int>(v.offset.x), static_cast<int>(v.offset.y), static_cast<int>(std::lround(cw)),
                          static_cast<int>(std::lround(ch))};
    }
    return v;
}

Vec2 Renderer::PixelsToCanvas(Vec2 p, Vec2 canvasSize) const {
    Viewport v = ComputeViewport(canvasSize);
    return {(p.x - v.offset.x) / v.scale, v.canvas.y - (p.y - v.offset.y) / v.scale};
}

Vec2 Renderer::CanvasToPixels(Vec2 c, Vec2 canvasSize) const { return ViewTransform(ComputeViewport(canvasSize)).Apply(c); }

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

namespace {
bool SameFit(const Renderer::Viewport& a, const Renderer::Viewport& b) {
    return a.scale == b.scale && a.offset.x == b.offset.x && a.offset.y == b.offset.y && a.canvas.x == b.canvas.x &&
           a.canvas.y == b.canvas.y && a.outputWidth == b.outputWidth && a.outputHeight == b.outputHeight;
}
}  // namespace

void Renderer::Draw(Node& root, Vec2 canvasSize) {
    stats_ = {};
    ++frame_;
    unsteadyRasters_ = kUnsteadyRastersPerFrame;
    if (frame_ % 256 == 0) std::erase_if(drawnSizes_, [&](const auto& e) { return e.second.frame + 2 < frame_; });
    // Only between frames: this frame's quads point at the textures until they are painted.
    if (corners_.size() >= kMaxCornerTextures) corners_.clear();
    if (fills_.size() >= kMaxFillTiles) fills_.clear();
    assets_.NewFrame();
    text_.NewFrame();
    viewport_ = ComputeViewport(canvasSize);
    view_ = ViewTransform(viewport_);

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
        if (kept && !repaintAll_ && SameFit(painted_, viewport_)) boxes = &damage_.Compare(previous_, items_, output);
        if (canvas_) SDL_SetRenderTarget(sdl_, canvas_.get());
        appliedClip_ = {0, 0, -1, -1};
        for (const SDL_Rect& box : *boxes) Paint(box);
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

void Renderer::Paint(const SDL_Rect& box) {
    Flush();
    SDL_RenderSetClipRect(sdl_, &box);
    appliedClip_ = box;
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_Color bars = ToSdl(letterbox_), paper = ToSdl(canvasColor_);
    SDL_SetRenderDrawColor(sdl_, bars.r, bars.g, bars.b, 255);
    SDL_RenderFillRect(sdl_, &box);
    SDL_SetRenderDrawColor(sdl_, paper.r, paper.g, paper.b, 255);
    SDL_RenderFillRect(sdl_, &viewport_.canvasPixels);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);  // plain quads blend by the draw mode
    opaqueBatch_ = false;
    stats_.damagePixels += std::int64_t{box.w} * box.h;
    // Whatever lies under an opaque colour that fills the whole box cannot show: start there. A
    // screen-filling panel over a furnished room paints the panel alone.
    std::size_t from = items_.size();
    while (from > 0 && !CoversOpaquely(items_[from - 1], box)) --from;
    from = from > 0 ? from - 1 : 0;
    for (std::size_t i = from; i < items_.size(); ++i)
        if (SDL_HasIntersection(&items_[i].bounds, &box)) Batch(items_[i], box);
}

void Renderer::Visit(const Node& node, const Affine& parent) {
    if (!node.ActiveSelf() || node.IsDestroyed()) return;
    ++stats_.nodes;
    Affine m = Clean(parent * node.LocalTransform());
    for (const auto& component : node.Components()) {
        if (!component->Enabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(component.get())) DrawImage(node, *image, m);
        else if (const auto* text = dynamic_cast<const Text*>(component.get())) DrawText(node, *text, m);
    }
    std::size_t count = node.ChildCount();
    if (count == 0) return;
    SDL_Rect saved = clip_;
    if (node.ClipsChildren()) {
        SDL_Rect own = Bounds(m, node.LocalRect()), both;
        if (!SDL_IntersectRect(&clip_, &own, &both)) return;
        clip_ = both;
    }
    for (std::size_t i = 0; i < count; ++i) Visit(*node.Child(i), m);
    clip_ = saved;
}

bool Renderer::Visible(const Affine& m, Rect local) const {
    SDL_Rect b = Bounds(m, local);
    ++b.w;  // a sliver still counts: rounding must not drop hairlines
    ++b.h;
    return SDL_HasIntersection(&b, &clip_) == SDL_TRUE;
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
        if (radius * std::min(scale.x, scale.y) >= 0.5f || turned) DrawRounded(m, r, radius, fill, colour);
        else PushFill(m, {r.x, r.y, r.w * fill, r.h}, colour);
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

PictureTexture Renderer::Picture(const Node& node, const std::string& sprite, const Affine& m, Rect r, SDL_Color& tint) {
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

SDL_Texture* Renderer::CornerTexture(int radius, SDL_Color& colour) {
    // Small radii get their own exact texture; large ones share size steps, but not in software,
    // which blits them 1:1 (see Picture).
    int size = radius <= 32 || software_
                   ? std::min(radius, kMaxCornerRadius)
                   : std::min(AssetLibrary::BucketSize(static_cast<float>(radius)), kMaxCornerRadius);
    std::uint64_t key = static_cast<std::uint64_t>(size) << 32;
    SDL_Color bake = colour;
    if (software_) {
        key |= (std::uint64_t{colour.r} << 24) | (std::uint64_t{colour.g} << 16) | (std::uint64_t{colour.b} << 8) | colour.a;
        colour = {255, 255, 255, 255};
    }
    auto it = corners_.find(key);
    if (it != corners_.end()) return it->second.get();
    render::SurfacePtr s = render::MakeRoundedCorners(size);
    if (s && software_) render::Tint(s.get(), bake.r, bake.g, bake.b, bake.a);
    render::TexturePtr tex;
    if (s) tex.reset(SDL_CreateTextureFromSurface(sdl_, s.get()));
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
            if (software_) PushFill(m, {xa, ya, xb - xa, yb - ya}, colour);
            else PushQuad(corners, m, {xa, ya, xb - xa, yb - ya}, uA, uA, 1 - uA, 1 - uA, cornerColour);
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
            PushQuad(corners, m, {xa, ys[j], xb - xa, ys[j + 1] - ys[j]}, ua, vs[j + 1], ub, vs[j], cornerColour);
        }
        if (ta < 1) break;
    }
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
    TextStyle style;
    style.pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * scale.y)));
    style.bold = text.bold;
    style.align = text.align;
    int boxW = std::max(1, static_cast<int>(std::lround(std::fabs(r.w) * scale.x)));
    int boxH = std::max(1, static_cast<int>(std::lround(std::fabs(r.h) * scale.y)));
    if (text.wrap) style.wrapWidth = boxW;
    if (text.bestFit) {
        style.fitWidth = boxW;
        style.fitHeight = boxH;
    }
    TextTexture block = text_.Get(sdl_, text.text, style);
    if (!block.mask) return;

    float bw = static_cast<float>(block.width) / scale.x, bh = static_cast<float>(block.height) / scale.y;
    float bx = text.align == TextAlign::Left ? r.x : text.align == TextAlign::Right ? r.x + r.w - bw : r.x + (r.w - bw) / 2;
    float by = text.valign == TextVAlign::Bottom ? r.y : text.valign == TextVAlign::Top ? r.y + r.h - bh : r.y + (r.h - bh) / 2;
    Rect local{bx, by, bw, bh};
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

void Renderer::PushQuad(SDL_Texture* texture, const Affine& m, Rect l, float u0, float v0, float u1, float v1, SDL_Color c) {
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
    std::uint32_t key = (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | c.a;
    auto it = fills_.find(key);
    if (it != fills_.end()) return it->second.get();
    render::TexturePtr tex(SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kFillTile, kFillTile));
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
    const SDL_FPoint p[4] = {{tl.x, tl.y}, {tl.x + w, tl.y}, {tl.x + w, tl.y + size.y}, {tl.x, tl.y + size.y}};
    const SDL_FPoint uv[4] = {{0, 0}, {fill, 0}, {fill, 1}, {0, 1}};
    bool whole = w == static_cast<float>(picture.width) && size.y == static_cast<float>(picture.height);
    bool white = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    Append(picture.texture, p, uv, c, whole && white && picture.tiles && !picture.tiles->AllPartial() ? picture.tiles : nullptr);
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

void Renderer::Batch(const render::DrawItem& item, const SDL_Rect& box) {
    SDL_Rect within;
    if (!SDL_IntersectRect(&item.clip, &box, &within)) return;
    if (item.tiles) {
        PaintTiles(item, within);
        return;
    }
    if (item.blit) {
        PaintBlit(item, within);
        return;
    }
    // Opaque colour is filled, not blended: the software renderer fills several times faster.
    bool opaque = !item.texture && item.vertices[0].color.a == 255;
    if (item.texture != batchTexture_ || !SameRect(within, appliedClip_) || opaque != opaqueBatch_) {
        Flush();
        batchTexture_ = item.texture;
        if (opaque != opaqueBatch_) {
            SDL_SetRenderDrawBlendMode(sdl_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            opaqueBatch_ = opaque;
        }
        if (!SameRect(within, appliedClip_)) {
            SDL_RenderSetClipRect(sdl_, &within);
            appliedClip_ = within;
        }
    }
    int base = static_cast<int>(vertices_.size());
    for (const SDL_Vertex& v : item.vertices) vertices_.push_back(v);
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    ++stats_.painted;
}

void Renderer::BeginCopies(const SDL_Rect& within) {
    Flush();
    batchTexture_ = nullptr;
    if (!SameRect(within, appliedClip_)) {
        SDL_RenderSetClipRect(sdl_, &within);
        appliedClip_ = within;
    }
}

void Renderer::PaintBlit(const render::DrawItem& item, const SDL_Rect& within) {
    // Whole texels onto whole pixels, without SDL turning float coordinates back into rectangles.
    BeginCopies(within);
    const SDL_Color& c = item.vertices[0].color;
    SDL_Rect dst{static_cast<int>(item.vertices[0].position.x), static_cast<int>(item.vertices[0].position.y), item.texels.w,
                 item.texels.h};
    bool tinted = c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
    if (tinted) {
        SDL_SetTextureColorMod(item.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(item.texture, c.a);
    }
    SDL_RenderCopy(sdl_, item.texture, &item.texels, &dst);
    if (tinted) {
        SDL_SetTextureColorMod(item.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(item.texture, 255);
    }
    ++stats_.painted;
}

void Renderer::PaintTiles(const render::DrawItem& item, const SDL_Rect& within) {
    BeginCopies(within);
    const render::OpacityTiles& tiles = *item.tiles;
    const int x0 = static_cast<int>(item.vertices[0].position.x), y0 = static_cast<int>(item.vertices[0].position.y);
    constexpr int kTile = render::OpacityTiles::kTile;
    auto first = [](int from, int origin) { return std::max(0, (from - origin) / kTile); };
    int c0 = first(within.x, x0), r0 = first(within.y, y0);
    int c1 = std::min(tiles.Columns() - 1, (within.x + within.w - 1 - x0) / kTile);
    int r1 = std::min(tiles.Rows() - 1, (within.y + within.h - 1 - y0) / kTile);
    // Solid tiles first, copied; then the see-through ones, blended. Tiles do not overlap, so their
    // order does not matter.
    for (auto kind : {render::OpacityTiles::Solid, render::OpacityTiles::Partial}) {
        SDL_SetTextureBlendMode(item.texture, kind == render::OpacityTiles::Solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                if (tiles.At(c, r) != kind) continue;
                SDL_Rect src = tiles.Texels(c, r);
                SDL_Rect dst{x0 + src.x, y0 + src.y, src.w, src.h};
                SDL_RenderCopy(sdl_, item.texture, &src, &dst);
                ++stats_.tiles;
            }
    }
    SDL_SetTextureBlendMode(item.texture, SDL_BLENDMODE_BLEND);
    ++stats_.painted;
}

void Renderer::Flush() {
    if (vertices_.empty()) return;
    SDL_RenderGeometry(sdl_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++stats_.batches;
    vertices_.clear();
    indices_.clear();
}

}  // namespace vt
