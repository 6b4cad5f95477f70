// Faults once seen on screenshots, checked on the drawn picture: the colour picker's ring leaves the
// chosen colour showing, a dialog's dimming covers everything under it, and the "coming soon" dimming
// reaches the top of the screen.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/AssetLibrary.h"
#include "platform/render/Capture.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextRenderer.h"
#include "support/AppFixture.h"

namespace vantorel {
namespace {

struct Pixel {
    int r, g, b;
};

struct LayoutFaultsTest : testing::AppFixture {
    void SetUp() override {
        AppFixture::SetUp();
        LaunchFresh(R"({"bunnyName": "Pom", "hmTutorialCompleted": true, "isTutorialCompleted": true,)"
                    R"( "announcementCounter": 69})",
                    [](vt::PreferenceStore& p) {
                        p.SetInt("2023MochletPromo", 1);
                        p.SetInt("askLanguage", 1);
                    },
                    "2026-03-14T09:00:00");
    }
    void Press(const std::string& path) {
        ASSERT_NE(Cmd(R"({"cmd":"press","path":")" + path + R"("})").find("\"ok\":true"), std::string::npos)
            << path;
        Cmd(R"({"cmd":"step","frames":2})");
    }
    // The scene drawn at one pixel per canvas unit, read at a canvas point (y up).
    Pixel At(vt::Vec2 p) {
        vt::RenderSystem render;
        vt::AssetLibrary assets(app->Platform().assetFolder);
        vt::TextRenderer text;
        std::string error;
        auto surface = vt::RenderToSurface(app->World().Root(), {750, 1334}, 750, assets, text, &error);
        if (!surface) throw std::runtime_error(error);
        SDL_Surface* s = surface.get();
        int x = static_cast<int>(p.x), y = 1334 - 1 - static_cast<int>(p.y);
        Uint32 px = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
        Uint8 r, g, b, a;
        SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
        return {r, g, b};
    }
    static int Brightness(Pixel p) { return p.r + p.g + p.b; }
};

TEST_F(LayoutFaultsTest, TheColourPickersRingLeavesTheChosenColourShowing) {
    Press("Menu UI/Hamburger");
    Press("Menu UI/Hamburger/Content/studyButton");
    Press("Study Settings UI/TimerSettings/statColorButton");
    vt::Node& ring = Ui("StatColor UI/colorpalette/Indicator");
    ASSERT_TRUE(ring.ActiveInHierarchy());
    vt::Node* chosen = nullptr;
    for (std::size_t i = 0; i < ring.Parent()->ChildCount(); ++i) {
        vt::Node* swatch = ring.Parent()->Child(i);
        if (swatch != &ring && swatch->LocalPosition().x == ring.LocalPosition().x &&
            swatch->LocalPosition().y == ring.LocalPosition().y)
            chosen = swatch;
    }
    ASSERT_NE(chosen, nullptr);
    vt::Color c = chosen->GetComponent<vt::Image>()->color;
    for (vt::Vec2 offset : {vt::Vec2{0, 0}, vt::Vec2{20, 0}, vt::Vec2{0, -20}}) {
        Pixel p = At(ring.ScreenPosition() + offset);
        EXPECT_NEAR(p.r, c.r * 255, 3);
        EXPECT_NEAR(p.g, c.g * 255, 3);
        EXPECT_NEAR(p.b, c.b * 255, 3);
    }
}

TEST_F(LayoutFaultsTest, TheTimerModeDialogDimsTheVolumeReminderToo) {
    Press("Menu UI/Hamburger");
    Press("Menu UI/Hamburger/Content/studyButton");
    vt::Node& reminder = Ui("Study Settings UI/NotificationVolumeReminder/Android");
    ASSERT_TRUE(reminder.ActiveInHierarchy());
    const vt::Vec2 spot = reminder.ScreenPosition() + vt::Vec2{200, 0};
    const Pixel bright = At(spot);
    Press("Study Settings UI/TimerSettings/TimerModeButton");
    const Pixel dimmed = At(spot);
    EXPECT_LT(Brightness(dimmed), Brightness(bright) * 0.8);
}

TEST_F(LayoutFaultsTest, TheComingSoonDimmingCoversTheWholeScreen) {
    // Every menu button has its screen now; the notice stays for a screen that a build lacks.
    Ui("Menu UI/ComingSoonPopUp").SetActive(true);
    vt::Node& popup = Ui("Menu UI/ComingSoonPopUp");
    ASSERT_TRUE(popup.ActiveInHierarchy());
    EXPECT_NEAR(popup.ScreenPosition().x, 375, 0.5);
    EXPECT_NEAR(popup.ScreenPosition().y, 667, 0.5);
    // The top rows are dimmed like the rest: the wallpaper there is darker than without the notice.
    const Pixel top = At({375, 1330});
    Press("Menu UI/ComingSoonPopUp/Panel/CloseComingSoonPopUp");
    EXPECT_LT(Brightness(top), Brightness(At({375, 1330})) * 0.8);
}

}  // namespace
}  // namespace vantorel
