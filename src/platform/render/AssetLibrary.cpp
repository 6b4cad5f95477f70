/*
 * Turns picture names into SDL textures and surfaces at the sizes a caller asks for. A name is
 * resolved once, to an SVG or PNG under the asset folder or to an emoji sequence, and the outcome
 * is remembered, failure included. Drawing calls then build a key from that entry, look in the
 * texture cache, and on a miss rasterise, tint and upload the picture; whatever cannot be drawn
 * becomes a per-renderer placeholder. Cache keys hold raw pointers to resolved names and
 * renderers, so a renderer has to be released here before it is destroyed.
 */
#include "platform/render/AssetLibrary.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "platform/files/TextFile.h"
#include "platform/log/Log.h"
#include "platform/render/LruCache.h"
#include "platform/render/OpacityTiles.h"
#include "platform/render/PictureCache.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SoftwareBlend.h"
#include "platform/render/SurfaceOps.h"
#include "platform/render/Utf8.h"

namespace vt {
namespace {

constexpr int kEmojiStrike = 109;  // the colour font's only bitmap size
// Upper bound for either side of a raster; at four bytes a pixel, a full 4096 x 4096 picture costs
// 64 MiB of the texture budget.
constexpr int kMaxRaster = 4096;
constexpr float kPlaceholderSize = 64;

enum class Kind { Missing, Svg, Png, Emoji };

// What one name resolved to. Its address is part of the texture keys, so entries must stay in
// place once they are in the map.
struct NameInfo {
    Kind kind = Kind::Missing;
    std::string bytes;  // file contents (SVG and PNG)
    std::string utf8;   // emoji sequence
    std::vector<char32_t> codePoints;
    // Keeps 64 x 64 for a missing name, so size queries and divisions by it never meet zero there.
    Vec2 natural{kPlaceholderSize, kPlaceholderSize};
    bool warned = false;
    std::optional<std::uint64_t> cacheKey;  // SVG: its key in the disk cache, once asked
};

// Together with std::equal_to<> this lets the map be searched by string_view without building a
// std::string for every lookup.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Identifies one upload. Bucketed keys have a bucket of at least 8 and no exact size; exact keys
// have bucket 0, so the two kinds cannot collide.
struct TextureKey {
    SDL_Renderer* renderer;
    const NameInfo* name;
    int bucket;                        // 0 for an exact size
    int w = 0, h = 0;                  // the exact size
    std::uint32_t tint = 0xFFFFFFFFu;  // baked in, RGBA
    friend bool operator==(const TextureKey&, const TextureKey&) = default;
};
struct TextureKeyHash {
    std::size_t operator()(const TextureKey& k) const {
        std::size_t h = std::hash<const void*>{}(k.renderer);
        h = h * 31 + std::hash<const void*>{}(k.name);
        h = h * 31 + std::hash<int>{}(k.bucket);
        // Exact sides are at most 4096, below the factor 8192, so different sizes give different
        // numbers and the largest, 33558528, still fits an int.
        h = h * 31 + std::hash<int>{}(k.w * 8192 + k.h);
        return h * 31 + std::hash<std::uint32_t>{}(k.tint);
    }
};

struct CachedTexture {
    render::TexturePtr texture;
    int width = 0, height = 0;
    // Filled only for exact-size textures whose surface has a suitable pixel format; null
    // otherwise.
    std::unique_ptr<render::OpacityTiles> tiles;
};

// Clamps the caller's own width and height to 1..4096 as well as building the key, so a size of 0
// shares the entry of size 1. The tint is packed red first: 255, 128, 0, 255 becomes 0xFF8000FF,
// the order Texture unpacks.
TextureKey ExactKey(SDL_Renderer* renderer, const NameInfo& info, int& width, int& height, SDL_Color tint) {
    width = std::clamp(width, 1, kMaxRaster);
    height = std::clamp(height, 1, kMaxRaster);
    std::uint32_t packed =
        (std::uint32_t{tint.r} << 24) | (std::uint32_t{tint.g} << 16) | (std::uint32_t{tint.b} << 8) | tint.a;
    return {renderer, &info, 0, width, height, packed};
}

// Leaves the output untouched on failure, so a later attempt with another file starts from the
// same state.
bool ReadFile(const std::filesystem::path& file, std::string& out) {
    std::optional<std::string> text = ReadWholeFile(file);
    if (text) out = std::move(*text);
    return text.has_value();
}

// Renders the document at the given size; 0 x 0 asks for its own size. The stream reads the
// string's memory without copying it, and the SVG loader leaves the stream open, hence the
// explicit close.
render::SurfacePtr LoadSvg(const std::string& bytes, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    render::SurfacePtr s(IMG_LoadSizedSVG_RW(rw, w, h));
    SDL_RWclose(rw);
    return s;
}

// Keeps file names relative to the pictures folder. Any two adjacent dots are refused, so even
// "a..b" resolves as missing.
bool SafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    return name.find("..") == std::string_view::npos;
}

// SDL_image keeps its nanosvg parser to itself and tells a document's size only by rasterising it
// whole at that size (rounded up to whole pixels); asking it would rasterise every picture once more
// at first use, making start-up a third slower. So the root tag's width and height are read here the
// rasteriser's way (a test holds the two readings to agree), and the rasteriser is asked only when
// the tag has no plain size.
// A length attribute of the root <svg> tag in px (nanosvg's reading: 96 dpi).
bool SvgLength(std::string_view tag, std::string_view attr, float& out) {
    for (std::size_t pos = 0; (pos = tag.find(attr, pos)) != std::string_view::npos; pos += attr.size()) {
        // The attribute has to follow white space, so the "width" inside "stroke-width" is passed
        // over and the search goes on.
        if (pos == 0 || !std::isspace(static_cast<unsigned char>(tag[pos - 1]))) continue;
        std::size_t i = pos + attr.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        char quote = tag[i++];
        std::size_t end = tag.find(quote, i);
        if (end == std::string_view::npos) return false;
        // strtof needs a terminated string, which a view into the tag does not give. It also
        // leaves unitStart at the suffix: "72pt" yields 72 and "pt", hence 96 px.
        std::string value(tag.substr(i, end - i));
        char* unitStart = nullptr;
        float v = std::strtof(value.c_str(), &unitStart);
        std::string_view unit(unitStart);
        if (unit.empty() || unit == "px")
            out = v;
        else if (unit == "pt")
            out = v * 96.f / 72.f;
        else if (unit == "pc")
            out = v * 16.f;
        else if (unit == "mm")
            out = v * 96.f / 25.4f;
        else if (unit == "cm")
            out = v * 96.f / 2.54f;
        else if (unit == "in")
            out = v * 96.f;
        else
            return false;  // percentages and font units: leave it to the rasteriser
        // Zero, negative and empty values count as no plain size, which sends the caller to the
        // rasteriser.
        return out > 0;
    }
    return false;
}

// Writes the output only when both lengths were read, so a failed reading keeps the default
// natural size.
bool SvgNaturalSize(std::string_view svg, Vec2& out) {
    std::size_t start = svg.find("<svg");
    if (start == std::string_view::npos) return false;
    std::size_t end = svg.find('>', start);
    std::string_view tag =
        svg.substr(start, end == std::string_view::npos ? svg.size() - start : end - start);
    float w = 0, h = 0;
    if (SvgLength(tag, "width", w) && SvgLength(tag, "height", h)) {
        out = {w, h};
        return true;
    }
    return false;
}

}  // namespace

