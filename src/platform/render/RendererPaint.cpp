// Painting the display list into the boxes that changed: batched quads, 1:1 copies, tiles.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/render/OpacityTiles.h"
#include "platform/render/Renderer.h"
#include "platform/render/RendererShared.h"

namespace vt {
namespace {

using render::SameRect;
using render::ToSdl;

// An opaque colour quad that paints every pixel of `box`.
bool CoversOpaquely(const render::DrawItem& item, const SDL_Rect& box) {
    const SDL_Vertex* v = item.vertices;
    if (item.texture || v[0].color.a != 255 || v[0].position.y != v[1].position.y ||
        v[0].position.x != v[3].position.x)
        return false;
    float x0 = std::min(v[0].position.x, v[2].position.x), x1 = std::max(v[0].position.x, v[2].position.x);
    float y0 = std::min(v[0].position.y, v[2].position.y), y1 = std::max(v[0].position.y, v[2].position.y);
    SDL_Rect fill{static_cast<int>(std::ceil(x0)), static_cast<int>(std::ceil(y0)), 0, 0};
    fill.w = static_cast<int>(std::floor(x1)) - fill.x;
    fill.h = static_cast<int>(std::floor(y1)) - fill.y;
    SDL_Rect covered, within;
    if (!render::Intersect(fill, item.clip, covered) || !render::Intersect(covered, box, within))
        return false;
    return within.x == box.x && within.y == box.y && within.w == box.w && within.h == box.h;
}

// A picture copied 1:1 whose solid tiles hold every pixel of `box`: they are copied without blending,
// so nothing under the picture shows there. A particle behind a piece of furniture repaints from it.
bool CoversWithSolidTiles(const render::DrawItem& item, const SDL_Rect& box) {
    if (!item.tiles) return false;
    SDL_Rect inClip;
    if (!render::Intersect(item.clip, box, inClip) || !SameRect(inClip, box)) return false;
    const render::OpacityTiles& tiles = *item.tiles;
    constexpr int kTile = render::OpacityTiles::kTile;
    const int left = box.x - static_cast<int>(item.vertices[0].position.x),
              top = box.y - static_cast<int>(item.vertices[0].position.y);
    const int right = left + box.w - 1, bottom = top + box.h - 1;
    if (left < 0 || top < 0 || right / kTile >= tiles.Columns() || bottom / kTile >= tiles.Rows())
        return false;
    SDL_Rect last = tiles.Texels(right / kTile, bottom / kTile);
    if (right >= last.x + last.w || bottom >= last.y + last.h) return false;
    for (int r = top / kTile; r <= bottom / kTile; ++r)
        for (int c = left / kTile; c <= right / kTile; ++c)
            if (tiles.At(c, r) != render::OpacityTiles::Solid) return false;
    return true;
}

}  // namespace

void Renderer::Paint(const SDL_Rect& box, std::size_t end) {
    Flush();
    SDL_RenderSetClipRect(sdl_, &box);
    appliedClip_ = box;
    stats_.damagePixels += std::int64_t{box.w} * box.h;
    // Whatever lies under an opaque colour or solid picture tiles that fill the whole box cannot show:
    // start there. A screen-filling panel over a furnished room paints the panel alone.
    std::size_t from = end;
    while (from > 0 && !CoversOpaquely(items_[from - 1], box) && !CoversWithSolidTiles(items_[from - 1], box))
        --from;
    from = from > 0 ? from - 1 : 0;
    if (from < stillItems_.size() && stillItems_.size() <= end) {
        // The still layer holds every pixel of the items under its top: copied, not blended again.
        SDL_RenderCopy(sdl_, still_.get(), &box, &box);
        from = stillItems_.size();
    } else {
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_Color bars = ToSdl(letterbox_), paper = ToSdl(canvasColor_);
        SDL_SetRenderDrawColor(sdl_, bars.r, bars.g, bars.b, 255);
        SDL_RenderFillRect(sdl_, &box);
        SDL_SetRenderDrawColor(sdl_, paper.r, paper.g, paper.b, 255);
        SDL_RenderFillRect(sdl_, &viewport_.canvasPixels);
    }
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);  // plain quads blend by the draw mode
    opaqueBatch_ = false;
    for (std::size_t i = from; i < end; ++i)
        if (render::Overlaps(items_[i].bounds, box)) Batch(items_[i], box);
}

