// One picture blended 1:1 onto the software output: SDL's software renderer (arg 0) against our own
// blend of the same pixels (arg 1), which gives the same result, for a picture in RGBA byte order as
// SVG rasters are.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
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
    // A disc with a soft rim on a clear ground, as most pictures are: runs of clear, opaque and
    // see-through pixels.
    std::mt19937 random(3);
    std::vector<std::uint32_t> picture(kSide * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            float dx = static_cast<float>(x) - 31.5f, dy = static_cast<float>(y) - 31.5f;
            float edge = std::clamp(28.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
            auto alpha = static_cast<std::uint32_t>(edge * 255.f + 0.5f);
            picture[static_cast<std::size_t>(y * kSide + x)] = (alpha << 24) | (random() & 0x00FFFFFFu);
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
