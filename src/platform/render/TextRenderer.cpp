/*
 * Renders styled text into a white mask for ordinary glyphs and a separate colour surface for
 * emoji, and caches the textures made from them. On a cache miss Get calls Draw, which fits the
 * size through LayOutFitted and LayOutAt; the layouter calls back into Impl for faces and widths,
 * and Draw then composites the runs. LayOutAt sets px, bold and layout, which font lookup, metrics
 * and drawing read afterwards, so the last layout made must be the one to be drawn. Measure
 * follows the same path but stops before drawing.
 */
#include "platform/render/TextRenderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "platform/log/Log.h"
#include "platform/render/LruCache.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SurfaceOps.h"
#include "platform/render/TextLayout.h"

namespace vt {
namespace {

using render::FontPtr;
using render::SurfacePtr;

// The values index probes, number the bits of faceMask and form part of the font cache key, so
// kFaceCount has to stay last.
enum Face { kRegular, kBold, kCjk, kCjkBold, kEmoji, kFaceCount };

constexpr int kEmojiStrike = 109;  // the colour font's only bitmap size
constexpr int kProbeSize = 16;     // coverage does not depend on size
constexpr int kMaxPixelSize = 1024;
// Serves as both budget and entry limit of the font cache; a font is inserted at cost 1, so both
// count fonts.
constexpr std::size_t kFontLimit = 64;

struct FaceMetrics {
    float ascent = 0, descent = 0, lineSkip = 0;
};

// A key that borrows its text, so that a lookup needs no string copy. The renderer is part of it
// because an SDL texture can be used only with the renderer that made it.
struct KeyView {
    SDL_Renderer* renderer;
    std::string_view text;
    int px, wrap, fitW, fitH, minPx;
    bool bold;
    TextAlign align;
    friend bool operator==(const KeyView&, const KeyView&) = default;
};

// The owning form kept in the cache. Its View borrows the string and is valid only as long as the
// key is. A field added here must be added to KeyView, View and KeyHash too.
struct TextKey {
    SDL_Renderer* renderer;
    std::string text;
    int px, wrap, fitW, fitH, minPx;
    bool bold;
    TextAlign align;
    KeyView View() const { return {renderer, text, px, wrap, fitW, fitH, minPx, bold, align}; }
};

KeyView ViewOf(const KeyView& k) {
    return k;
}
KeyView ViewOf(const TextKey& k) {
    return k.View();
}

// Hashes both key forms through KeyView, so equal keys get equal hashes whichever form they have.
// The is_transparent marks here and in KeyEqual allow lookup by a KeyView without building a
// TextKey.
struct KeyHash {
    using is_transparent = void;
    template <class K>
    std::size_t operator()(const K& key) const {
        KeyView k = ViewOf(key);
        std::size_t h = std::hash<std::string_view>{}(k.text);
        for (std::size_t v : {std::hash<const void*>{}(k.renderer), std::size_t(k.px), std::size_t(k.wrap),
                              std::size_t(k.fitW), std::size_t(k.fitH), std::size_t(k.minPx),
                              std::size_t(k.bold), std::size_t(k.align)})
            h = h * 1000003u ^ v;
        return h;
    }
};
struct KeyEqual {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        return ViewOf(a) == ViewOf(b);
    }
};

// colour stays null when no emoji was drawn, and the size stays 0 when there is no mask.
struct CachedText {
    render::TexturePtr mask, colour;
    int width = 0, height = 0, pixelSize = 0;
};

}  // namespace

// Acts as the layouter's GlyphSource, answering for the current px and bold. Members are destroyed
// in reverse order, so system has to stay declared ahead of the caches and probes that hold fonts.
struct TextRenderer::Impl final : render::GlyphSource {
    // Opens one probe per face, kept for the object's lifetime to answer coverage questions. A
    // font that fails to open leaves a null probe, which the later code checks for.
    Impl(FontFiles f, std::size_t budget, std::size_t limit)
        : files(std::move(f)), cache(budget, limit), fonts(kFontLimit, kFontLimit) {
        for (int face = 0; face < kFaceCount; ++face)
            probes[face] = Open(face, face == kEmoji ? kEmojiStrike : kProbeSize);
        if (!probes[kRegular]) log::Error("text font unavailable: " + files.regular);
        if (!probes[kCjk]) log::Warn("CJK font unavailable: " + files.cjk);
        if (!probes[kEmoji]) log::Warn("emoji font unavailable: " + files.emoji);
    }

