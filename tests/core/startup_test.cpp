/*
 * Runs the app through the test fixture: seed the preference store, launch at a chosen time, send
 * JSON commands, then look at the state, the visible panels, the log and the store. What was saved
 * is judged in two ways, by reading the STATE text from the store and by relaunching over the same
 * data. Seeding has to come before the launch, since start-up is what reads the saved state. One
 * test builds the runtime by hand instead, to count the frames of the splash scene.
 */
#include <gtest/gtest.h>

#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/time/Ticks.h"
#include "support/AppFixture.h"

namespace vantorel {
namespace {

using StartupTest = testing::AppFixture;

// Shared by the first-start test and the closing test. The later-start test spells out its own
// list, because the happy meter prompt stays due after a relaunch while the other five do not.
const char* kFirstRunPanels[] = {"BunnyNamePromptUI", "HappyMeterPromptUI", "Tutorial",
                                 "Announcement",      "MochletPromo",       "LanguageSelectionUI"};

TEST_F(StartupTest, FirstStartShowsEveryFirstRunPanelAndSavesTheFlags) {
    Launch();
    for (const char* panel : kFirstRunPanels) EXPECT_TRUE(Visible(panel)) << panel;
    EXPECT_FALSE(Visible("DamagedStateNotice"));
    // A fresh state holds no name at all, so an empty text here shows that start-up itself filled
    // the field in.
    EXPECT_EQ(St().bunnyName, std::optional<std::string>(""));
    EXPECT_EQ(St().dailyLuckRewardUsesLeft, 5);
    EXPECT_TRUE(St().isTutorialCompleted);
    EXPECT_EQ(St().announcementCounter, 69);
    auto& prefs = app->Prefs();
    EXPECT_EQ(prefs.GetInt("askLanguage"), 1);
    EXPECT_EQ(prefs.GetInt("2023MochletPromo"), 1);
    // The happy meter's save carried the first-run flags to the store.
    std::string stored = prefs.GetString("STATE");
    EXPECT_NE(stored.find("\"bunnyName\":\"\""), std::string::npos);
    EXPECT_NE(stored.find("\"isTutorialCompleted\":true"), std::string::npos);
    EXPECT_EQ(app->Platform().app.targetFrameRate, 60);
    EXPECT_TRUE(app->Platform().app.screenNeverSleeps);
    EXPECT_FALSE(Logged("catched"));  // every object start-up needs is there
}

TEST_F(StartupTest, StepsRunInTheirOrder) {
    Launch();
    std::vector<std::string> markers = {"[Loading state]",
                                        "24 hour reset: Daily coin, carrot, doublecoin counter",
                                        "Happy Meter Points To Add: 0", "[Saving Happy Meter Points: 250]"};
    auto lines = LogSinceLaunch();
    std::size_t at = 0;
    for (auto& m : markers) {
        // The search resumes at the line where the previous marker was found, so a marker logged
        // earlier than its predecessor counts as missing. rfind with position 0 is a prefix test:
        // the rest of the log line may vary.
        auto it = std::find_if(lines.begin() + static_cast<long>(at), lines.end(),
                               [&](const std::string& l) { return l.rfind(m, 0) == 0; });
        ASSERT_NE(it, lines.end()) << "missing or out of order: " << m;
        at = static_cast<std::size_t>(it - lines.begin());
    }
}

TEST_F(StartupTest, LaterStartsShowOnlyWhatIsStillDue) {
    Launch();
    Relaunch();
    for (const char* panel :
         {"BunnyNamePromptUI", "Tutorial", "Announcement", "MochletPromo", "LanguageSelectionUI"})
        EXPECT_FALSE(Visible(panel)) << panel;
    EXPECT_TRUE(Visible("HappyMeterPromptUI"));  // it stays until the user closes it
    Cmd(R"({"cmd":"press","path":"HappyMeterPromptUI/Panel/CloseHappyMeterAskUI"})");
    // Closing the prompt pays one carrot. The same count after the relaunch below shows that the
    // carrot was saved and not paid a second time.
    EXPECT_EQ(St().carrots, 1);
    Relaunch();
    EXPECT_FALSE(Visible("HappyMeterPromptUI"));
    EXPECT_EQ(St().carrots, 1);
}

// The reset goes by calendar date, not by elapsed time: the first case lies 23:59:58 apart within
// one day and must not reset, the second lies one second apart across midnight and must.
TEST_F(StartupTest, DailyResetRunsOnlyOnANewCalendarDay) {
    struct Case {
        const char* saved;  // local time of the previous reset
        const char* now;
        bool resets;
    } cases[] = {
        {"2026-03-14T00:00:01", "2026-03-14T23:59:59", false},
        {"2026-03-14T23:59:59", "2026-03-15T00:00:00", true},
        {"2026-02-14T09:00:00", "2026-03-14T09:00:00", true},  // same day of the month, a month later
        {"2025-03-14T09:00:00", "2026-03-14T09:00:00", true},  // and a year later
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.saved) + " -> " + c.now);
        // Start from an empty data directory, or the state saved by the previous case would leak
        // into this one.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        auto saved = vt::DateTime::ParseIso(c.saved)->Ticks();
        SeedPrefs([&](vt::PreferenceStore& p) {
            // The date is stored as a decimal text of ticks. The seeded 2 and 7 differ from the
            // reset values 5 and 0, so both outcomes can be told apart.
            p.SetString("STATE", R"({"nextDaySavedDateTime":")" + vt::TicksToText(saved) +
                                     R"(","dailyLuckRewardUsesLeft":2,"doubleCoinRedeemedCoins":7})");
        });
        Launch(c.now);
        EXPECT_EQ(St().dailyLuckRewardUsesLeft, c.resets ? 5 : 2);
        EXPECT_EQ(St().doubleCoinRedeemedCoins, c.resets ? 0 : 7);
        // A reset notes its own moment: the start-up's, a few frames after the launch time.
        auto noted = vt::ParseTicksText(St().nextDaySavedDateTime);
        ASSERT_TRUE(noted);
        std::int64_t expected = c.resets ? vt::DateTime::ParseIso(c.now)->Ticks() : saved;
        EXPECT_GE(*noted, expected);
        // With a reset the noted time may lie up to one second after the launch time. Without one
        // the bound is a single tick, which together with the check above means the saved date is
        // unchanged.
        EXPECT_LT(*noted - expected, c.resets ? vt::kTicksPerSecond : 1);
    }
}

