// The picture notices carry: the app's icon, rendered once into a PNG that every notification
// service reads.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "app/AssetFolder.h"
#include "platform/log/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/NotificationIcon.h"
#include "support/AppFixture.h"

namespace vantorel {
namespace {

namespace fs = std::filesystem;

// Both tests work below dir, which TearDown deletes with everything in it. As a member, system is
// built before SetUp and outlives the test body, so it spans the icon calls and IMG_Load.
struct NotificationIcon : ::testing::Test {
    fs::path dir;
    vt::RenderSystem system;
    void SetUp() override {
        vt::log::SetStderrEnabled(false);
        dir = testing::FreshFolder("icon");
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(NotificationIcon, TheAppIconIsRenderedOnceAndAgainWhenItChanges) {
    fs::path picture = dir / "icon.svg";
    fs::copy_file(AppIconFile(VT_ASSET_DIR), picture);
    fs::path png = vt::EnsureNotificationIcon(dir / "notifications", picture);
    ASSERT_EQ(png, dir / "notifications" / "icon.png");
    SDL_Surface* icon = IMG_Load(png.c_str());
    ASSERT_NE(icon, nullptr) << IMG_GetError();
    EXPECT_EQ(icon->w, 256);
    EXPECT_EQ(icon->h, 256);
    SDL_FreeSurface(icon);

    // Kept while it is newer than the picture; pictureTime again once the picture is newer.
    auto pictureTime = fs::last_write_time(picture);
    // The time set by hand serves as a marker: with the picture at 10:00 the PNG reads 10:01, and
    // a second rendering would replace that with the current time. An unchanged 10:01 therefore
    // shows that the file was left alone.
    fs::last_write_time(png, pictureTime + std::chrono::minutes(1));
    EXPECT_EQ(vt::EnsureNotificationIcon(dir / "notifications", picture), png);
    EXPECT_EQ(fs::last_write_time(png), pictureTime + std::chrono::minutes(1));
    // Now the PNG reads 09:59, older than the picture. The new time isn't known exactly, so it
    // only has to be later than 09:59.
    fs::last_write_time(png, pictureTime - std::chrono::minutes(1));
    EXPECT_EQ(vt::EnsureNotificationIcon(dir / "notifications", picture), png);
    EXPECT_GT(fs::last_write_time(png), pictureTime - std::chrono::minutes(1));
}

TEST_F(NotificationIcon, FallsBackToThePictureItselfOrToNone) {
    fs::path svg = AppIconFile(VT_ASSET_DIR);
    fs::path png = dir / "icon.png";
    fs::path blocked = dir / "blocked";
    std::ofstream(png) << "a PNG the desktop reads as it is";
    std::ofstream(blocked) << "a file where the folder should be";
    // A missing picture gives an empty path. The .png holds plain text, so it must come back
    // without being decoded. In the last case a regular file occupies the folder's path, so no
    // icon can be stored and the SVG itself is expected.
    struct Case {
        fs::path folder, picture, expected;
    } cases[] = {
        {dir / "a", dir / "missing.svg", {}},
        {dir / "b", png, png},
        {blocked, svg, svg},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vt::EnsureNotificationIcon(c.folder, c.picture), c.expected) << c.picture;
}

}  // namespace
}  // namespace vantorel
