// The settings' backup screen in the running app: a backup to the documents folder, a restore of it after
// a preview and a yes, and a refusal that changes nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "core/backup/BackupFiles.h"
#include "support/FaultyDisk.h"
#include "support/ScopedHome.h"
#include "tools/tools_fixture.h"

namespace vantorel {
namespace {

// Both prefixes end in a slash, so that the name of a control can be appended directly.
constexpr const char* kPanel = "Settings UI/BackupUI/Panel/";
constexpr const char* kConfirm = "Settings UI/BackupUI/RestoreConfirm/Panel/";

// Runs the app with a scratch home folder next to the data folder, so the backups it writes land
// where the test can find and remove them.
class BackupScreenTest : public testing::ToolsFixture {
  protected:
    // Optional, so that the redirection can start after the base set-up and end at a chosen point
    // of the tear-down.
    std::optional<testing::ScopedHome> home_;
    std::filesystem::path home;
    void SetUp() override {
        // Has to come first, because the name of the scratch folder is built from dataDir.
        // Clearing that folder afterwards removes what an interrupted run may have left.
        ToolsFixture::SetUp();
        home = dataDir.parent_path() / (dataDir.filename().string() + "-home");
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        home_.emplace(home);
    }
    void TearDown() override {
        home_.reset();
        ToolsFixture::TearDown();
        // The folder goes last, once the base fixture has finished with the app that was using it.
        std::filesystem::remove_all(home);
    }
    // A failed ASSERT here leaves only this helper and not the test that called it, which then
    // runs on with the failure recorded.
    void OpenBackup() {
        OpenFromMenu("settingsButton");
        ASSERT_TRUE(Tap("Settings UI/Panel/ToggleBackupUI(true)"));
        ASSERT_TRUE(Visible("Settings UI/BackupUI"));
    }
    std::string Status() { return TextAt(std::string(kPanel) + "Status"); }
};

TEST_F(BackupScreenTest, BacksUpAndRestoresAfterShowingWhatTheFileHolds) {
    State s;
    s.coins = 1234;
    s.carrots = 5;
    s.flashcardProjects = {testing::CardSet("Capitals", 3)};
    LaunchWith(s);
    OpenBackup();
    const std::string items = std::to_string(St().ownedItems.size());  // the room a first run furnishes
    ASSERT_TRUE(Tap(std::string(kPanel) + "BackUpButton"));
    // The name carries the app's date and time to the minute, here 14 March 2026, 09:00.
    const auto file = home / "vantorel-2026-03-14-0900.vantorel-backup";
    EXPECT_EQ(Status(), "Backed up to " + file.string());
    ASSERT_TRUE(backup::ReadBackupFile(file)) << "a whole, readable backup";

    // Spent meanwhile; the restore brings the coins back.
    St().coins = 2;
    // Saves the spent coins as well, so the state that the restore replaces, and has to keep a
    // copy of, is the one with 2 coins.
    app->Session().Save("test");
    // Written after the backup and into the same folder, yet the field must still offer the
    // backup.
    std::ofstream(home / "notes.txt") << "front\tback\n";
    ASSERT_TRUE(Tap(std::string(kPanel) + "RestoreButton"));
    ASSERT_TRUE(Visible(std::string(kPanel) + "RestorePathInputField"));
    EXPECT_EQ(FieldText(std::string(kPanel) + "RestorePathInputField"), file.string())
        << "the newest is offered";
    // Entering a path is enough to have the file read: a bad one is refused in the status line, a
    // good one opens the confirmation.
    ASSERT_TRUE(Type(std::string(kPanel) + "RestorePathInputField", (home / "notes.txt").string()));
    EXPECT_EQ(Status(), "This file is not a Vantorel backup. Nothing was changed.");
    EXPECT_FALSE(Visible("Settings UI/BackupUI/RestoreConfirm"));

    ASSERT_TRUE(Type(std::string(kPanel) + "RestorePathInputField", file.string()));
    ASSERT_TRUE(Visible("Settings UI/BackupUI/RestoreConfirm"));
    const std::string summary = TextAt(std::string(kConfirm) + "Message");
    EXPECT_NE(summary.find("Backed up on 14 March 2026, 09:00\n1234 coins, 5 carrots\n" + items +
                           " items, 0 study sessions\n1 flashcard set with 3 cards"),
              std::string::npos)
        << summary;
    ASSERT_TRUE(Tap(std::string(kConfirm) + "CancelRestore"));
    EXPECT_EQ(St().coins, 2) << "a cancelled restore changes nothing";

    ASSERT_TRUE(Type(std::string(kPanel) + "RestorePathInputField", file.string()));
    ASSERT_TRUE(Tap(std::string(kConfirm) + "ConfirmRestore"));
    // The main screen starts anew over several frames. The loop ends as soon as the restored coins
    // are there and gives up after 120 frames, leaving the failure to the checks below.
    for (int i = 0; i < 120 && !(MainStarted() && St().coins == 1234); ++i) Frame();
    EXPECT_EQ(St().coins, 1234);
    EXPECT_EQ(Stored().coins, 1234);
    EXPECT_EQ(St().flashcardProjects[0].flashCards.size(), 3u);
    EXPECT_FALSE(Visible("Settings UI")) << "the main screen starts anew on the restored data";

    // What it replaced was kept.
    std::vector<std::filesystem::path> kept;
    for (const auto& e : std::filesystem::directory_iterator(dataDir / "backups")) kept.push_back(e.path());
    // Exactly one copy: the refused file and the cancelled restore must not have made any.
    ASSERT_EQ(kept.size(), 1u);
    backup::ReadResult old = backup::ReadBackupFile(kept[0]);
    ASSERT_TRUE(old) << old.message;
    EXPECT_EQ(old.contents->state.coins, 2);
    // A new start reads the stored data, so the old 2 coins would reappear here if anything had
    // saved them over the restore.
    Relaunch();
    EXPECT_EQ(St().coins, 1234);
}

// On a full disk the restore is not said to be done, and the data in use stays what it was.
TEST_F(BackupScreenTest, ARestoreThatCannotBeSavedSaysSoAndChangesNothing) {
    // The disk has to be in place before the app opens its files and has to outlive it. As a local
    // it would be gone by TearDown, so the test resets the app itself at the end.
    testing::FaultyDisk disk;
    State s;
    s.coins = 1234;
    LaunchWith(s);
    OpenBackup();
    ASSERT_TRUE(Tap(std::string(kPanel) + "BackUpButton"));
    const auto file = home / "vantorel-2026-03-14-0900.vantorel-backup";
    St().coins = 2;
    app->Session().Save("test");
    Frame();
    ASSERT_TRUE(Tap(std::string(kPanel) + "RestoreButton"));
    ASSERT_TRUE(Type(std::string(kPanel) + "RestorePathInputField", file.string()));
    // Fills up only now, so that the backup and its preview work and the restore alone fails to
    // write.
    disk.SetFull(true);
    ASSERT_TRUE(Tap(std::string(kConfirm) + "ConfirmRestore"));
    EXPECT_EQ(Status(), "Nothing was restored: the restored data could not be saved (the disk is full).");
    EXPECT_EQ(St().coins, 2);
    EXPECT_TRUE(Visible("Settings UI"));
    // With room again, a write left pending by the failed restore could succeed, and the relaunch
    // would bring it to light.
    disk.SetFull(false);
    Relaunch();
    EXPECT_EQ(St().coins, 2) << "no half of the restore is committed later";
    app.reset();  // its files are on this disk
}

}  // namespace
}  // namespace vantorel
