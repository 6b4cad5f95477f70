// Every control the code binds exists in the layouts, and a layout that lost controls is reported in
// full while the rest of the screens still work.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/engine/Controls.h"
#include "store/ShopManagerScript.h"
#include "support/AppFixture.h"

namespace vantorel {
namespace {

using BindingTest = testing::AppFixture;

TEST_F(BindingTest, TheShippedLayoutsHoldEveryControlTheCodeBinds) {
    Launch();
    // The statistics screen binds its controls the first time it is shown.
    Script::Instance()->StatsButton();
    app->Frame(1.f / 60.f);
    ASSERT_TRUE(Visible("Newstats UI"));
    // So does the music player, and each of its rows when it is built.
    Script::Instance()->MusicButton();
    app->Frame(1.f / 60.f);
    ASSERT_TRUE(Visible("Music UI"));
    // So do the check-in screen and the house ads' clip screen.
    Script::Instance()->DailycheckinButton();
    ASSERT_TRUE(Visible("DailyCheckinUI"));
    Ui("HouseAdUI").SetActive(true);
    Ui("HouseAdUI").SetActive(false);
    // So do the to-do list and the flashcards.
    Script::Instance()->TodoButton();
    Script::Instance()->FlashCardsButton();
    app->Frame(1.f / 60.f);
    ASSERT_TRUE(Visible("Todo UI"));
    ASSERT_TRUE(Visible("Flashcard UI"));
    // So do the cloud account screen, the store's friends page and each friend row.
    Ui("Cloud").SetActive(true);
    Friend f;
    f.email = "row@example.org";
    St().friendList.push_back(f);
    Ui("Store UI").SetActive(true);
    Ui("Store UI/MultiplayerUI").SetActive(true);
    app->Frame(1.f / 60.f);
    ASSERT_TRUE(Visible("Store UI/MultiplayerUI/FriendList/Scrollable/Content/0/InviteButton"));
    for (const std::string& line : LogSinceLaunch())
        EXPECT_EQ(line.find("could not be bound"), std::string::npos) << line;
}

// The shipped assets, with layout files that can be changed.
class EditedLayouts {
  public:
    explicit EditedLayouts(const std::filesystem::path& dir) : dir_(dir) {
        namespace fs = std::filesystem;
        const fs::path shipped = VT_ASSET_DIR;
        fs::create_directories(dir_);
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "layout")
                fs::create_directory_symlink(entry.path(), dir_ / entry.path().filename());
        fs::copy(shipped / "layout", dir_ / "layout", fs::copy_options::recursive);
    }
    // Renames the object `name` in a layout file, so that nothing of that name is there any more.
    void Rename(const std::string& file, const std::string& name) {
        auto path = dir_ / "layout" / file;
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        std::string s = text.str();
        const std::string quoted = "\"" + name + "\"";
        auto at = s.find(quoted);
        ASSERT_NE(at, std::string::npos) << name << " in " << file;
        s.replace(at, quoted.size(), "\"" + name + "Lost\"");
        std::ofstream(path) << s;
    }

  private:
    std::filesystem::path dir_;
};

TEST_F(BindingTest, MissingControlsAreNamedAtOnceAndTheOthersStillWork) {
    assetDir = dataDir.parent_path() / (dataDir.filename().string() + "-assets");
    EditedLayouts layouts(assetDir);
    layouts.Rename("menu.json", "CloseComingSoonPopUp");
    layouts.Rename("study_settings.json", "StudyBackButton");
    Launch();

    std::string report;
    for (const std::string& line : LogSinceLaunch())
        if (line.find("Bind Controls catched: ") != std::string::npos) report = line;
    ASSERT_FALSE(report.empty());
    EXPECT_NE(report.find("2 controls could not be bound"), std::string::npos) << report;
    EXPECT_NE(report.find("CloseComingSoonPopUp"), std::string::npos) << report;
    EXPECT_NE(report.find("StudyBackButton"), std::string::npos) << report;

    // Controls bound after the missing ones, by the same and by later parts, still act.
    Script::Instance()->StudyButton();
    Ui("Study Settings UI/startButton").GetComponent<vt::Button>()->Press();
    EXPECT_TRUE(Script::Instance()->Timer().timerStarted);
    Script::Instance()->StopStudyYes();
    app->Frame(1.f / 60.f);
    ShopManagerScript::Instance()->SettingsButton();
    Ui("Settings UI/Panel/SortItemOrderToggle").GetComponent<vt::Button>()->Press();
    EXPECT_TRUE(Visible("SortItemsUI"));
    std::filesystem::remove_all(assetDir);
}

}  // namespace
}  // namespace vantorel