void Renderer::KeepStillLayer(bool compared) {
    // The layer serves while this frame's list still begins with the items it holds.
    bool valid = still_ && !stillItems_.empty() && SameFit(stillFit_, viewport_) &&
                 stillItems_.size() <= items_.size() &&
                 std::equal(stillItems_.begin(), stillItems_.end(), items_.begin(), render::SameLook);
    if (!valid) stillItems_.clear();
    if (!compared) {
        // A whole repaint says nothing of what keeps changing.
        steadyFrames_ = 0;
        lowestChange_ = SIZE_MAX;
        return;
    }
    std::size_t lowest = 0, common = std::min(items_.size(), previous_.size());
    while (lowest < common && render::SameLook(items_[lowest], previous_[lowest])) ++lowest;
    lowestChange_ = std::min(lowestChange_, lowest);
    if (++steadyFrames_ < kSteadyFrames) return;
    // Made once what lies under the changes has held still for a while, and made again only when
    // it would hold clearly more: an item that changes every frame low in the list is no reason.
    const std::size_t count = lowestChange_;
    steadyFrames_ = 0;
    lowestChange_ = SIZE_MAX;
    if (count < kMinStillItems || count > items_.size() ||
        (valid && count < stillItems_.size() + kMinStillItems))
        return;
    const int w = viewport_.outputWidth, h = viewport_.outputHeight;
    int tw = 0, th = 0;
    if (still_) SDL_QueryTexture(still_.get(), nullptr, nullptr, &tw, &th);
    if (!still_ || tw != w || th != h) {
        // The output's own format, so that copying from the layer is a plain copy of rows.
        Uint32 format = SDL_PIXELFORMAT_ARGB8888;
        if (SDL_Window* window = SDL_RenderGetWindow(sdl_))
            if (Uint32 own = SDL_GetWindowPixelFormat(window); SDL_BYTESPERPIXEL(own) == 4) format = own;
        still_.reset(SDL_CreateTexture(sdl_, format, SDL_TEXTUREACCESS_TARGET, w, h));
        if (!still_) return;
        SDL_SetTextureBlendMode(still_.get(), SDL_BLENDMODE_NONE);
    }
    stillItems_.clear();  // not to be copied from while it is made
    if (SDL_SetRenderTarget(sdl_, still_.get()) != 0) {
        still_.reset();
        return;
    }
    SDL_Surface* output = blendTarget_;
    blendTarget_ = nullptr;  // the layer is SDL's texture: SDL paints it
    Paint({0, 0, w, h}, count);
    Flush();
    SDL_SetRenderTarget(sdl_, nullptr);
    blendTarget_ = output;
    appliedClip_ = {0, 0, -1, -1};
    stillItems_.assign(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(count));
    stillFit_ = viewport_;
}

