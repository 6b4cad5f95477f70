/*
 * Runs the app's binary headless as a child process and talks to it through the driver: one JSON
 * command goes in, one JSON answer comes back and is checked. Each test has a fresh data folder,
 * which its launches share, so a second process reads what the first one saved. Clock and seed are
 * fixed, so runs do not hang on the time of day. Commands build on the state left by earlier ones,
 * so their order matters, and the frames stepped first bring up the main screen.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "support/AppFixture.h"
#include "support/ChildProcess.h"
#include "support/DriverJson.h"

namespace vantorel {
namespace {

using testing::Parse;

struct DriverProcess : ::testing::Test {
    std::filesystem::path dataDir;
    void SetUp() override { dataDir = testing::FreshFolder("driver"); }
    // The ChildProcess is a local of the test body, so it is destroyed before its data folder is
    // removed here.
    void TearDown() override { std::filesystem::remove_all(dataDir); }
    testing::ChildProcess Launch() {
        return testing::ChildProcess({VT_APP_BINARY, "--headless", "--driver", "--data-dir", dataDir.string(),
                                      "--clock", "2026-03-14T09:00:00", "--seed", "3"});
    }
};

TEST_F(DriverProcess, AnswersEveryCommandOnOneLineOfJson) {
    auto app = Launch();
    ASSERT_TRUE(app.Started());
    // The menu is opened before its settings button is pressed, since a button in the closed menu
    // is refused as not visible. The name, the toggle and the preference set here are read back
    // below.
    const char* commands[] = {
        R"({"cmd":"step","frames":40})",
        R"({"cmd":"advance","seconds":0.5})",
        R"({"cmd":"clock"})",
        R"({"cmd":"clock","add":3600})",
        R"({"cmd":"clock","set":"2026-03-15T08:00:00"})",
        R"({"cmd":"find","name":"Content"})",
        R"({"cmd":"node","path":"Menu UI/Hamburger"})",
        R"({"cmd":"press","path":"Menu UI/Hamburger"})",
        R"({"cmd":"type","path":"BunnyNamePromptUI/Panel/BunnyNameOnEndEdit","text":"Clover"})",
        R"({"cmd":"tap","path":"BunnyNamePromptUI/Panel/GeneralDialogExitButton"})",
        R"({"cmd":"touch","phase":"down","id":3,"x":100,"y":100})",
        R"({"cmd":"touch","phase":"up","id":3,"x":100,"y":100})",
        R"({"cmd":"press","path":"Menu UI/Hamburger/Content/settingsButton"})",
        R"({"cmd":"set","path":"Settings UI/Panel/PowerSaveToggle","value":true})",
        R"({"cmd":"state"})",
        R"({"cmd":"prefs"})",
        R"({"cmd":"setpref","key":"lastTimerSliderValue","value":45,"type":"int"})",
        R"({"cmd":"app"})",
        R"({"cmd":"pause"})",
        R"({"cmd":"resume"})",
        R"({"cmd":"back"})",
        R"({"cmd":"log","from":0})",
        R"({"cmd":"notifications"})",
        R"({"cmd":"links"})",
    };
    for (const char* c : commands) {
        std::string answer = app.Ask(c);
        auto d = Parse(answer);
        ASSERT_TRUE(d.IsObject()) << c << " -> " << answer;
        EXPECT_TRUE(d["ok"].GetBool()) << c << " -> " << answer;
    }
    auto tap = Parse(app.Ask(R"({"cmd":"tap","x":375,"y":20})"));
    EXPECT_TRUE(tap.HasMember("took"));
    auto state = Parse(app.Ask(R"({"cmd":"state"})"));
    EXPECT_STREQ(state["state"]["bunnyName"].GetString(), "Clover");
    EXPECT_TRUE(state["state"]["powerSaverToggle"].GetBool());
    auto appInfo = Parse(app.Ask(R"({"cmd":"app"})"));
    // 15 is expected because the power-save toggle was switched on above.
    EXPECT_EQ(appInfo["targetFrameRate"].GetInt(), 15);
    EXPECT_EQ(appInfo["scene"].GetInt(), 1);
    auto prefs = Parse(app.Ask(R"({"cmd":"prefs"})"));
    EXPECT_EQ(prefs["prefs"]["lastTimerSliderValue"]["value"].GetInt(), 45);
    EXPECT_STREQ(prefs["prefs"]["lastTimerSliderValue"]["type"].GetString(), "int");
    auto notes = Parse(app.Ask(R"({"cmd":"notifications"})"));
    EXPECT_STREQ(notes["channels"][0].GetString(), "anc");

    // Compared as text, so the answer to quit holds ok and nothing more.
    EXPECT_EQ(app.Ask(R"({"cmd":"quit"})"), R"({"ok":true})");
    int status = app.Wait();
    // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is asked first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(DriverProcess, RefusesWhatItCannotDoAndSaysWhy) {
    auto app = Launch();
    ASSERT_TRUE(app.Started());
    app.Ask(R"({"cmd":"step","frames":40})");
    // Each command is refused for a reason of its own, which mentions tells apart. The menu stays
    // closed here, so shopButton is there but not visible, whereas Nowhere/Thing is not found at
    // all.
    struct Case {
        const char* command;
        const char* mentions;
    } cases[] = {
        {"not json", "not JSON"},
        {R"({"frames":1})", "\"cmd\""},
        {R"({"cmd":"fly"})", "unknown command"},
        {R"({"cmd":"node","path":"Nowhere/Thing"})", "no object"},
        {R"({"cmd":"press","path":"Menu UI/Hamburger/Content/shopButton"})", "not visible"},
        {R"({"cmd":"press","path":"Menu UI/MenuCoinText"})", "not a control"},
        {R"({"cmd":"set","path":"Menu UI/Hamburger","value":1})", "neither a toggle nor a slider"},
        {R"({"cmd":"step","dt":-1})", "dt"},
        {R"({"cmd":"clock","set":"tomorrow"})", "local time"},
        {R"({"cmd":"setpref","key":"x","value":"1","type":"int"})", "whole number"},
        {R"({"cmd":"type","path":"Menu UI/Hamburger","text":"a"})", "not an input field"},
    };
    for (auto& c : cases) {
        auto d = Parse(app.Ask(c.command));
        ASSERT_TRUE(d.IsObject()) << c.command;
        EXPECT_FALSE(d["ok"].GetBool()) << c.command;
        EXPECT_NE(std::string(d["error"].GetString()).find(c.mentions), std::string::npos)
            << c.command << " -> " << d["error"].GetString();
    }
    // The app is still fine after all of that.
    EXPECT_TRUE(Parse(app.Ask(R"({"cmd":"step"})"))["ok"].GetBool());
}

// SIGKILL gives the process no chance to run exit handlers or flush its buffers, so the name comes
// back only if it was stored before the kill.
TEST_F(DriverProcess, ASaveSurvivesAKillRightAfterIt) {
    {
        auto app = Launch();
        ASSERT_TRUE(app.Started());
        app.Ask(R"({"cmd":"step","frames":40})");
        app.Ask(R"({"cmd":"type","path":"BunnyNamePromptUI/Panel/BunnyNameOnEndEdit","text":"Pip"})");
        EXPECT_EQ(app.Ask(R"({"cmd":"kill"})"), R"({"ok":true})");
        int status = app.Wait();
        // The process must have died from the signal: a normal exit could have saved on its way
        // out and would prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
    }
    // The same data folder, and no name typed this time, so "Pip" can come only from the first
    // run's save.
    auto again = Launch();
    ASSERT_TRUE(again.Started());
    again.Ask(R"({"cmd":"step","frames":40})");
    auto state = Parse(again.Ask(R"({"cmd":"state"})"));
    ASSERT_TRUE(state["state"].IsObject());
    EXPECT_STREQ(state["state"]["bunnyName"].GetString(), "Pip");
    auto name = Parse(again.Ask(R"({"cmd":"node","path":"BunnyNamePromptUI"})"));
    EXPECT_FALSE(name["visible"].GetBool());  // asked once, never again
}

}  // namespace
}  // namespace vantorel