// A date that does not parse as ticks must not count as long past: the one use left stays 1
// instead of going back to 5.
TEST_F(StartupTest, AnUnreadableResetDateSkipsTheReset) {
    SeedPrefs([](vt::PreferenceStore& p) {
        p.SetString("STATE", R"({"nextDaySavedDateTime":"yesterday","dailyLuckRewardUsesLeft":1})");
    });
    Launch();
    EXPECT_EQ(St().dailyLuckRewardUsesLeft, 1);
    EXPECT_FALSE(Logged("24 hour reset"));
}

TEST_F(StartupTest, PowerSaverSetsFifteenFramesAndIsSaved) {
    SeedPrefs([](vt::PreferenceStore& p) { p.SetString("STATE", R"({"powerSaverToggle":true})"); });
    Launch();
    EXPECT_EQ(app->Platform().app.targetFrameRate, 15);
    // The settings button sits inside the hamburger's list, so the list is opened first.
    Cmd(R"({"cmd":"press","path":"Menu UI/Hamburger"})");
    Cmd(R"({"cmd":"press","path":"Menu UI/Hamburger/Content/settingsButton"})");
    EXPECT_TRUE(Ui("Settings UI/Panel/PowerSaveToggle").GetComponent<vt::Toggle>()->IsOn());
    EXPECT_NE(
        Cmd(R"({"cmd":"set","path":"Settings UI/Panel/PowerSaveToggle","value":false})").find("\"ok\":true"),
        std::string::npos);
    // The toggle takes effect at once, without a relaunch: the frame rate, the log line and the
    // stored text are checked straight after the command.
    EXPECT_EQ(app->Platform().app.targetFrameRate, 60);
    EXPECT_TRUE(Logged("[Saving powersave toggle: False]"));
    EXPECT_NE(app->Prefs().GetString("STATE").find("\"powerSaverToggle\":false"), std::string::npos);
}

