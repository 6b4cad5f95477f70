#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "support/AppFixture.h"
#include "support/ChildProcess.h"
#include "support/DriverJson.h"

namespace vantorel {
namespace {

using testing::Parse;

// A person studies, pauses, leaves the app, the system kills it, they start it again later:
// the session goes on and its stretches are in the week view.
TEST(SessionProcess, ASessionSurvivesAKillAndItsBlocksReachTheWeekView) {
    auto dir = testing::FreshFolder("session");
    auto launch = [&](const char* clock) {
        return testing::ChildProcess({VT_APP_BINARY, "--headless", "--driver", "--data-dir", dir.string(),
                                      "--clock", clock, "--seed", "5"});
    };
    {
        auto app = launch("2026-03-11T09:00:00");
        ASSERT_TRUE(app.Started());
        for (const char* c :
             {R"({"cmd":"step","frames":40})", R"({"cmd":"press","path":"Menu UI/Hamburger"})",
              R"({"cmd":"press","path":"Menu UI/Hamburger/Content/studyButton"})",
              R"({"cmd":"press","path":"Study Settings UI/startButton"})",
              R"({"cmd":"advance","seconds":600,"dt":0.5})",
              R"({"cmd":"press","path":"Study UI/pauseStudyButton"})",
              R"({"cmd":"advance","seconds":60,"dt":0.5})",
              R"({"cmd":"press","path":"Break UI/PlayResumeButton"})",
              R"({"cmd":"advance","seconds":300,"dt":0.5})", R"({"cmd":"pause"})"})
            ASSERT_TRUE(Parse(app.Ask(c))["ok"].GetBool()) << c;
        auto notes = Parse(app.Ask(R"({"cmd":"notifications"})"));
        ASSERT_GT(notes["notifications"].Size(), 0u);
        EXPECT_EQ(app.Ask(R"({"cmd":"kill"})"), R"({"ok":true})");
        app.Wait();
    }
    // Five minutes later, well before the 30 minutes are up.
    auto app = launch("2026-03-11T09:21:00");
    ASSERT_TRUE(app.Started());
    app.Ask(R"({"cmd":"step","frames":40})");
    auto study = Parse(app.Ask(R"({"cmd":"node","path":"Study UI"})"));
    EXPECT_TRUE(study["visible"].GetBool());
    auto timer = Parse(app.Ask(R"({"cmd":"node","path":"Study UI/studyTimerText"})"));
    std::string left = timer["text"].GetString();
    EXPECT_TRUE(left == "10:00" || left == "09:59") << left;  // 30 minutes less 15 studied, less 5 away
    app.Ask(R"({"cmd":"advance","seconds":600,"dt":0.5})");
    auto page = Parse(app.Ask(R"({"cmd":"node","path":"Study Accm UI"})"));
    EXPECT_TRUE(page["visible"].GetBool());
    auto state = Parse(app.Ask(R"({"cmd":"state"})"));
    const auto& blocks = state["state"]["stats"]["sessionBlocks"];
    ASSERT_EQ(blocks.Size(), 2u);  // before the pause, and from the resume to the end
    app.Ask(R"({"cmd":"press","path":"Study Accm UI/AccmPageHomeButton"})");
    // The restored session opened the menu list as a start does; open it only if it is closed.
    if (!Parse(app.Ask(R"({"cmd":"node","path":"Menu UI/Hamburger/Content"})"))["visible"].GetBool())
        app.Ask(R"({"cmd":"press","path":"Menu UI/Hamburger"})");
    ASSERT_TRUE(
        Parse(app.Ask(R"({"cmd":"press","path":"Menu UI/Hamburger/Content/statsButton"})"))["ok"].GetBool());
    app.Ask(R"({"cmd":"press","path":"Newstats UI/weekMonthToggle"})");
    app.Ask(R"({"cmd":"step"})");
    for (const char* bar :
         {"Newstats UI/WeekView/scrollable/content/0", "Newstats UI/WeekView/scrollable/content/1"}) {
        auto node = Parse(app.Ask(std::string(R"({"cmd":"node","path":")") + bar + "\"}"));
        ASSERT_TRUE(node["ok"].GetBool()) << bar;
        EXPECT_TRUE(node["visible"].GetBool()) << bar;
        EXPECT_GT(node["height"].GetDouble(), 0) << bar;
    }
    app.Ask(R"({"cmd":"quit"})");
    app.Wait();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vantorel