// Holds the state behind the public class. Resolve supplies the entry, Rasterize makes pixels from
// it, and Texture ties both to the cache.
struct AssetLibrary::Impl {
    Impl(std::filesystem::path dir, std::size_t budget)
        : assetDir(std::move(dir)), textures(budget, 1u << 16) {}

    RenderSystem system;  // first: outlives the font below
    std::filesystem::path assetDir;
    // Entries are never erased, and an unordered_map does not move its elements on rehashing, so
    // pointers to them in texture keys stay valid.
    std::unordered_map<std::string, NameInfo, StringHash, std::equal_to<>> names;
    render::LruCache<TextureKey, CachedTexture, TextureKeyHash, std::equal_to<>> textures;
    std::unordered_map<SDL_Renderer*, render::TexturePtr> placeholders;
    render::FontPtr emojiFont;
    bool emojiFontTried = false;
    render::PictureCache disk;

    // Opens the font on first need and only once; a failure is remembered too, so it is logged a
    // single time and later calls return null. The font stays owned here.
    TTF_Font* EmojiFont() {
        if (!emojiFontTried) {
            emojiFontTried = true;
            if (system.Ok()) emojiFont.reset(TTF_OpenFont(kEmojiFont, kEmojiStrike));
            if (!emojiFont) log::Error(std::string("emoji font unavailable: ") + TTF_GetError());
        }
        return emojiFont.get();
    }