    RenderSystem system;  // first: outlives every font
    FontFiles files;
    render::LruCache<TextKey, CachedText, KeyHash, KeyEqual> cache;
    render::LruCache<int, FontPtr, std::hash<int>, std::equal_to<>> fonts;
    std::array<FontPtr, kFaceCount> probes;
    // The face chosen for each code point, kept apart by weight because the same character maps to
    // a different face in bold.
    std::unordered_map<char32_t, int> plainFace, boldFace;
    render::TextLayouter layouter;
    render::TextLayout layout;
    std::string scratch;  // null-terminated copy of a run
    int px = 32;
    bool bold = false;

    // Returns null when SDL_ttf is not ready or the file cannot be opened. Both CJK faces come
    // from the same file.
    FontPtr Open(int face, int size) {
        if (!system.Ok()) return nullptr;
        const std::string& file = face == kRegular ? files.regular
                                  : face == kBold  ? files.bold
                                  : face == kEmoji ? files.emoji
                                                   : files.cjk;
        FontPtr font(TTF_OpenFont(file.c_str(), size));
        if (!font) return nullptr;
        // WenQuanYi has no bold face: SDL_ttf emboldens it.
        if (face == kCjkBold) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
        return font;
    }

    // Returns a borrowed pointer; the cache or the probe owns the font. Emoji always use the
    // probe, since they are rendered at the strike size and scaled afterwards.
    TTF_Font* Font(int face) {
        if (face == kEmoji) return probes[kEmoji].get();
        // Unique because px never exceeds kMaxPixelSize: face 2 at 32 pixels gives 2 * 1025 + 32 =
        // 2082.
        int key = face * (kMaxPixelSize + 1) + px;
        if (FontPtr* hit = fonts.Find(key)) return hit->get();
        FontPtr font = Open(face, px);
        TTF_Font* raw = font.get();
        // A font that failed to open is stored as null as well, so the file is not tried again
        // while the entry lasts. raw was taken beforehand because the move empties font.
        fonts.Insert(key, std::move(font), 1);
        return raw;
    }

    // At 32 pixels this is 32 / 109, about 0.29.
    float EmojiScale() const { return static_cast<float>(px) / kEmojiStrike; }

    int FaceFor(char32_t cp, char32_t next) override {
        auto provided = [&](int face) {
            return probes[face] && TTF_GlyphIsProvided32(probes[face].get(), cp);
        };
        // Has to come before the memo, which is keyed by cp alone and cannot tell whether a
        // selector follows.
        if (next == 0xFE0F && provided(kEmoji)) return kEmoji;
        auto& memo = bold ? boldFace : plainFace;
        if (auto it = memo.find(cp); it != memo.end()) return it->second;
        // The text face remains the answer when no font provides the character. The CJK test below
        // asks the plain probe even for bold, as both faces share one file.
        int latin = bold ? kBold : kRegular, cjk = bold ? kCjkBold : kCjk;
        int face = latin;
        // Pictographs take the colour font even where the text font has a monochrome drawing.
        if (cp >= 0x1F000 && provided(kEmoji))
            face = kEmoji;
        else if (provided(latin) || cp < 0x20)
            face = latin;
        else if (provided(kCjk))
            face = cjk;
        else if (provided(kEmoji))
            face = kEmoji;
        memo.emplace(cp, face);
        return face;
    }

