// Sharing: the picture shows the room without the menu, is written privately, and the screens come back
// exactly as they were whether or not it could be written.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/engine/Graphic.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlHandles.h"
#include "platform/services/Links.h"
#include "session/session_fixture.h"

namespace vantorel {
namespace {

namespace fs = std::filesystem;

// Shares a picture of the room and checks the picture, the screens around it and the folder it is
// written to. Setup puts the app in a state that is easy to disturb, with a session running and
// the bunny's name off centre, and notes which menu items are on. The first test lets the write
// succeed and reads pixels from the result, the second makes it fail in two ways. Both then
// compare the screens with the notes, so these have to be taken before sharing starts.
struct ShareTest : testing::SessionFixture {
    void SetUp() override {
        SessionFixture::SetUp();
        // A named bunny whose name sits off centre, and a running session on screen.
        vt::SetNodeText(Ui("Menu UI/BunnyName/BunnyNameText"), "Pom");
        Ui("Menu UI/BunnyName").SetActive(true);
        Ui("Menu UI/BunnyName").SetLocalPosition({120, -240, 0});
        Start(ScriptTimer::COUNTDOWN, 25);
        Run(30);
        for (std::size_t i = 0; i < Menu().ChildCount(); ++i)
            before.push_back({Menu().Child(i)->Name(), Menu().Child(i)->ActiveSelf()});
    }
    vt::Node& Menu() { return Ui("Menu UI"); }
    fs::path Cache() { return app->Platform().cacheFolder; }
    fs::path Picture() { return Cache() / "shared img.png"; }
    // The link history can hold other kinds of entries, so only those marked as shares are
    // counted.
    int Shares() {
        int n = 0;
        for (const auto& r : app->Platform().links->History()) n += r.kind == "share";
        return n;
    }
    void ExpectScreensAsBefore() {
        // Each item's own switch is compared by name, so an item that was off before sharing has
        // to be off again, not just the visible ones back.
        for (const auto& [name, active] : before)
            EXPECT_EQ(Menu().Require(name).ActiveSelf(), active) << name;
        EXPECT_FLOAT_EQ(Ui("Menu UI/BunnyName").LocalPosition().x, 120);
        EXPECT_TRUE(Visible("Study UI"));
        // The product's name is turned on for the picture alone and must be off again afterwards.
        EXPECT_FALSE(Ui("Menu UI/VantorelText").ActiveSelf());
        EXPECT_FALSE(S().Sharing().Sharing());
    }
    std::vector<std::pair<std::string, bool>> before;
};

// The picture read back in ARGB, and how many dark pixels it has around a canvas point.
struct Shot {
    // Loads the file and converts it to four bytes a pixel, so that 24-bit and 32-bit pictures can
    // be sampled alike. If the file cannot be read, both surfaces stay null, and a test has to
    // check that before calling DarkAround.
    explicit Shot(const fs::path& file) : surface(IMG_Load(file.c_str())) {
        if (surface) argb.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    // Samples every second canvas unit of the area and counts the dark points, so 20 by 12 half
    // sizes give 20 x 12 = 240 samples. The area has to lie inside the picture.
    int DarkAround(vt::Vec2 canvas, float halfW, float halfH) const {
        // The canvas is 750 units wide, so a picture 1080 pixels wide has a scale of 1.44.
        float scale = argb->w / 750.f;
        int dark = 0;
        for (float y = canvas.y - halfH; y < canvas.y + halfH; y += 2)
            for (float x = canvas.x - halfW; x < canvas.x + halfW; x += 2) {
                // Canvas y grows upwards and picture y downwards, hence the subtraction from the
                // height of 1334. The canvas point (375, 1234) becomes pixel (540, 144).
                int px = static_cast<int>(x * scale), py = static_cast<int>((1334 - y) * scale);
                // The pitch is in bytes and may include padding, so the row is found through a
                // byte pointer before it is read as pixels.
                auto* row = reinterpret_cast<const std::uint32_t*>(
                    static_cast<const std::uint8_t*>(argb->pixels) + py * argb->pitch);
                std::uint32_t c = row[px];
                // The sum of the three channels is compared first, and the result adds 1 or 0.
                // Black gives 0 and counts, white gives 765 and does not.
                dark += ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 300;
            }
        return dark;
    }
    vt::render::SurfacePtr surface, argb;
};

TEST_F(ShareTest, ThePictureShowsTheRoomAndTheNameWithoutMenuOrStudyScreen) {
    vt::RenderSystem images;
    fs::create_directories(Cache());
    ::chmod(Cache().c_str(), 0755);  // left open by something else: made private before writing
    // Taken before sharing, with the menu and the timer on screen, and kept out of the cache
    // folder, where a second file would fail the check for leftovers.
    const fs::path reference = dataDir / "reference.png";
    ASSERT_NE(
        Cmd(R"({"cmd":"screenshot","width":1080,"file":")" + reference.string() + "\"}").find("\"ok\":true"),
        std::string::npos);