    // Missing results are stored as well, so a picture file added after the first request for its
    // name is not noticed.
    NameInfo& Resolve(std::string_view name) {
        if (auto it = names.find(name); it != names.end()) return it->second;
        NameInfo info;
        if (name.starts_with("emoji:"))
            ResolveEmoji(name.substr(6), info);
        else if (SafeName(name))
            ResolveFile(name, info);
        return names.emplace(std::string(name), std::move(info)).first->second;
    }

    void ResolveFile(std::string_view name, NameInfo& info) {
        std::filesystem::path base = assetDir / "pictures" / std::filesystem::path(std::string(name));
        std::filesystem::path svg = base, png = base;
        // Appending, rather than replacing an extension, keeps dots in names: "icon.small" looks
        // for "icon.small.svg".
        svg += ".svg";
        png += ".png";
        std::error_code ec;
        // SVG wins over PNG. The PNG is tried only when the SVG is absent or unreadable, not when
        // its contents fail to rasterise. The error_code overload reports file system errors as
        // false instead of throwing.
        if (std::filesystem::is_regular_file(svg, ec) && ReadFile(svg, info.bytes)) {
            info.kind = Kind::Svg;
            if (!SvgNaturalSize(info.bytes, info.natural)) {
                // No plain width/height: ask the rasteriser what it makes of the document.
                render::SurfacePtr s = LoadSvg(info.bytes, 0, 0);
                if (s)
                    info.natural = {static_cast<float>(s->w), static_cast<float>(s->h)};
                else
                    info.kind = Kind::Missing;
            }
        } else if (std::filesystem::is_regular_file(png, ec) && ReadFile(png, info.bytes)) {
            // Decoded here just to learn the size and that it decodes; the surface is dropped, and
            // Rasterize decodes the kept bytes again when pixels are needed.
            render::SurfacePtr s(
                IMG_Load_RW(SDL_RWFromConstMem(info.bytes.data(), static_cast<int>(info.bytes.size())), 1));
            if (s) {
                info.kind = Kind::Png;
                info.natural = {static_cast<float>(s->w), static_cast<float>(s->h)};
            }
        }
    }