TEST_F(StartupTest, TheSplashRunsAtSixtyAndLoadsTheMainSceneAfterHalfASecond) {
    // Power saving is seeded so that the splash's 60 cannot be mistaken for the rate that the
    // saved state asks for, which is 15.
    SeedPrefs([](vt::PreferenceStore& p) { p.SetString("STATE", R"({"powerSaverToggle":true})"); });
    Options o;
    o.headless = o.driver = true;
    o.dataDir = dataDir;
    o.clock = vt::DateTime::ParseIso("2026-03-14T09:00:00");
    app = std::make_unique<AppRuntime>(o);
    std::string error;
    ASSERT_TRUE(app->Start(&error)) << error;
    int frames = 0;
    // The limit of 100 frames ends the loop if the scene never changes; the count of 6 below then
    // fails instead of the test hanging.
    while (app->Platform().app.sceneIndex == 0 && frames < 100) {
        app->Frame(0.1f);
        ++frames;
        // The frame just run may have switched the scene, so the rate is checked only while the
        // splash is still current.
        if (app->Platform().app.sceneIndex == 0) {
            EXPECT_EQ(app->Platform().app.targetFrameRate, 60);
        }
    }
    // End of the first frame, then 0.5 s of 0.1 s frames.
    EXPECT_EQ(frames, 6);
    app->Frame(0.1f);
    EXPECT_EQ(app->Platform().app.targetFrameRate, 15);
}

TEST_F(StartupTest, HamburgerAlternatesItsListAndAlpha) {
    Launch();
    auto alpha = [&] { return Ui("Menu UI/Hamburger").GetComponent<vt::Image>()->color.a; };
    auto iconAlpha = [&] { return Ui("Menu UI/Hamburger/HamburgerIcon").GetComponent<vt::Image>()->color.a; };
    EXPECT_FALSE(Visible("Menu UI/Hamburger/Content"));
    for (int i = 0; i < 4; ++i) {
        Cmd(R"({"cmd":"press","path":"Menu UI/Hamburger"})");
        // Presses 0 and 2 open the list, 1 and 3 close it. Going round twice shows that the alpha
        // returns to exactly 1 and does not drift.
        bool open = i % 2 == 0;
        EXPECT_EQ(Visible("Menu UI/Hamburger/Content"), open);
        EXPECT_FLOAT_EQ(alpha(), open ? 191.f / 255.f : 1.f);
        EXPECT_FLOAT_EQ(iconAlpha(), open ? 191.f / 255.f : 1.f);
    }
    auto* img = Ui("Menu UI/Hamburger").GetComponent<vt::Image>();
    EXPECT_FLOAT_EQ(img->color.r, 230.f / 255.f);
    EXPECT_FLOAT_EQ(img->color.g, 251.f / 255.f);
}

TEST_F(StartupTest, FirstRunPanelsCloseAndTheNameIsKept) {
    Launch();
    Cmd(R"({"cmd":"type","path":"BunnyNamePromptUI/Panel/BunnyNameOnEndEdit","text":"Mochi"})");
    Cmd(R"({"cmd":"press","path":"BunnyNamePromptUI/Panel/GeneralDialogExitButton"})");
    // The custom delimiter j is needed because the path holds a bracket followed by a quote, which
    // would end a plain raw string early.
    Cmd(R"j({"cmd":"press","path":"LanguageSelectionUI/Panel/Languages/LanguageSelectionChosen(5)"})j");
    Cmd(R"({"cmd":"press","path":"Tutorial/Steps/Step1/CloseTutorial"})");
    Cmd(R"({"cmd":"press","path":"Announcement/Panel/Close"})");
    Cmd(R"({"cmd":"press","path":"MochletPromo/Panel/MochletPromoToggle"})");
    Cmd(R"({"cmd":"press","path":"HappyMeterPromptUI/Panel/CloseHappyMeterAskUI"})");
    for (const char* panel : kFirstRunPanels) EXPECT_FALSE(Visible(panel)) << panel;
    EXPECT_EQ(St().bunnyName, std::optional<std::string>("Mochi"));
    EXPECT_EQ(St().languageIndex, 5);
    EXPECT_EQ(Ui("Menu UI/BunnyName/BunnyNameText").GetComponent<vt::Text>()->text, "Mochi");
    Relaunch();
    EXPECT_EQ(St().bunnyName, std::optional<std::string>("Mochi"));
    EXPECT_EQ(Ui("Menu UI/BunnyName/BunnyNameText").GetComponent<vt::Text>()->text, "Mochi");
}

