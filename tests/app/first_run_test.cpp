// What a newcomer meets on a first run of the real binary: a headless run that ends when told, a
// clear word when there is no display, and a terminal that shows messages, not the saved state.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "app/RunProgram.h"
#include "platform/render/RenderSystem.h"
#include "support/AppFixture.h"

namespace vantorel {
namespace {

using Environment = std::map<std::string, std::optional<std::string>>;

TEST(FirstRun, AHeadlessRunOfNFramesEndsAndKeepsTheStateOutOfTheTerminal) {
    auto dir = testing::FreshFolder("first-run");
    auto shot = dir / "shot.png";
    auto run =
        testing::RunProgram({VT_APP_BINARY, "--headless", "--frames", "60", "--clock", "2026-03-14T09:00:00",
                             "--data-dir", (dir / "data").string(), "--screenshot", shot.string()},
                            dir / "run");
    ASSERT_TRUE(run.ExitedWith(0)) << run.Describe();

    vt::RenderSystem system;
    SDL_Surface* picture = IMG_Load(shot.string().c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 750);
    EXPECT_EQ(picture->h, 1334);
    SDL_FreeSurface(picture);

    // The main screen started and saved: the terminal has the message, the log file the state too.
    const std::string save = "[Saving Happy Meter Points: 250]";
    EXPECT_NE(run.err.find(save + "\n"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("\"coins\":"), std::string::npos) << run.err;
    std::string log = testing::ReadWholeFile(dir / "data" / "vantorel.log");
    EXPECT_NE(log.find(save + "\n{\"coins\":"), std::string::npos) << log.substr(0, 2000);
    EXPECT_NE(log.find("[Loading state]\n{\"coins\":"), std::string::npos) << log.substr(0, 2000);
    std::filesystem::remove_all(dir);
}

struct NoDisplay {
    const char* what;
    Environment environment;
    const char* reason;
    friend void PrintTo(const NoDisplay& c, std::ostream* os) { *os << c.what; }
};

class FirstRunWithoutADisplay : public ::testing::TestWithParam<NoDisplay> {};

// --frames ends a run that wrongly went on, so that the test fails instead of hanging.
TEST_P(FirstRunWithoutADisplay, SaysSoAndHowToRunHeadlessAndExitsBeforeTouchingTheData) {
    auto dir = testing::FreshFolder("no-display");
    Environment environment = GetParam().environment;
    environment["SDL_VIDEODRIVER"] = std::nullopt;
    // An empty runtime folder: no Wayland socket of the machine's own session can answer.
    environment["XDG_RUNTIME_DIR"] = dir.string();
    auto run = testing::RunProgram({VT_APP_BINARY, "--frames", "3", "--data-dir", (dir / "data").string()},
                                   dir / "run", environment);
    EXPECT_TRUE(run.ExitedWith(1)) << run.Describe();
    EXPECT_NE(run.err.find("no display found"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(GetParam().reason), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("xvfb-run"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "data"));
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstRunWithoutADisplay,
    ::testing::Values(NoDisplay{"NothingSet",
                                {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}},
                                "DISPLAY and WAYLAND_DISPLAY are not set"},
                      NoDisplay{"ADisplayThatDoesNotAnswer",
                                {{"DISPLAY", ":4242"}, {"WAYLAND_DISPLAY", std::nullopt}},
                                "did not answer"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(FirstRun, AnInvisibleDriverAskedForByNameIsUsed) {
    auto dir = testing::FreshFolder("offscreen");
    auto run = testing::RunProgram(
        {VT_APP_BINARY, "--frames", "3", "--window-height", "400", "--data-dir", (dir / "data").string()},
        dir / "run",
        {{"DISPLAY", std::nullopt},
         {"WAYLAND_DISPLAY", std::nullopt},
         {"SDL_VIDEODRIVER", "offscreen"},
         // Software drawing: OpenGL on the CPU is beside the point here, and leaks under the sanitizers.
         {"SDL_RENDER_DRIVER", "software"},
         {"SDL_FRAMEBUFFER_ACCELERATION", "0"}});
    EXPECT_TRUE(run.ExitedWith(0)) << run.Describe();
    std::filesystem::remove_all(dir);
}

TEST(FirstRun, AnAssetFolderWithoutAssetsIsRefusedWithAMessage) {
    auto dir = testing::FreshFolder("assets");
    auto run = testing::RunProgram({VT_APP_BINARY, "--headless", "--frames", "1", "--assets", dir.string(),
                                    "--data-dir", (dir / "data").string()},
                                   dir / "run");
    EXPECT_TRUE(run.ExitedWith(1)) << run.Describe();
    EXPECT_NE(run.err.find(dir.string() + " holds no app assets"), std::string::npos) << run.err;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vantorel