    // Parses hexadecimal code points joined by dashes: "1f468-200d-1f469" gives three. Every early
    // return leaves the kind as Missing, even if some code points were already collected.
    void ResolveEmoji(std::string_view hex, NameInfo& info) {
        while (!hex.empty()) {
            std::size_t dash = hex.find('-');
            std::string_view part = hex.substr(0, dash);
            unsigned value = 0;
            // The whole part must be consumed, so "1fzz" and the empty part in "1f600--1f601"
            // fail. A single trailing dash passes, because the remainder is then empty and the
            // loop ends.
            auto [ptr, err] = std::from_chars(part.data(), part.data() + part.size(), value, 16);
            if (err != std::errc{} || ptr != part.data() + part.size() || value == 0 || value > 0x10FFFF)
                return;
            info.codePoints.push_back(static_cast<char32_t>(value));
            hex = dash == std::string_view::npos ? std::string_view{} : hex.substr(dash + 1);
        }
        TTF_Font* font = EmojiFont();
        if (info.codePoints.empty() || !font) return;
        // Each code point needs a glyph in the font, except cluster extenders, which are exempt
        // from this check.
        for (char32_t cp : info.codePoints)
            if (!render::IsClusterExtender(cp) && !TTF_GlyphIsProvided32(font, cp)) return;
        for (char32_t cp : info.codePoints) render::AppendUtf8(info.utf8, cp);
        // The size the glyph renders at, measured without rendering it: it is rendered when drawn.
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, info.utf8.c_str(), &w, &h) != 0 || w <= 0 || h <= 0) return;
        info.kind = Kind::Emoji;
        info.natural = {static_cast<float>(w), static_cast<float>(h)};
    }

    // Gives the glyph at the font's one size, whatever size is wanted; Rasterize shrinks it
    // afterwards. Sequences go through the string call because their code points have to be laid
    // out together.
    render::SurfacePtr RenderEmoji(const NameInfo& info) {
        TTF_Font* font = EmojiFont();
        if (!font) return nullptr;
        SDL_Color white{255, 255, 255, 255};
        if (info.codePoints.size() == 1)
            return render::SurfacePtr(TTF_RenderGlyph32_Blended(font, info.codePoints[0], white));
        return render::SurfacePtr(TTF_RenderUTF8_Blended(font, info.utf8.c_str(), white));
    }

    // An SVG is rendered at w x h, but a PNG or emoji no larger than the request comes back at its
    // own size, so callers must read the surface's dimensions. Null means failure.
    render::SurfacePtr Rasterize(NameInfo& info, int w, int h) {
        switch (info.kind) {
            case Kind::Svg: {
                if (!disk.Enabled()) return LoadSvg(info.bytes, w, h);
                // The key depends on the bytes alone, so it is computed once per name and reused
                // for every size.
                if (!info.cacheKey) info.cacheKey = render::PictureCache::KeyOf(info.bytes);
                if (render::SurfacePtr kept = disk.Load(*info.cacheKey, w, h)) return kept;
                render::SurfacePtr s = LoadSvg(info.bytes, w, h);
                // Only successful renders are stored, so a failed one is attempted again next
                // time.
                if (s) disk.Store(*info.cacheKey, w, h, *s);
                return s;
            }
            case Kind::Png: {
                render::SurfacePtr s(IMG_Load_RW(
                    SDL_RWFromConstMem(info.bytes.data(), static_cast<int>(info.bytes.size())), 1));
                // Never enlarge a bitmap on the CPU: the renderer scales it up as well as we could.
                if (!s || (w >= s->w && h >= s->h)) return s;
                return render::Resample(s.get(), w, h);
            }
            case Kind::Emoji: {
                render::SurfacePtr s = RenderEmoji(info);
                // Returned unscaled only if neither side has to shrink; when one does, the result
                // is resampled to w x h, even if the other side grows.
                if (!s || (w >= s->w && h >= s->h)) return s;
                return render::Resample(s.get(), w, h);
            }
            case Kind::Missing:
                break;
        }
        return nullptr;
    }

    // Raster dimensions for a bucket: the longer side is the bucket, the aspect the picture's own.
    static void BucketDims(Vec2 natural, int bucket, int& w, int& h) {
        // A 200 x 100 picture in bucket 108 becomes 108 x 54. The shorter side is kept at 1 or
        // more, since a very thin picture would otherwise round to 0.
        if (natural.x >= natural.y) {
            w = bucket;
            h = std::max(1, static_cast<int>(std::lround(bucket * natural.y / natural.x)));
        } else {
            h = bucket;
            w = std::max(1, static_cast<int>(std::lround(bucket * natural.x / natural.y)));
        }
    }

    // The cached texture for a key, rasterised at w x h on a miss (stretched to exactly that size when
    // `exact`, where a bitmap would otherwise keep its own).
    PictureTexture Texture(SDL_Renderer* renderer, std::string_view name, NameInfo& info,
                           const TextureKey& key, int w, int h, bool exact = false) {
        // The result borrows the texture and tiles from the cache entry, so they last only as long
        // as that entry does.
        if (CachedTexture* hit = textures.Find(key))
            return {hit->texture.get(), hit->width, hit->height, false, hit->tiles.get()};
        render::SurfacePtr surface = Rasterize(info, w, h);
        if (surface && exact && (surface->w != w || surface->h != h))
            surface = render::Resample(surface.get(), w, h);
        // Opaque white stands for no tint and skips the conversion. Should the conversion fail,
        // the surface becomes null and the placeholder path below takes over.
        if (surface && key.tint != 0xFFFFFFFFu) {
            surface = render::ToArgb(surface.get());
            if (surface)
                render::Tint(surface.get(), static_cast<Uint8>(key.tint >> 24),
                             static_cast<Uint8>(key.tint >> 16), static_cast<Uint8>(key.tint >> 8),
                             static_cast<Uint8>(key.tint));
        }
        CachedTexture entry;
        if (surface) entry.texture.reset(render::CreateReadableTexture(renderer, surface.get()));
        // Nothing is cached on failure, so each later call tries again, while the warning appears
        // once per name.
        if (!entry.texture) {
            WarnOnce(name, info, std::string("could not be drawn (") + SDL_GetError() + ")");
            return Placeholder(renderer);
        }
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
        entry.width = surface->w;
        entry.height = surface->h;
        std::size_t bytes =
            static_cast<std::size_t>(entry.width) * static_cast<std::size_t>(entry.height) * 4;
        // The tiles are built from the surface while it still exists, and only for 32-bit pixels
        // with alpha in the top byte.
        if (exact && surface->format->BytesPerPixel == 4 && surface->format->Amask == 0xFF000000u)
            entry.tiles = std::make_unique<render::OpacityTiles>(*surface);
        // The entry has been moved from after this call, so the result is read from the stored
        // copy.
        CachedTexture& stored = textures.Insert(key, std::move(entry), bytes);
        return {stored.texture.get(), stored.width, stored.height, false, stored.tiles.get()};
    }

    // Makes one placeholder per renderer on first use. If that fails, the result has a null
    // texture and size 0 x 0, and the next call tries again.
    PictureTexture Placeholder(SDL_Renderer* renderer) {
        auto& tex = placeholders[renderer];
        if (!tex) {
            render::SurfacePtr s = render::MakePlaceholder();
            if (s) tex.reset(SDL_CreateTextureFromSurface(renderer, s.get()));
            if (tex) SDL_SetTextureScaleMode(tex.get(), SDL_ScaleModeNearest);
        }
        int w = 0, h = 0;
        if (tex) SDL_QueryTexture(tex.get(), nullptr, nullptr, &w, &h);
        return {tex.get(), w, h, true};
    }

    void WarnOnce(std::string_view name, NameInfo& info, std::string_view why) {
        if (info.warned) return;
        info.warned = true;
        log::Warn("picture '" + std::string(name) + "' " + std::string(why) + "; drawing a placeholder");
    }
};