// Every screen of the menu exists now: the account button opens the cloud account screen, not the notice.
TEST_F(StartupTest, TheAccountButtonOpensTheCloudScreen) {
    Launch();
    Cmd(R"({"cmd":"press","path":"Menu UI/Hamburger"})");
    Cmd(R"({"cmd":"press","path":"Menu UI/Hamburger/Content/accountButton"})");
    EXPECT_TRUE(Visible("Cloud"));
    EXPECT_FALSE(Visible("Menu UI/ComingSoonPopUp"));
}

TEST_F(StartupTest, TheBackKeySendsTheAppToTheBackgroundFromAnyScreen) {
    Launch();
    int minimised = 0;
    // Replaces the platform hook with a counter, so that the request can be observed.
    app->Platform().app.moveTaskToBack = [&] { ++minimised; };
    Cmd(R"({"cmd":"back"})");
    EXPECT_EQ(minimised, 1);
    EXPECT_TRUE(Visible("BunnyNamePromptUI"));  // no screen is closed by it
}

TEST_F(StartupTest, TheMenuIsShiftedBelowTheNotchOnce) {
    Launch();
    // The hamburger moves from 600 to 528.6; a second shift would put it at 457.2. The menu's own
    // size must stay as it was, since its children move and not the root.
    EXPECT_FLOAT_EQ(Ui("Menu UI/Hamburger").LocalPosition().y, 600 - 71.4f);
    EXPECT_FLOAT_EQ(Ui("Study UI").LocalPosition().y, -71.4f);
    EXPECT_EQ(Ui("Menu UI").Size(), (vt::Vec2{750, 1334}));
}

TEST_F(StartupTest, ADamagedSavedStateIsKeptAsideAndTheUserIsTold) {
    // The text breaks off inside the list, so it is not valid JSON as a whole. The readable 12
    // coins are not salvaged: the state falls back to its defaults.
    SeedPrefs([](vt::PreferenceStore& p) { p.SetString("STATE", R"({"coins": 12, "ownedItems": [)"); });
    Launch();
    EXPECT_TRUE(Visible("DamagedStateNotice"));
    EXPECT_EQ(St().coins, 0);
    // The damaged text is kept character for character under its own key, and a second copy goes
    // to a file in the data directory.
    EXPECT_EQ(app->Prefs().GetString("STATE.damaged"), R"({"coins": 12, "ownedItems": [)");
    bool fileKept = false;
    for (auto& e : std::filesystem::directory_iterator(dataDir))
        if (e.path().filename().string().rfind("state-damaged-", 0) == 0) fileKept = true;
    EXPECT_TRUE(fileKept);
    Cmd(R"({"cmd":"press","path":"DamagedStateNotice/Panel/CloseDamagedStateNotice"})");
    EXPECT_FALSE(Visible("DamagedStateNotice"));
    Relaunch();
    EXPECT_FALSE(Visible("DamagedStateNotice"));  // told once
    // The second start must leave the kept copy alone, or the user's only record of the old state
    // would be overwritten.
    EXPECT_EQ(app->Prefs().GetString("STATE.damaged"), R"({"coins": 12, "ownedItems": [)");
}

}  // namespace
}  // namespace vantorel
