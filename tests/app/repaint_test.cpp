// The window keeps its picture and repaints only what changed. Through a real session of the app,
// the kept picture must stay the one a fresh full draw makes: no stale pixels behind closed panels,
// moved items or changed texts.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/render/AssetLibrary.h"
#include "platform/render/Capture.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRenderer.h"
#include "support/AppFixture.h"
#include "support/Pictures.h"

namespace vantorel {
namespace {

constexpr vt::Vec2 kCanvas{750, 1334};
// Half the canvas in both directions: 750 / 2 = 375 and 1334 / 2 = 667. The fresh draw is given
// the same canvas and width, so the two pictures can be compared pixel by pixel.
constexpr int kWidth = 375, kHeight = 667;

// Holds one renderer and one target surface for the whole session, so whatever a partial repaint
// misses stays in target_ and shows up in the comparison.
class RepaintTest : public testing::AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(system_.Ok());
        target_.reset(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
        // The software renderer paints straight into target_'s pixels, so they can be read without
        // copying back, and target_ must outlive sdl_.
        sdl_.reset(SDL_CreateSoftwareRenderer(target_.get()));
    }
    void TearDown() override {
        // kept_ was built on the other three objects, so it goes first, and sdl_ goes only after
        // everything that drew through it. A reset on an empty pointer does nothing, which covers
        // a SetUp that stopped early.
        kept_.reset();
        text_.reset();
        assets_.reset();
        sdl_.reset();
        AppFixture::TearDown();
    }
    // Takes the asset folder from the app, so the test calls it after Launch().
    void StartDrawing() {
        assets_ = std::make_unique<vt::AssetLibrary>(app->Platform().assetFolder.string());
        text_ = std::make_unique<vt::TextRenderer>();
        kept_ = std::make_unique<vt::Renderer>(sdl_.get(), *assets_, *text_);
        kept_->SetOutputSurface(target_.get());
    }
    // Frames as the window runs them: update, then draw into the kept picture.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The step is fixed, not measured: 60 frames are one second of app time however long
            // the drawing takes.
            app->Frame(1.f / 60.f);
            kept_->Draw(app->World().Root(), kCanvas);
        }
    }
    int DifferencesFromFreshDraw() {
        // New assets and text objects each time keep anything cached by the kept renderer out of
        // the reference picture.
        vt::AssetLibrary assets(app->Platform().assetFolder.string());
        vt::TextRenderer text;
        std::string error;
        vt::render::SurfacePtr fresh =
            vt::RenderToSurface(app->World().Root(), kCanvas, kWidth, assets, text, &error);
        EXPECT_TRUE(fresh) << error;
        // -1 can't be mistaken for a count of pixels, so a failed draw also fails the caller's
        // comparison with 0.
        return fresh ? testing::DifferentPixels(*target_, *fresh) : -1;
    }

    vt::RenderSystem system_;
    vt::render::SurfacePtr target_;
    vt::render::RendererPtr sdl_;
    std::unique_ptr<vt::AssetLibrary> assets_;
    std::unique_ptr<vt::TextRenderer> text_;
    std::unique_ptr<vt::Renderer> kept_;
};

TEST_F(RepaintTest, TheKeptPictureMatchesAFreshDrawThroughASession) {
    Launch();
    StartDrawing();
    Frames(2);
    // The order matters: the start panels are closed first, and later steps press controls on
    // screens that earlier ones opened.
    const char* steps[] = {
        R"({"cmd":"type","path":"BunnyNamePromptUI/Panel/BunnyNameOnEndEdit","text":"Mochi"})",
        R"({"cmd":"press","path":"BunnyNamePromptUI/Panel/GeneralDialogExitButton"})",
        R"({"cmd":"press","path":"LanguageSelectionUI/Panel/LanguageSelectionToggle"})",
        R"({"cmd":"press","path":"HappyMeterPromptUI/Panel/CloseHappyMeterAskUI"})",
        R"({"cmd":"press","path":"Tutorial/Steps/Step1/CloseTutorial"})",
        R"({"cmd":"press","path":"MochletPromo/Panel/MochletPromoToggle"})",
        R"({"cmd":"press","path":"Announcement/Panel/Close"})",
        R"({"cmd":"press","path":"Menu UI/Hamburger"})",
        R"({"cmd":"press","path":"Menu UI/Hamburger/Content/shopButton"})",
        R"({"cmd":"press","path":"Store UI/Tabs/PetsCtgButton"})",
        R"({"cmd":"press","path":"Store UI/MenuButton"})",
        R"({"cmd":"press","path":"Menu UI/Hamburger/Content/statsButton"})",
        R"({"cmd":"press","path":"Newstats UI/weekMonthToggle"})",
        R"({"cmd":"press","path":"Newstats UI/WeekView/TopNavBar/PrevWeek"})",
        R"({"cmd":"press","path":"Newstats UI/Exit"})",
        R"({"cmd":"press","path":"Menu UI/Hamburger/Content/studyButton"})",
        R"({"cmd":"set","path":"Study Settings UI/timerSlider","value":40})",
        R"({"cmd":"press","path":"Study Settings UI/startButton"})",
        R"({"cmd":"press","path":"Study UI/pauseStudyButton"})",
        R"({"cmd":"press","path":"Break UI/PlayResumeButton"})",
    };
    int partial = 0;
    for (const char* step : steps) {
        SCOPED_TRACE(step);
        std::string answer = Cmd(step);
        // Stops the test here, because the steps after a refused one would run on the wrong
        // screen.
        ASSERT_NE(answer.find("\"ok\":true"), std::string::npos) << answer;
        // Past every opening animation, and long enough for resized pictures to settle.
        Frames(vt::Renderer::kSteadyFrames + 30);
        // Looks only at the last frame drawn for the step, and counts it when less than the full
        // 375 * 667 = 250125 pixels were damaged.
        partial += kept_->LastStats().damagePixels < kWidth * kHeight ? 1 : 0;
        EXPECT_EQ(DifferencesFromFreshDraw(), 0);
    }
    // A running countdown changes its text every second: only around it is painted.
    Frames(60);
    // Without a single partial repaint, the comparisons above would only have matched one full
    // draw with another. The count comes from the steps alone; the 60 frames just drawn add
    // nothing to it.
    EXPECT_GT(partial, 0);
    EXPECT_EQ(DifferencesFromFreshDraw(), 0);
}

}  // namespace
}  // namespace vantorel