AssetLibrary::AssetLibrary(std::filesystem::path assetDir, std::size_t budgetBytes)
    : impl_(std::make_unique<Impl>(std::move(assetDir), budgetBytes)) {}

// Textures are given back to SDL here, so any renderer not released earlier must still be alive.
AssetLibrary::~AssetLibrary() {
    impl_->textures.Clear();
    impl_->placeholders.clear();
}

const std::filesystem::path& AssetLibrary::AssetDir() const {
    return impl_->assetDir;
}

// Affects later SVG rasterising only; textures already cached stay as they are, and PNG and emoji
// pictures do not use the disk cache.
void AssetLibrary::UseDiskCache(const std::filesystem::path& folder) {
    impl_->disk = render::PictureCache(folder);
}

// The first query for a name reads its file. An SVG with a plain size counts as existing before it
// has ever been rasterised, so it may still end as a placeholder.
bool AssetLibrary::Exists(std::string_view name) {
    return impl_->Resolve(name).kind != Kind::Missing;
}

Vec2 AssetLibrary::NaturalSize(std::string_view name) {
    return impl_->Resolve(name).natural;
}

// Rounds up to a coarse size so that nearby sizes share a texture: multiples of 8 up to 64, then
// four steps per doubling, made even. 20 gives 24; 100 gives step 3, 64 * 2^0.75 = 107.6, so 108.
int AssetLibrary::BucketSize(float pixels) {
    // Written as a negation so that NaN also takes this branch.
    if (!(pixels > 0)) return 8;
    // The small subtraction keeps rounding noise from pushing an exact step, such as 64, into the
    // next one.
    if (pixels <= 64) return std::max(8, static_cast<int>(std::ceil(pixels / 8.f - 1e-4f)) * 8);
    float steps = std::ceil(4.f * std::log2(pixels / 64.f) - 1e-4f);
    int size = static_cast<int>(std::ceil(64.f * std::exp2(steps / 4.f) - 1e-3f));
    size += size & 1;
    return std::min(size, kMaxRaster);
}

