// The store's pictures are our own vector drawings: no item or room effect shows an emoji glyph
// blown up from its bitmap, every picture draws something at tile size, and no picture leans on SVG
// features that the app's rasteriser (SDL_image's nanosvg) leaves out.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/files/TextFile.h"
#include "platform/log/Log.h"
#include "platform/render/AssetLibrary.h"
#include "store/Catalogue.h"
#include "store/RoomParticles.h"

namespace vantorel {
namespace {

namespace fs = std::filesystem;

std::string Installed(const char* file) {
    return vt::ReadWholeFile(fs::path(VT_ASSET_DIR) / "data" / file).value_or("");
}

struct Shown {
    std::string picture, who;
    bool main;  // the item's own picture, not a face, mark or particle laid over it
};

// Every picture the store and the room draw for the catalogue's items and effects, with who uses it.
std::vector<Shown> ShownPictures() {
    std::vector<Shown> shown;
    Catalogue catalogue = Catalogue::Load(Installed("catalogue.json"));
    for (const CatalogueItem& item : catalogue.Items())
        for (bool inRoom : {false, true}) {
            auto layers = item.Layers(inRoom);
            for (std::size_t i = 0; i < layers.size(); ++i)
                shown.push_back({layers[i].picture, item.name, i == 0});
        }
    for (const auto& [name, effect] : RoomEffect::Load(Installed("room_effects.json"), "room_effects.json"))
        for (const std::string& picture : effect.pictures)
            shown.push_back({picture, name + " (effect)", false});
    return shown;
}

// The pictures the screens name in the layouts and the data (music rows, house ads, icons), by file.
std::vector<Shown> ScreenPictures() {
    const std::regex named(R"re("(sprite|picture|icon)"\s*:\s*"([^"]+)")re");
    std::vector<Shown> shown;
    for (const char* folder : {"layout", "data"})
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(VT_ASSET_DIR) / folder)) {
            if (entry.path().extension() != ".json") continue;
            const std::string text = vt::ReadWholeFile(entry.path()).value_or("");
            for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it)
                shown.push_back({(*it)[2].str(), entry.path().filename().string(), false});
        }
    return shown;
}

TEST(StorePictures, NoItemOrEffectIsAnEmojiGlyph) {
    auto shown = ShownPictures();
    ASSERT_GT(shown.size(), 900u);
    for (const auto& [picture, who, main] : shown) {
        EXPECT_FALSE(picture.starts_with("emoji:")) << who << " is drawn from the emoji font: " << picture;
        EXPECT_TRUE(fs::exists(fs::path(VT_ASSET_DIR) / "pictures" / (picture + ".svg")))
            << who << ": " << picture << " is not one of our vector pictures";
    }
}

// Each picture a screen names is one of our drawings, and no file names an emoji glyph to be shown enlarged.
TEST(StorePictures, NoScreenShowsAnEmojiGlyph) {
    for (const char* folder : {"layout", "data"})
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(VT_ASSET_DIR) / folder)) {
            if (entry.path().extension() != ".json") continue;
            EXPECT_EQ(vt::ReadWholeFile(entry.path()).value_or("").find("emoji:"), std::string::npos)
                << entry.path();
        }
    auto shown = ScreenPictures();
    EXPECT_GT(shown.size(), 300u);
    for (const auto& [picture, who, main] : shown)
        EXPECT_TRUE(fs::exists(fs::path(VT_ASSET_DIR) / "pictures" / (picture + ".svg")))
            << who << ": " << picture << " is not one of our vector pictures";
}

// A picture whose shapes the rasteriser drops comes out empty or nearly so (the screens' too).
TEST(StorePictures, EveryPictureDrawsAtTileSize) {
    vt::log::SetStderrEnabled(false);
    vt::AssetLibrary assets(VT_ASSET_DIR);
    std::set<std::string> done;
    auto shown = ShownPictures();
    for (auto& screen : ScreenPictures()) shown.push_back(screen);
    for (const auto& [picture, who, main] : shown) {
        if (!done.insert(picture).second) continue;
        vt::render::SurfacePtr drawn = assets.LoadSurface(picture, 64);
        ASSERT_TRUE(drawn) << who << ": " << picture;
        vt::render::SurfacePtr rgba(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_RGBA32, 0));
        ASSERT_TRUE(rgba);
        int solid = 0, seen = 0;
        for (int y = 0; y < rgba->h; ++y) {
            const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) {
                solid += row[x * 4 + 3] > 128;
                seen += row[x * 4 + 3] > 16;
            }
        }
        // An item's own picture fills a fair part of its tile; faces, marks and glows only need to show.
        if (main)
            EXPECT_GT(solid, rgba->w * rgba->h / 20) << who << ": " << picture << " draws almost nothing";
        else
            EXPECT_GT(seen, 0) << who << ": " << picture << " draws nothing";
    }
    vt::log::SetStderrEnabled(true);
}

// nanosvg ignores what it does not know, so a picture using it would silently draw otherwise.
TEST(StorePictures, PicturesUseOnlyWhatTheRasteriserDraws) {
    const std::regex unsupported(R"(<(filter|mask|clipPath|pattern|use|text|image|style|symbol|marker)\b)");
    const std::regex reference(R"(url\(#([^)]+)\))");
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(VT_ASSET_DIR) / "pictures")) {
        if (entry.path().extension() != ".svg") continue;
        ++files;
        std::string svg = vt::ReadWholeFile(entry.path()).value_or("");
        SCOPED_TRACE(entry.path().string());
        EXPECT_FALSE(std::regex_search(svg, unsupported));
        for (std::sregex_iterator it(svg.begin(), svg.end(), reference), end; it != end; ++it)
            EXPECT_NE(svg.find("id=\"" + (*it)[1].str() + "\""), std::string::npos)
                << "url(#" << (*it)[1] << ") names no gradient of the picture";
    }
    EXPECT_GT(files, 400u);
}

}  // namespace
}  // namespace vantorel
