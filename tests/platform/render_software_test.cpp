// The software renderer's shortcuts (exact rasters, tiles, colour tiles) must paint what a plain
// blend of the same picture paints.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/log/Log.h"
#include "platform/render/AssetLibrary.h"
#include "platform/render/Capture.h"
#include "platform/render/OpacityTiles.h"
#include "platform/render/SurfaceOps.h"
#include "platform/render/TextRenderer.h"
#include "support/Pictures.h"

namespace vt {
namespace {

std::uint32_t& Pixel(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch)[x];
}

TEST(RenderOpacityTiles, SortsTilesIntoEmptySeeThroughAndSolid) {
    constexpr int T = render::OpacityTiles::kTile;
    render::SurfacePtr s = render::NewSurface(2 * T + 10, T);  // three columns, the last one narrow
    for (int y = 0; y < T; ++y)
        for (int x = T; x < 2 * T + 10; ++x) Pixel(s.get(), x, y) = 0xFF336699u;
    Pixel(s.get(), T + 5, 7) = 0x80336699u;  // one see-through pixel in the middle tile
    render::OpacityTiles tiles(*s);
    ASSERT_EQ(tiles.Columns(), 3);
    ASSERT_EQ(tiles.Rows(), 1);
    EXPECT_EQ(tiles.At(0, 0), render::OpacityTiles::Empty);
    EXPECT_EQ(tiles.At(1, 0), render::OpacityTiles::Partial);
    EXPECT_EQ(tiles.At(2, 0), render::OpacityTiles::Solid);
    EXPECT_EQ(tiles.Texels(2, 0).w, 10) << "the edge tile is cut to the picture";
    EXPECT_FALSE(tiles.AllPartial());
}

class SoftwarePaintTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { log::SetStderrEnabled(false); }
    static void TearDownTestSuite() { log::SetStderrEnabled(true); }

    SoftwarePaintTest() {
        // Solid, see-through and empty regions in one picture, across several tiles.
        pictures_.Write(
            "mixed",
            std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="150" height="150">)") +
                R"(<rect width="90" height="70" fill="#2a7"/><circle cx="95" cy="90" r="40" fill="#f40" fill-opacity="0.5"/>)" +
                R"(<rect x="130" y="0" width="20" height="150" fill="#00f" fill-opacity="0.25"/></svg>)");
        assets_ = std::make_unique<AssetLibrary>(pictures_.Dir());
    }

    vantorel::testing::TempPictures pictures_{"vt-software-test"};
    std::unique_ptr<AssetLibrary> assets_;
    TextRenderer text_;
};

TEST_F(SoftwarePaintTest, APicturePaintedTileByTileEqualsAPlainBlend) {
    Node root("root");
    Node& back = root.CreateChild("back");
    back.SetLocalPosition(100, 100);
    back.SetSize(200, 200);
    back.AddComponent<Image>("", Color::Rgb8(200, 180, 40));
    Node& picture = root.CreateChild("picture");
    picture.SetLocalPosition(100, 100);
    picture.SetSize(150, 150);
    picture.AddComponent<Image>("mixed");
    std::string error;
    render::SurfacePtr drawn = RenderToSurface(root, {200, 200}, 200, *assets_, text_, &error);
    ASSERT_TRUE(drawn) << error;

    // The same raster blended by SDL onto the same background, at the picture's place (25, 25).
    render::SurfacePtr expected = render::NewSurface(200, 200);
    SDL_FillRect(expected.get(), nullptr, 0xFFC8B428u);
    render::SurfacePtr raster = assets_->LoadSurface("mixed", 150);
    ASSERT_TRUE(raster);
    SDL_SetSurfaceBlendMode(raster.get(), SDL_BLENDMODE_BLEND);
    SDL_Rect at{25, 25, 150, 150};
    SDL_BlitSurface(raster.get(), nullptr, expected.get(), &at);

    EXPECT_EQ(vantorel::testing::DifferentPixels(*drawn, *expected), 0);
}

TEST_F(SoftwarePaintTest, SeeThroughColourFromTilesEqualsABlendedFill) {
    // Larger than one colour tile, at an odd size, over a picture.
    Node root("root");
    Node& under = root.CreateChild("under");
    under.SetLocalPosition(100, 100);
    under.SetSize(150, 150);
    under.AddComponent<Image>("mixed");
    Node& veil = root.CreateChild("veil");
    veil.SetLocalPosition(101.5f, 99.5f);
    veil.SetSize(187, 171);
    veil.AddComponent<Image>("", Color{0.2f, 0.1f, 0.3f, 0.6f});
    std::string error;
    render::SurfacePtr drawn = RenderToSurface(root, {200, 200}, 200, *assets_, text_, &error);
    ASSERT_TRUE(drawn) << error;

    // The reference: the picture alone, then the colour blended by SDL over pixels 8..195 x 15..186.
    veil.SetActive(false);
    render::SurfacePtr expected = RenderToSurface(root, {200, 200}, 200, *assets_, text_, &error);
    ASSERT_TRUE(expected) << error;
    render::SurfacePtr colour = render::NewSurface(187, 171);
    SDL_FillRect(colour.get(), nullptr, (153u << 24) | (51u << 16) | (26u << 8) | 77u);
    SDL_SetSurfaceBlendMode(colour.get(), SDL_BLENDMODE_BLEND);
    SDL_Rect at{8, 15, 187, 171};
    SDL_BlitSurface(colour.get(), nullptr, expected.get(), &at);

    EXPECT_EQ(vantorel::testing::DifferentPixels(*drawn, *expected), 0);
}

}  // namespace
}  // namespace vt