void Renderer::Batch(const render::DrawItem& item, const SDL_Rect& box) {
    SDL_Rect within;
    if (!render::Intersect(item.clip, box, within)) return;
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
    SDL_Rect dst{static_cast<int>(item.vertices[0].position.x), static_cast<int>(item.vertices[0].position.y),
                 item.texels.w, item.texels.h};
    bool tinted = c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
    if (!tinted && BlendOwn(item.texture, item.texels, {dst.x, dst.y}, within)) {
        ++stats_.painted;
        return;
    }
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
    const int x0 = static_cast<int>(item.vertices[0].position.x),
              y0 = static_cast<int>(item.vertices[0].position.y);
    constexpr int kTile = render::OpacityTiles::kTile;
    auto first = [](int from, int origin) { return std::max(0, (from - origin) / kTile); };
    int c0 = first(within.x, x0), r0 = first(within.y, y0);
    int c1 = std::min(tiles.Columns() - 1, (within.x + within.w - 1 - x0) / kTile);
    int r1 = std::min(tiles.Rows() - 1, (within.y + within.h - 1 - y0) / kTile);
    // Solid tiles first, copied; then the see-through ones, blended (by our own code where it can).
    // Tiles do not overlap, so their order does not matter.
    for (auto kind : {render::OpacityTiles::Solid, render::OpacityTiles::Partial}) {
        SDL_SetTextureBlendMode(
            item.texture, kind == render::OpacityTiles::Solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                if (tiles.At(c, r) != kind) continue;
                SDL_Rect src = tiles.Texels(c, r);
                SDL_Rect dst{x0 + src.x, y0 + src.y, src.w, src.h};
                if (kind == render::OpacityTiles::Solid ||
                    !BlendOwn(item.texture, src, {dst.x, dst.y}, within))
                    SDL_RenderCopy(sdl_, item.texture, &src, &dst);
                ++stats_.tiles;
            }
    }
    SDL_SetTextureBlendMode(item.texture, SDL_BLENDMODE_BLEND);
    ++stats_.painted;
}

void Renderer::FindBlendTarget() {
    SDL_Surface* s = outputSurface_;
    if (SDL_Window* window = SDL_RenderGetWindow(sdl_)) s = SDL_GetWindowSurface(window);
    blendTarget_ = nullptr;
    if (!s || s->w != viewport_.outputWidth || s->h != viewport_.outputHeight || SDL_MUSTLOCK(s) ||
        s->format->BytesPerPixel != 4 || s->pitch % 4 != 0)
        return;
    if (s->format->format != blendTargetFormat_) {
        blendTargetFormat_ = s->format->format;
        blendArgb_ = render::BlendKindFor(SDL_PIXELFORMAT_ARGB8888, blendTargetFormat_);
        blendAbgr_ = render::BlendKindFor(SDL_PIXELFORMAT_ABGR8888, blendTargetFormat_);
    }
    blendTarget_ = s;
}

bool Renderer::BlendOwn(SDL_Texture* texture, const SDL_Rect& texels, SDL_Point at, const SDL_Rect& within) {
    if (!blendTarget_) return false;
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (SDL_QueryTexture(texture, &format, &access, &tw, &th) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
        SDL_GetTextureBlendMode(texture, &mode) != 0 || mode != SDL_BLENDMODE_BLEND)
        return false;
    render::BlendKind kind = format == SDL_PIXELFORMAT_ARGB8888   ? blendArgb_
                             : format == SDL_PIXELFORMAT_ABGR8888 ? blendAbgr_
                                                                  : render::BlendKind::None;
    if (kind == render::BlendKind::None) return false;
    SDL_Rect dst{at.x, at.y, texels.w, texels.h}, target{0, 0, blendTarget_->w, blendTarget_->h}, cut;
    if (!render::Intersect(dst, within, cut) || !render::Intersect(cut, target, cut)) return true;
    SDL_Rect src{texels.x + cut.x - dst.x, texels.y + cut.y - dst.y, cut.w, cut.h};
    if (src.x < 0 || src.y < 0 || src.x + src.w > tw || src.y + src.h > th) return false;
    // What SDL has queued lands first.
    Flush();
    SDL_RenderFlush(sdl_);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, &src, &pixels, &pitch) != 0) return false;
    auto* out = static_cast<std::uint32_t*>(blendTarget_->pixels) + cut.y * (blendTarget_->pitch / 4) + cut.x;
    render::Blend(kind, static_cast<const std::uint32_t*>(pixels), pitch / 4, out, blendTarget_->pitch / 4,
                  cut.w, cut.h);
    SDL_UnlockTexture(texture);
    return true;
}

void Renderer::Flush() {
    if (vertices_.empty()) return;
    SDL_RenderGeometry(sdl_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    ++stats_.batches;
    vertices_.clear();
    indices_.clear();
}

}  // namespace vt
