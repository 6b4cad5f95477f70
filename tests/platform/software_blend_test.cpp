// Our own blend of a picture onto the software output must give, bit for bit, what SDL's software
// renderer gives for the same copy: the kept picture and a fresh draw may take either path.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/SdlHandles.h"
#include "platform/render/SoftwareBlend.h"

namespace vt {
namespace {

// Every alpha against every colour value (column: alpha, row: colour), then random pixels, a third
// of them clear and a third opaque as in real pictures.
std::vector<std::uint32_t> SourcePixels(int w, int h, std::mt19937& random) {
    std::vector<std::uint32_t> p(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t v = random();
            if (y < 256 && x < 256) {
                auto c = static_cast<std::uint32_t>(y);
                v = (c << 16) | ((255 - c) << 8) | (c ^ 0x5Au);
                v |= static_cast<std::uint32_t>(x) << 24;
            } else if (v % 3 == 0) {
                v &= 0x00FFFFFFu;
            } else if (v % 3 == 1) {
                v |= 0xFF000000u;
            }
            p[static_cast<std::size_t>(y * w + x)] = v;
        }
    return p;
}

// Pixels where our blend of `source` onto random target pixels differs from SDL's software renderer
// blending it, as the renderer would have drawn it; the first few are reported.
int DifferencesFromSdl(const std::vector<std::uint32_t>& source, int w, int h, Uint32 sourceFormat,
                       Uint32 targetFormat, std::mt19937& random) {
    render::SurfacePtr sdl(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, targetFormat));
    if (!sdl) return -1;
    auto at = [&](int x, int y) -> std::uint32_t& {
        return static_cast<std::uint32_t*>(sdl->pixels)[y * sdl->pitch / 4 + x];
    };
    std::vector<std::uint32_t> ours(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) at(x, y) = ours[static_cast<std::size_t>(y * w + x)] = random();
    render::RendererPtr renderer(SDL_CreateSoftwareRenderer(sdl.get()));
    render::TexturePtr texture(
        SDL_CreateTexture(renderer.get(), sourceFormat, SDL_TEXTUREACCESS_STREAMING, w, h));
    if (!texture) return -1;
    SDL_UpdateTexture(texture.get(), nullptr, source.data(), w * 4);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer.get(), texture.get(), nullptr, nullptr);
    SDL_RenderFlush(renderer.get());
    render::Blend(render::BlendKindFor(sourceFormat, targetFormat), source.data(), w, ours.data(), w, w, h);
    int differ = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::size_t i = static_cast<std::size_t>(y * w + x);
            if (at(x, y) != ours[i] && ++differ <= 3)
                ADD_FAILURE() << "at " << x << "," << y << " source " << std::hex << source[i] << ": SDL "
                              << at(x, y) << ", ours " << ours[i];
        }
    return differ;
}

TEST(SoftwareBlend, EqualsSdlsOwnBlendForEveryPairOfFormats) {
    constexpr int kW = 263, kH = 300;  // not a multiple of four: the last pixels of a row go one by one
    struct Case {
        Uint32 source, target;
        render::BlendKind kind;
    };
    const Case cases[] = {
        {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888, render::BlendKind::Swapped},
        {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGB888, render::BlendKind::Swapped},
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888, render::BlendKind::Same},
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, render::BlendKind::Same},
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888, render::BlendKind::Swapped},
        {SDL_PIXELFORMAT_RGBA8888, SDL_PIXELFORMAT_ARGB8888, render::BlendKind::None},
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB565, render::BlendKind::None},
    };
    std::mt19937 random(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(SDL_GetPixelFormatName(c.source)) + " onto " +
                     SDL_GetPixelFormatName(c.target));
        ASSERT_EQ(render::BlendKindFor(c.source, c.target), c.kind);
        if (c.kind == render::BlendKind::None) continue;
        EXPECT_EQ(DifferencesFromSdl(SourcePixels(kW, kH, random), kW, kH, c.source, c.target, random), 0);
    }
}

}  // namespace
}  // namespace vt