    // Measures at the current px. SDL_ttf wants a null-terminated string, hence the copy into
    // scratch. A missing font or a failed measurement counts as width 0.
    float Width(int face, std::string_view utf8) override {
        TTF_Font* font = Font(face);
        if (!font) return 0;
        scratch.assign(utf8);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, scratch.c_str(), &w, &h) != 0) return 0;
        return face == kEmoji ? static_cast<float>(w) * EmojiScale() : static_cast<float>(w);
    }

    FaceMetrics Metrics(int face) {
        FaceMetrics m;
        TTF_Font* font = Font(face);
        if (!font) return m;
        float k = face == kEmoji ? EmojiScale() : 1.f;
        m.ascent = static_cast<float>(TTF_FontAscent(font)) * k;
        // SDL_ttf reports the descent as a negative number; it is kept positive here so that it
        // can be added to the ascent.
        m.descent = static_cast<float>(-TTF_FontDescent(font)) * k;
        m.lineSkip = static_cast<float>(TTF_FontLineSkip(font)) * k;
        return m;
    }

    // Uniform line metrics over the faces in use, so mixed scripts neither clip nor jitter.
    void LineMetrics(float& ascent, float& descent, float& advance) {
        FaceMetrics base = Metrics(bold ? kBold : kRegular);
        ascent = base.ascent;
        descent = base.descent;
        for (int f = 0; f < kFaceCount; ++f) {
            if (!(layout.faceMask & (1u << f))) continue;
            FaceMetrics m = Metrics(f);
            ascent = std::max(ascent, m.ascent);
            descent = std::max(descent, m.descent);
        }
        // Widened when a fallback face is taller than the text font, so lines do not overlap: with
        // a skip of 38, ascent 30 and descent 10 the advance is 40.
        advance = std::max(base.lineSkip, ascent + descent);
    }

    // Sets the size and weight first, because the layouter's callbacks depend on them. The last
    // line adds only its ascent and descent: three lines with advance 40, ascent 30 and descent 10
    // are 2 * 40 + 40 = 120 high. Text without any width reports 0 x 0.
    Vec2 LayOutAt(std::string_view text, int size, const TextStyle& style) {
        px = size;
        bold = style.bold;
        layouter.LayOut(text, static_cast<float>(style.wrapWidth), *this, layout);
        if (layout.width <= 0) return {0, 0};
        float ascent, descent, advance;
        LineMetrics(ascent, descent, advance);
        float height = static_cast<float>(layout.lines.size() - 1) * advance + ascent + descent;
        return {std::ceil(layout.width), std::ceil(height)};
    }

    // Lays out at the style's size, or the largest smaller one that fits its box. Leaves `layout` set.
    Vec2 LayOutFitted(std::string_view text, const TextStyle& style, int& used) {
        int full = std::clamp(style.pixelSize, 1, kMaxPixelSize);
        used = full;
        Vec2 size = LayOutAt(text, full, style);
        // Fitting needs both box sides; with either at 0 the full size is used even if the text is
        // large.
        bool fitting = style.fitWidth > 0 && style.fitHeight > 0;
        auto fits = [&](Vec2 s) { return s.x <= style.fitWidth + 0.5f && s.y <= style.fitHeight + 0.5f; };
        if (!fitting || fits(size)) return size;
        // The lower bound is the largest of 1, the scaled minimum and the style's own minimum, the
        // last capped at full. If it equals full, the search is skipped. best starts there, so a
        // text that fits at no size is drawn at the smallest one and overflows.
        int lo = std::max(
                {1, static_cast<int>(std::ceil(full * kMinFitScale)), std::min(style.minPixelSize, full)}),
            hi = full - 1, best = lo;
        // Binary search for the largest fitting size. Between 20 and 39 it tries 29; if that fits
        // it goes on with 30 to 39, otherwise with 20 to 28.
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            if (fits(LayOutAt(text, mid, style))) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        used = best;
        // The last size tried need not be the best one, so the text is laid out again to leave px
        // and layout matching the result.
        return LayOutAt(text, best, style);
    }

    // Returns without surfaces when nothing has any extent or the mask cannot be made; pixelSize
    // is filled in either way. A run whose font or rendering fails is left out and the others are
    // still drawn.
    TextSurfaces Draw(std::string_view text, const TextStyle& style) {
        TextSurfaces out;
        fonts.NewFrame();
        Vec2 size = LayOutFitted(text, style, out.pixelSize);
        if (size.x <= 0 || size.y <= 0) return out;
        float ascent, descent, advance;
        LineMetrics(ascent, descent, advance);
        int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
        out.mask = render::NewSurface(w, h);
        if (!out.mask) return out;
        // The share of the spare width that goes to the left of a line: a centred line of 60 in a
        // width of 100 starts at 20.
        float alignK = style.align == TextAlign::Left ? 0.f : style.align == TextAlign::Center ? 0.5f : 1.f;
        // The cache key holds no text colour. White glyphs let one mask serve whatever colour it
        // is multiplied by.
        SDL_Color white{255, 255, 255, 255};
        for (std::size_t li = 0; li < layout.lines.size(); ++li) {
            const render::LaidLine& line = layout.lines[li];
            // Rounded from the exact position for each line, so errors do not add up: ascent 30
            // and advance 37.4 put line index 5 at 217, where a rounded advance would give 215.
            int baseline = static_cast<int>(std::lround(ascent + static_cast<float>(li) * advance));
            float x0 = alignK * (static_cast<float>(w) - line.width);
            for (std::uint32_t r = line.firstRun; r < line.firstRun + line.runCount; ++r) {
                const render::LaidRun& run = layout.runs[r];
                TTF_Font* font = Font(run.face);
                if (!font) continue;
                scratch.assign(text.substr(run.begin, run.end - run.begin));
                SurfacePtr glyphs(TTF_RenderUTF8_Blended(font, scratch.c_str(), white));
                if (!glyphs) continue;
                int x = static_cast<int>(std::lround(x0 + run.x));
                if (run.face == kEmoji) {
                    float k = EmojiScale();
                    SurfacePtr scaled =
                        render::Resample(glyphs.get(), static_cast<int>(std::lround(glyphs->w * k)),
                                         static_cast<int>(std::lround(glyphs->h * k)));
                    if (!scaled) continue;
                    // Made only when the first emoji is drawn, and in the mask's size, so that the
                    // two can be laid over each other.
                    if (!out.colour) out.colour = render::NewSurface(w, h);
                    // The ascent belongs to the unscaled strike and must shrink with the picture
                    // for the emoji to sit on the baseline.
                    int top = baseline - static_cast<int>(std::lround(TTF_FontAscent(font) * k));
                    if (out.colour) render::ComposeOver(scaled.get(), out.colour.get(), x, top);
                } else {
                    // ComposeOver reads ARGB8888 only, so any other format is converted first, and
                    // a matching surface is passed on without a copy.
                    SurfacePtr argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                                          ? std::move(glyphs)
                                          : render::ToArgb(glyphs.get());
                    if (argb)
                        render::ComposeOver(argb.get(), out.mask.get(), x, baseline - TTF_FontAscent(font));
                }
            }
        }
        return out;
    }
};

