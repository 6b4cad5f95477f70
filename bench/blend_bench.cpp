// One picture blended 1:1 onto the software output: SDL's software renderer (arg 0) against our own
// blend of the same pixels (arg 1), which gives the same result. The picture is a particle-like mix:
// a third clear, a third opaque, the rest see-through, in RGBA byte order as SVG rasters are.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/SdlHandles.h"
#include "platform/render/SoftwareBlend.h"

namespace {

// range(1): 0 blends at one place (picture and output in the cache), 1 walks over the output.
void BM_BlendPicture(benchmark::State& state) {
    constexpr int kSide = 64;
    const bool ours = state.range(0) != 0;
    const int step = state.range(1) != 0 ? 97 : 0;
    std::mt19937 random(3);
    std::vector<std::uint32_t> picture(kSide * kSide);
    for (std::uint32_t& p : picture) {
        p = random();
        p = p % 3 == 0 ? p & 0x00FFFFFFu : p % 3 == 1 ? p | 0xFF000000u : p;
    }
    vt::render::SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 750, 1334, 32, SDL_PIXELFORMAT_ARGB8888));
    vt::render::RendererPtr sdl(SDL_CreateSoftwareRenderer(target.get()));
    vt::render::TexturePtr texture(
        SDL_CreateTexture(sdl.get(), SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, kSide, kSide));
    if (!target || !sdl || !texture) return state.SkipWithError(SDL_GetError());
    SDL_UpdateTexture(texture.get(), nullptr, picture.data(), kSide * 4);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    const vt::render::BlendKind kind =
        vt::render::BlendKindFor(SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888);
    auto* out = static_cast<std::uint32_t*>(target->pixels);
    int at = 0;
    for (auto _ : state) {
        // Walking over the output as particles do, the output is mostly not in the cache.
        at = (at + step) % (1334 - kSide);
        SDL_Rect dst{(at * 7) % (750 - kSide), at, kSide, kSide};
        if (ours) {
            vt::render::Blend(kind, picture.data(), kSide, out + dst.y * (target->pitch / 4) + dst.x,
                              target->pitch / 4, kSide, kSide);
        } else {
            SDL_RenderCopy(sdl.get(), texture.get(), nullptr, &dst);
            SDL_RenderFlush(sdl.get());
        }
        benchmark::DoNotOptimize(out);
    }
    state.counters["ns_per_pixel"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kSide * kSide,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BlendPicture)->ArgsProduct({{0, 1}, {0, 1}});

}  // namespace
