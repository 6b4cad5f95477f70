#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/render/AssetLibrary.h"
#include "platform/render/Capture.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextRenderer.h"
#include "support/AppFixture.h"
#include "support/ChildProcess.h"

namespace vantorel {
namespace {

struct Rgb {
    int r, g, b;
};

Rgb PixelAt(SDL_Surface* s, vt::Vec2 canvas, float scale) {
    int x = static_cast<int>(canvas.x * scale);
    int y = s->h - 1 - static_cast<int>(canvas.y * scale);
    Uint32 p = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
    return {r, g, b};
}

// Counts pixels of a node's rectangle that are much darker than the light screen behind them.
int DarkPixels(SDL_Surface* s, const vt::Node& n, float scale) {
    vt::Rect r = n.LocalRect();
    vt::Affine m = n.WorldTransform();
    int dark = 0;
    for (float y = r.y; y < r.y + r.h; y += 2)
        for (float x = r.x; x < r.x + r.w; x += 2) {
            Rgb c = PixelAt(s, m.Apply({x, y}), scale);
            if (c.r + c.g + c.b < 300) ++dark;
        }
    return dark;
}

using MainScreenRender = testing::AppFixture;

TEST_F(MainScreenRender, DrawsPicturesAndTextsInSoftware) {
    Launch();
    for (const char* close :
         {"BunnyNamePromptUI/Panel/GeneralDialogExitButton",
          "LanguageSelectionUI/Panel/LanguageSelectionToggle",
          "HappyMeterPromptUI/Panel/CloseHappyMeterAskUI", "Tutorial/Steps/Step1/CloseTutorial",
          "MochletPromo/Panel/MochletPromoToggle", "Announcement/Panel/Close"})
        Cmd(std::string(R"({"cmd":"press","path":")") + close + "\"}");
    app->Frame(1.f / 60.f);

    vt::RenderSystem system;
    ASSERT_TRUE(system.Ok());
    vt::AssetLibrary assets(app->Platform().assetFolder.string());
    vt::TextRenderer text;
    std::string error;
    auto surface = vt::RenderToSurface(app->World().Root(), {750, 1334}, 375, assets, text, &error);
    ASSERT_TRUE(surface) << error;
    const float scale = 0.5f;

    // The coin picture is gold, the carrot picture orange, the bunny's body white with a dark outline.
    vt::Vec2 coinAt = Ui("Menu UI/MenuCoinImage").ScreenPosition();
    Rgb coin =
        PixelAt(surface.get(), {coinAt.x - 20, coinAt.y}, scale);  // the rim, off the star in the middle
    EXPECT_GT(coin.r, 180);
    EXPECT_LT(coin.b, 140);
    vt::Vec2 carrotAt = Ui("Menu UI/HappyMeterUI/DraggableCarrot").ScreenPosition();
    Rgb carrot = PixelAt(surface.get(), {carrotAt.x, carrotAt.y - 8}, scale);
    EXPECT_GT(carrot.r, 180);
    EXPECT_LT(carrot.b, 120);
    EXPECT_GT(DarkPixels(surface.get(), Ui("Bunny"), scale), 200);
    // Texts: the coin count and the carrot count are drawn in dark ink.
    EXPECT_GT(DarkPixels(surface.get(), Ui("Menu UI/MenuCoinText"), scale), 10);
    EXPECT_GT(DarkPixels(surface.get(), Ui("Menu UI/HappyMeterUI/CarrotCurrencyText"), scale), 5);
}

TEST(WindowSmoke, OpensARealWindowAndDrawsTheSplash) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    auto dir = testing::FreshFolder("window");
    auto shot = dir / "window.png";
    testing::ChildProcess app({"/usr/bin/xvfb-run", "-a", "-s", "-screen 0 1024x1024x24", VT_APP_BINARY,
                               "--data-dir", (dir / "data").string(), "--window-height", "800", "--frames",
                               "10", "--screenshot", shot.string()});
    ASSERT_TRUE(app.Started());
    int status = app.Wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    vt::RenderSystem system;
    SDL_Surface* s = IMG_Load(shot.string().c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_GT(s->h, 700);
    // Not one flat colour: the splash picture and its title were drawn.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    std::set<Uint32> colours;
    for (int y = 0; y < argb->h; y += 7)
        for (int x = 0; x < argb->w; x += 7)
            colours.insert(static_cast<Uint32*>(argb->pixels)[y * (argb->pitch / 4) + x]);
    EXPECT_GT(colours.size(), 50u);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
    // Without a GPU, OpenGL would run on the CPU: the window draws in software instead.
    std::ifstream log(dir / "data" / "vantorel.log");
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Drawing with the software"), std::string::npos) << text.substr(0, 2000);
    // A data folder given by name has the cache beside the data.
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "cache" / "pictures")) << "the pictures are kept";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vantorel