TextRenderer::TextRenderer(FontFiles fonts, std::size_t budgetBytes, std::size_t entryLimit)
    : impl_(std::make_unique<Impl>(std::move(fonts), budgetBytes, entryLimit)) {}

// Lets go of cached textures and fonts while the rest of Impl, including the font system, still
// exists.
TextRenderer::~TextRenderer() {
    impl_->cache.Clear();
    impl_->fonts.Clear();
}

// The returned texture pointers belong to the cache and are good only while the entry stays there,
// so callers must neither free nor keep them.
TextTexture TextRenderer::Get(SDL_Renderer* renderer, std::string_view text, const TextStyle& style) {
    Impl& m = *impl_;
    KeyView key{renderer,           text,           style.pixelSize,
                style.wrapWidth,    style.fitWidth, style.fitHeight,
                style.minPixelSize, style.bold,     style.align};
    if (CachedText* hit = m.cache.Find(key))
        return {hit->mask.get(), hit->colour.get(), hit->width, hit->height, hit->pixelSize};

    TextSurfaces surfaces = m.Draw(text, style);
    CachedText entry;
    entry.pixelSize = surfaces.pixelSize;
    // A missing surface or a failed texture creation both come out as a null texture.
    auto upload = [renderer](SDL_Surface* s) {
        render::TexturePtr t;
        if (s) t.reset(SDL_CreateTextureFromSurface(renderer, s));
        if (t) {
            SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
        }
        return t;
    };
    entry.mask = upload(surfaces.mask.get());
    entry.colour = upload(surfaces.colour.get());
    // Without a mask the size stays 0, yet the entry is stored all the same, so the same text is
    // not rendered again on the next call.
    if (entry.mask) {
        entry.width = surfaces.mask->w;
        entry.height = surfaces.mask->h;
    }
    // Four bytes per pixel, doubled when there is a colour texture: 200 x 50 costs 40000, or 80000
    // with emoji.
    std::size_t bytes = static_cast<std::size_t>(entry.width) * static_cast<std::size_t>(entry.height) * 4 *
                        (entry.colour ? 2 : 1);
    // Copies the text, since the view in key points into the caller's string, which may be gone by
    // the next lookup.
    TextKey stored{renderer, std::string(text), key.px,   key.wrap, key.fitW,
                   key.fitH, key.minPx,         key.bold, key.align};
    // The text length and the constant give even an entry without textures a cost.
    CachedText& e = m.cache.Insert(std::move(stored), std::move(entry), bytes + text.size() + 64);
    return {e.mask.get(), e.colour.get(), e.width, e.height, e.pixelSize};
}