PictureTexture AssetLibrary::Get(SDL_Renderer* renderer, std::string_view name, Vec2 pixelSize) {
    Impl& m = *impl_;
    NameInfo& info = m.Resolve(name);
    if (info.kind == Kind::Missing) {
        m.WarnOnce(name, info, "not found");
        return m.Placeholder(renderer);
    }
    // The larger ratio makes the raster cover both sides, and fabs accepts negative sizes. A 200 x
    // 100 picture drawn at 90 x 50 has ratios 0.45 and 0.5, so its longer side needs 100 and it
    // gets bucket 108.
    float scale = std::max(std::fabs(pixelSize.x) / info.natural.x, std::fabs(pixelSize.y) / info.natural.y);
    int bucket = BucketSize(scale * std::max(info.natural.x, info.natural.y));
    int w = 0, h = 0;
    Impl::BucketDims(info.natural, bucket, w, h);
    return m.Texture(renderer, name, info, {renderer, &info, bucket}, w, h);
}

PictureTexture AssetLibrary::GetExact(SDL_Renderer* renderer, std::string_view name, int width, int height,
                                      SDL_Color tint) {
    Impl& m = *impl_;
    NameInfo& info = m.Resolve(name);
    if (info.kind == Kind::Missing) {
        m.WarnOnce(name, info, "not found");
        return m.Placeholder(renderer);
    }
    return m.Texture(renderer, name, info, ExactKey(renderer, info, width, height, tint), width, height,
                     true);
}

// Tells whether the texture is already cached, without rasterising it; the name itself may still
// be resolved from disk.
bool AssetLibrary::HasExact(SDL_Renderer* renderer, std::string_view name, int width, int height,
                            SDL_Color tint) {
    Impl& m = *impl_;
    NameInfo& info = m.Resolve(name);
    return info.kind != Kind::Missing &&
           m.textures.Find(ExactKey(renderer, info, width, height, tint)) != nullptr;
}

// Needs no renderer and bypasses the texture cache. The caller owns the surface; a missing name
// gives null with no warning or placeholder, and a 40 x 20 PNG asked for at 100 stays 40 x 20.
render::SurfacePtr AssetLibrary::LoadSurface(std::string_view name, int maxSide) {
    NameInfo& info = impl_->Resolve(name);
    if (info.kind == Kind::Missing) return nullptr;
    int w = 0, h = 0;
    Impl::BucketDims(info.natural, std::clamp(maxSide, 1, kMaxRaster), w, h);
    return impl_->Rasterize(info, w, h);
}

void AssetLibrary::NewFrame() {
    impl_->textures.NewFrame();
}

// Call this before destroying the renderer: its textures belong to it, and a later renderer at the
// same address would match the stale keys.
void AssetLibrary::ReleaseRenderer(SDL_Renderer* renderer) {
    impl_->textures.EraseIf(
        [renderer](const TextureKey& k, const CachedTexture&) { return k.renderer == renderer; });
    impl_->placeholders.erase(renderer);
}

// Placeholders are kept outside this cache and are not counted.
std::size_t AssetLibrary::CachedBytes() const {
    return impl_->textures.Cost();
}

}  // namespace vt
