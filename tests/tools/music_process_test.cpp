// The real binary through the driver: a person buys a track, plays it, studies and leaves the app while
// it plays on; the driver tells what plays and which sounds were heard.
#include <gtest/gtest.h>

#include "support/AppFixture.h"
#include "support/ChildProcess.h"
#include "support/DriverJson.h"

namespace vantorel {
namespace {

using testing::Parse;

// The app runs twice on one data folder: the first run only writes a starting state and quits, and
// the second loads it and goes through the story. Each step is one JSON command sent with Ask,
// whose answer is parsed and checked before the next is sent. Time moves by commands, so the
// expected position follows from the seconds advanced. The purchase, the background and the study
// session share that one run, because the same playback has to last through all of them.
TEST(MusicProcess, ABoughtTrackPlaysOnThroughASessionAndTheBackground) {
    auto dir = testing::FreshFolder("music");
    // Both runs get the same folder, and a fixed clock and seed, so a run can be repeated exactly.
    auto launch = [&] {
        return testing::ChildProcess({VT_APP_BINARY, "--headless", "--driver", "--data-dir", dir.string(),
                                      "--clock", "2026-03-14T09:00:00", "--seed", "3"});
    };
    {
        auto app = launch();
        ASSERT_TRUE(app.Started());
        for (
            const char* c :
            {R"({"cmd":"setpref","key":"STATE","type":"text","value":"{\"coins\":75,\"bunnyName\":\"Pom\",\"hmTutorialCompleted\":true,\"isTutorialCompleted\":true,\"announcementCounter\":69}"})",
             R"({"cmd":"setpref","key":"2023MochletPromo","type":"int","value":1})",
             R"({"cmd":"setpref","key":"askLanguage","type":"int","value":1})", R"({"cmd":"quit"})"})
            ASSERT_TRUE(Parse(app.Ask(c))["ok"].GetBool()) << c;
        // The first process must have ended before the second opens the same folder, or the second
        // could start without the state just written.
        app.Wait();
    }
    auto app = launch();
    ASSERT_TRUE(app.Started());
    const char* rows = "Music UI/scrollable/content/";
    auto ok = [&](const std::string& c) { return Parse(app.Ask(c))["ok"].GetBool(); };
    auto press = [&](const std::string& path) { return ok(R"({"cmd":"press","path":")" + path + R"("})"); };
    // Frames are stepped first so the app has settled before anything is asked or pressed.
    ASSERT_TRUE(ok(R"({"cmd":"step","frames":40})"));
    auto music = Parse(app.Ask(R"({"cmd":"music"})"));
    EXPECT_TRUE(music["track"].IsNull());
    EXPECT_EQ(music["loaded"].GetInt(), 0);  // the tracks load when the screen first opens

    ASSERT_TRUE(press("Menu UI/Hamburger"));
    ASSERT_TRUE(press("Menu UI/Hamburger/Content/musicButton"));
    ASSERT_TRUE(press(std::string(rows) + "Tropical House Mix/buybutton"));
    ASSERT_TRUE(press("Music UI/buyconfirm/Panel/buyConfirm"));
    ASSERT_TRUE(press(std::string(rows) + "Tropical House Mix/playbutton"));
    ASSERT_TRUE(press("Music UI/exitButton"));
    ASSERT_TRUE(press("Menu UI/Hamburger/Content/studyButton"));
    ASSERT_TRUE(press("Study Settings UI/startButton"));
    ASSERT_TRUE(ok(R"({"cmd":"advance","seconds":60,"dt":0.5})"));
    ASSERT_TRUE(ok(R"({"cmd":"pause"})"));
    ASSERT_TRUE(ok(R"({"cmd":"advance","seconds":30,"dt":0.5})"));

    music = Parse(app.Ask(R"({"cmd":"music"})"));
    EXPECT_STREQ(music["track"].GetString(), "Tropical House Mix");
    EXPECT_STREQ(music["file"].GetString(), "tropical_house_mix.ogg");
    EXPECT_TRUE(music["playing"].GetBool());
    EXPECT_FALSE(music["paused"].GetBool());
    // The 60 seconds of study and the 30 in the background both count, giving 90.
    EXPECT_NEAR(music["position"].GetDouble(), 90, 0.1);
    EXPECT_EQ(music["loaded"].GetInt(), 16);
    // A single entry shows that the track was started once and carried on, not started again by
    // the session or the background.
    ASSERT_EQ(music["plays"].Size(), 1u);
    EXPECT_STREQ(music["plays"][0].GetString(), "tropical_house_mix.ogg");
    auto state = Parse(app.Ask(R"({"cmd":"state"})"));
    // The price of 50 came off the 75 coins set by the first run.
    EXPECT_EQ(state["state"]["coins"].GetInt(), 25);
    // The two free tracks were recorded when the screen first opened, so the bought one comes
    // after them.
    EXPECT_STREQ(state["state"]["musicOwned"].GetString(),
                 "Lo-fi Beats Mix,Clock Ticking Sound,Tropical House Mix");

    ASSERT_TRUE(ok(R"({"cmd":"resume"})"));
    ASSERT_TRUE(press("Menu UI/Hamburger"));  // the menu's list, closed when the session began
    ASSERT_TRUE(press("Menu UI/Hamburger/Content/musicButton"));
    ASSERT_TRUE(press(std::string(rows) + "Tropical House Mix/pausebutton"));
    music = Parse(app.Ask(R"({"cmd":"music"})"));
    EXPECT_TRUE(music["paused"].GetBool());
    // Playing again, through to the session's end and its coins' sound.
    ASSERT_TRUE(press(std::string(rows) + "Tropical House Mix/playbutton"));
    ASSERT_TRUE(ok(R"({"cmd":"advance","seconds":1800,"dt":1})"));
    auto clips = Parse(app.Ask(R"({"cmd":"clips"})"));
    // An ASSERT, because the next line reads element 0, which an empty list does not have.
    ASSERT_GT(clips["clips"].Size(), 0u);
    EXPECT_STREQ(clips["clips"][0].GetString(), "coin");
    // The coin sound is played beside the music and must not stop it.
    EXPECT_TRUE(Parse(app.Ask(R"({"cmd":"music"})"))["playing"].GetBool());
    EXPECT_EQ(app.Ask(R"({"cmd":"quit"})"), R"({"ok":true})");
    app.Wait();
    // The folder is removed only after Wait, when the process no longer uses it.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vantorel