// Bypasses the texture cache: the text is drawn anew each time and the caller owns the surfaces.
TextSurfaces TextRenderer::RenderSurfaces(std::string_view text, const TextStyle& style) {
    return impl_->Draw(text, style);
}

// Gives the size in output pixels that Draw would use for the same text and style, as both go
// through LayOutFitted. pixelSize may be null.
Vec2 TextRenderer::Measure(std::string_view text, const TextStyle& style, int* pixelSize) {
    impl_->fonts.NewFrame();
    int used = 0;
    Vec2 size = impl_->LayOutFitted(text, style, used);
    if (pixelSize) *pixelSize = used;
    return size;
}

// The font size follows the vertical scale alone: 18 at scale.y 1.5 gives 27 pixels. Box sides are
// at least 1, because a wrap width of 0 would turn wrapping off. boxW and boxH are reported even
// if the style itself neither wraps nor fits, which lets a caller add fitting later.
TextStyle StyleForText(const Text& text, float w, float h, Vec2 scale, int* boxW, int* boxH) {
    TextStyle style;
    style.pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * scale.y)));
    style.bold = text.bold;
    style.align = text.align;
    int bw = std::max(1, static_cast<int>(std::lround(std::fabs(w) * scale.x)));
    int bh = std::max(1, static_cast<int>(std::lround(std::fabs(h) * scale.y)));
    if (text.wrap) style.wrapWidth = bw;
    if (text.bestFit) {
        style.fitWidth = bw;
        style.fitHeight = bh;
    }
    if (boxW) *boxW = bw;
    if (boxH) *boxH = bh;
    return style;
}

// True if every character that needs a glyph has one in at least one face. Control characters,
// spaces and cluster extenders are passed over, so empty text counts as covered.
bool TextRenderer::Covers(std::string_view text) {
    std::vector<render::CodePoint> cps;
    render::DecodeUtf8(text, cps);
    for (const render::CodePoint& c : cps) {
        if (c.value < 0x20 || render::IsBreakSpace(c.value) || render::IsClusterExtender(c.value)) continue;
        bool drawn = false;
        for (const FontPtr& probe : impl_->probes)
            if (probe && TTF_GlyphIsProvided32(probe.get(), c.value)) drawn = true;
        if (!drawn) return false;
    }
    return true;
}

void TextRenderer::NewFrame() {
    impl_->cache.NewFrame();
}

// Has to be called before the renderer is destroyed, because SDL frees a renderer's textures along
// with it and the cache would be left holding dead pointers.
void TextRenderer::ReleaseRenderer(SDL_Renderer* renderer) {
    impl_->cache.EraseIf([renderer](const TextKey& k, const CachedText&) { return k.renderer == renderer; });
}

std::size_t TextRenderer::CachedBytes() const {
    return impl_->cache.Cost();
}
std::size_t TextRenderer::CachedCount() const {
    return impl_->cache.Size();
}

}  // namespace vt