    ASSERT_NE(Cmd(R"({"cmd":"press","path":"Menu UI/Hamburger/Content/shareButton"})").find("\"ok\":true"),
              std::string::npos);
    // Until the frame ends: the clean room, and a second press changes nothing.
    EXPECT_FALSE(Ui("Menu UI/Hamburger").ActiveSelf());
    EXPECT_FALSE(Ui("Menu UI/HappyMeterUI").ActiveSelf());
    EXPECT_FALSE(Visible("Study UI"));
    EXPECT_TRUE(Visible("Menu UI/VantorelText"));
    EXPECT_FLOAT_EQ(Ui("Menu UI/BunnyName").LocalPosition().x, 0);
    // Sharing is already under way, so this press must not start a second one. The two frames
    // after it would be enough to show an extra share.
    S().ShareButton();
    app->Frame(1.f / 60.f);
    app->Frame(1.f / 60.f);

    EXPECT_EQ(Shares(), 1);
    EXPECT_EQ(app->Platform().links->History().back().target, Picture().string());
    EXPECT_TRUE(Logged("Share: " + Picture().string() + " Study with me! https://"));
    ExpectScreensAsBefore();
    EXPECT_TRUE(Visible("ShareNotice/Panel/Shared"));
    EXPECT_FALSE(Visible("ShareNotice/Panel/NotShared"));
    struct stat st {};
    // The folder was set to 0755 above. Reading 0700 now shows that sharing tightens a folder that
    // already exists, not just one it creates.
    ASSERT_EQ(::stat(Cache().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700);
    for (const auto& entry : fs::directory_iterator(Cache()))
        EXPECT_EQ(entry.path().filename(), "shared img.png") << "no temporary file is left";

    Shot shared(Picture()), shown(reference);
    ASSERT_TRUE(shared.surface) << IMG_GetError();
    ASSERT_TRUE(shown.argb);
    EXPECT_EQ(shared.surface->format->BytesPerPixel, 3) << "24-bit RGB";
    EXPECT_EQ(shared.surface->w, 1080);
    // The canvas height at the picture's scale is 1334 x 1.44 = 1920.96, rounded up to 1921.
    EXPECT_EQ(shared.surface->h, 1921);
    // The hamburger's dark icon and the study timer's digits are gone; the product's name is there.
    vt::Vec2 burger = Ui("Menu UI/Hamburger").ScreenPosition();
    // The reference must be dark here. Otherwise a wrong position would let the check for an empty
    // area pass without proving anything.
    EXPECT_GT(shown.DarkAround(burger, 20, 12), 20);
    EXPECT_EQ(shared.DarkAround(burger, 20, 12), 0);
    vt::Vec2 timer = Ui("Study UI/studyTimerText").ScreenPosition();
    EXPECT_GT(shown.DarkAround(timer, 150, 40), 100);
    EXPECT_EQ(shared.DarkAround(timer, 150, 40), 0);
    vt::Vec2 title = Ui("Menu UI/VantorelText").ScreenPosition();
    // Nothing dark lies behind the title in the reference, so the dark points in the shared
    // picture come from the title.
    EXPECT_EQ(shown.DarkAround(title, 80, 25), 0);
    EXPECT_GT(shared.DarkAround(title, 80, 25), 100);
    // The centred name is in the picture.
    vt::Vec2 name{375, Ui("Menu UI/BunnyName").ScreenPosition().y};
    EXPECT_GT(shared.DarkAround(name, 40, 16), 20);
}

TEST_F(ShareTest, AFailedWriteSharesNothingAndPutsEveryScreenBack) {
    // Each case has a way to spoil the cache folder so that the picture cannot be put in place.
    struct Case {
        const char* what;
        std::function<void(const fs::path& cache)> spoil;
    } cases[] = {
        {"the cache folder is a file", [](const fs::path& cache) { std::ofstream(cache) << "not a folder"; }},
        {"the picture's name is taken by a folder",
         [](const fs::path& cache) { fs::create_directories(cache / "shared img.png"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what setup or the case before left behind. A file could not take the folder's
        // name while the folder exists.
        fs::remove_all(Cache());
        c.spoil(Cache());
        // Moves the start of the log check past the lines already written, so the message of the
        // first case cannot pass for that of the second.
        logStart = vt::log::LinesFrom(0).next;
        S().ShareButton();
        app->Frame(1.f / 60.f);
        EXPECT_EQ(Shares(), 0);
        EXPECT_TRUE(Logged("The picture to share could not be saved: "));
        ExpectScreensAsBefore();
        EXPECT_TRUE(Visible("ShareNotice/Panel/NotShared"));
        EXPECT_FALSE(Visible("ShareNotice/Panel/Shared"));
        ASSERT_TRUE(
            Cmd(R"({"cmd":"press","path":"ShareNotice/Panel/CloseShareNotice"})").find("\"ok\":true") !=
            std::string::npos);
        EXPECT_FALSE(Visible("ShareNotice"));
        // In the first case the cache path is a file and cannot be listed. In the second the one
        // entry allowed is the folder that took the picture's name.
        if (fs::is_directory(Cache())) {
            for (const auto& entry : fs::directory_iterator(Cache()))
                EXPECT_EQ(entry.path().filename(), "shared img.png") << "no temporary file is left";
        }
        // The session can still be stopped.
        EXPECT_TRUE(Visible("Study UI/stopStudyingButton"));
    }
    // Removes the blocking folder of the last case, so nothing spoiled is left in the cache path.
    fs::remove_all(Cache());
}

}  // namespace
}  // namespace vantorel
