#include "platform/render/SoftwareBlend.h"

#include <emmintrin.h>

namespace vt::render {
namespace {

constexpr std::uint32_t kAlpha = 0xFF000000u;

bool IsArgbOrder(const SDL_PixelFormat& f) {
    return f.Rmask == 0x00FF0000u && f.Gmask == 0x0000FF00u && f.Bmask == 0x000000FFu;
}
bool IsAbgrOrder(const SDL_PixelFormat& f) {
    return f.Rmask == 0x000000FFu && f.Gmask == 0x0000FF00u && f.Bmask == 0x00FF0000u;
}

std::uint32_t SwapRedBlue(std::uint32_t p) {
    return (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
}

// One pixel, as SDL does it; the vector code below gives the same for four at once.
// Same: each channel is (s * m >> 8) + (d * (255 - a) >> 8), where m is a for colour and 255 for
// alpha; an opaque pixel is copied whole. Swapped: SDL works on the red-blue pair packed in one word,
// d + ((s - d) * a >> 8), which for every input equals (s * a + d * (256 - a)) >> 8 per channel;
// alpha as above; an opaque pixel is copied with alpha 255.
std::uint32_t BlendPixel(BlendKind kind, std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24;
    if (a == 0) return d;
    if (kind == BlendKind::Swapped) s = SwapRedBlue(s);
    if (a == 255) return kind == BlendKind::Swapped ? s | kAlpha : s;
    const std::uint32_t dA = d >> 24;
    std::uint32_t out =
        kind == BlendKind::Same ? ((a * 255) >> 8) + ((dA * (255 - a)) >> 8) : a + ((dA * (255 - a)) >> 8);
    out <<= 24;
    for (int shift = 0; shift < 24; shift += 8) {
        std::uint32_t sc = (s >> shift) & 0xFFu, dc = (d >> shift) & 0xFFu;
        std::uint32_t c = kind == BlendKind::Same ? ((sc * a) >> 8) + ((dc * (255 - a)) >> 8)
                                                  : (sc * a + dc * (256 - a)) >> 8;
        out |= c << shift;
    }
    return out;
}

// Two pixels unpacked to 16-bit lanes (B G R A, B G R A).
template <BlendKind kind>
[[gnu::always_inline]] inline __m128i BlendHalf(__m128i s, __m128i d) {
    // Each pixel's alpha in all four of its lanes.
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i k255 = _mm_set1_epi16(255);
    if constexpr (kind == BlendKind::Swapped) s = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xC6), 0xC6);
    const __m128i inverse = _mm_sub_epi16(k255, a);  // 255 - a
    if constexpr (kind == BlendKind::Same) {
        // Colour: (s * a >> 8) + (d * (255 - a) >> 8); alpha: (s * 255 >> 8) + (d * (255 - a) >> 8).
        __m128i sm = _mm_or_si128(_mm_andnot_si128(alphaLane, a), _mm_and_si128(alphaLane, k255));
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, sm), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(d, inverse), 8));
    }
    // Colour: (s * a + d * (256 - a)) >> 8; alpha: (a * 256 + d * (255 - a)) >> 8. Neither passes 65,535.
    __m128i sm = _mm_or_si128(_mm_andnot_si128(alphaLane, a), _mm_and_si128(alphaLane, _mm_set1_epi16(256)));
    __m128i dm = _mm_add_epi16(inverse, _mm_andnot_si128(alphaLane, _mm_set1_epi16(1)));
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s, sm), _mm_mullo_epi16(d, dm)), 8);
}

template <BlendKind kind>
void BlendRows(const std::uint32_t* src, int srcPitch, std::uint32_t* dst, int dstPitch, int w, int h) {
    for (int y = 0; y < h; ++y, src += srcPitch, dst += dstPitch) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(kAlpha));
        int x = 0;
        for (; x + 4 <= w; x += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
            const __m128i alpha = _mm_and_si128(s, alphaMask);
            const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
            const int clearBits = _mm_movemask_epi8(clear);
            if (clearBits == 0xFFFF) continue;  // scattered leaves: most of a particle is empty
            __m128i opaque = s;
            if constexpr (kind == BlendKind::Swapped) {
                const __m128i rb = _mm_and_si128(s, _mm_set1_epi32(0x00FF00FF));
                opaque = _mm_or_si128(_mm_or_si128(_mm_and_si128(s, _mm_set1_epi32(0x0000FF00)), alphaMask),
                                      _mm_or_si128(_mm_srli_epi32(rb, 16), _mm_slli_epi32(rb, 16)));
            }
            const __m128i full = _mm_cmpeq_epi32(alpha, alphaMask);
            if (_mm_movemask_epi8(full) == 0xFFFF) {  // the inside of a picture
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), opaque);
                continue;
            }
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
            __m128i mixed =
                _mm_packus_epi16(BlendHalf<kind>(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                 BlendHalf<kind>(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
            mixed = _mm_or_si128(_mm_and_si128(full, opaque), _mm_andnot_si128(full, mixed));
            mixed = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, mixed));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), mixed);
        }
        for (; x < w; ++x) dst[x] = BlendPixel(kind, src[x], dst[x]);
    }
}

}  // namespace

BlendKind BlendKindFor(Uint32 source, Uint32 target) {
    if (source != SDL_PIXELFORMAT_ARGB8888 && source != SDL_PIXELFORMAT_ABGR8888) return BlendKind::None;
    SDL_PixelFormat* s = SDL_AllocFormat(source);
    SDL_PixelFormat* t = SDL_AllocFormat(target);
    BlendKind kind = BlendKind::None;
    if (s && t && t->BytesPerPixel == 4 && (IsArgbOrder(*t) || IsAbgrOrder(*t)))
        kind = s->Rmask == t->Rmask ? BlendKind::Same : BlendKind::Swapped;
    SDL_FreeFormat(s);
    SDL_FreeFormat(t);
    return kind;
}

SDL_Texture* CreateReadableTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_RendererInfo info;
    const Uint32 format = surface->format->format;
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetSurfaceColorMod(surface, &r, &g, &b);
    SDL_GetSurfaceAlphaMod(surface, &a);
    // Anything SDL would carry over into the texture (a colour key, modulation) goes SDL's way.
    bool plain = !SDL_MUSTLOCK(surface) && !SDL_HasColorKey(surface) && (r & g & b & a) == 255;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0 || !plain ||
        (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888))
        return SDL_CreateTextureFromSurface(renderer, surface);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
    if (!texture) return SDL_CreateTextureFromSurface(renderer, surface);
    if (SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch) != 0) {
        SDL_DestroyTexture(texture);
        return SDL_CreateTextureFromSurface(renderer, surface);
    }
    return texture;
}

void Blend(BlendKind kind, const std::uint32_t* source, int sourcePitch, std::uint32_t* target,
           int targetPitch, int w, int h) {
    if (kind == BlendKind::Same) BlendRows<BlendKind::Same>(source, sourcePitch, target, targetPitch, w, h);
    if (kind == BlendKind::Swapped)
        BlendRows<BlendKind::Swapped>(source, sourcePitch, target, targetPitch, w, h);
}

}  // namespace vt::render
