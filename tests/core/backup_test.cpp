// Backup files: what they hold, what they refuse, and a restore onto another data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "app/RunProgram.h"
#include "core/backup/BackupFiles.h"
#include "core/state/StateJson.h"
#include "core/state/StateStorage.h"
#include "platform/files/Sha256.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "support/AppFixture.h"
#include "tools/ReviewSchedule.h"

namespace vantorel::backup {
namespace {

// A fixed time makes the date in the summary and the names of kept copies the same on each run.
const vt::DateTime kNow{2026, 3, 14, 9, 5, 0};

// The sample user's data. The stored file of the first format is compared with it as well, so a
// changed value here breaks that test unless the file matches.
State Studied() {
    State s;
    s.coins = 1234;
    s.carrots = 17;
    s.bunnyName = "Mochi";
    for (const char* name : {"Lamp", "Rug", "Desk"}) {
        PlayerOwnedItem item;
        item.name = name;
        item.category = "Furniture";
        s.ownedItems.push_back(item);
    }
    s.ownedItems[0].x = 12.5f;
    s.ownedItems[0].visible = true;
    s.stats.sessionBlocks = {{3, 638'771'000'000'000'000, 638'771'018'000'000'000},
                             {7, 638'772'000'000'000'000, 638'772'036'000'000'000}};
    FlashCardProject kanji;
    kanji.title = "Kanji";
    kanji.lastQuizScore = 0.5f;
    // Tabs, quotes, line breaks and text beyond ASCII all have to survive the way through JSON and
    // back.
    kanji.flashCards = {{"日本", "にほん\tJapan"}, {"\"quoted\"", "two\nlines"}};
    // Appended and not assigned: a new State already has a default set with one card, which makes
    // two sets with three cards in the summary.
    s.flashcardProjects.push_back(kanji);
    return s;
}

// Fills a store with the state, three settings that belong in a backup and one that does not. The
// state needs at least one card in its first set, because that card is graded here.
void SeedPreferences(vt::PreferenceStore& prefs, const State& state) {
    SaveState(prefs, state, "seed");
    prefs.SetInt("lastTimerSliderValue", 45);
    prefs.SetString("timermodeLastPickedThatsNotBreak", "Stopwatch");
    tools::ReviewSchedule schedule;
    // Index 0 is the card of the default set, as Kanji was added behind it. One answer is enough
    // to give the schedule something to hold.
    tools::Answer(schedule, state.flashcardProjects[0].flashCards[0], tools::Grade::Good, 739'000);
    prefs.SetString(tools::kReviewScheduleKey, tools::ToText(schedule));
    prefs.SetString("loginUsername", "someone");  // the device's, not the backup's
}

// The file with its payload replaced and the header made to match it, as a careful forger would.
std::string Reheader(const std::string& payload, int version) {
    // The header is a single line of JSON, and its size and checksum cover only the payload after
    // the line break. As both are computed afresh, a refusal has to come from the version or from
    // the contents.
    return "{\"format\":\"vantorel-backup\",\"version\":" + std::to_string(version) +
           ",\"bytes\":" + std::to_string(payload.size()) + ",\"sha256\":\"" + vt::Sha256Hex(payload) +
           "\"}\n" + payload;
}

TEST(Backup, HoldsTheStateAndTheUsersSettingsOnly) {
    vt::MemoryPreferenceStore prefs;
    SeedPreferences(prefs, Studied());
    const std::string file = BackupNow(Studied(), prefs, kNow);
    ReadResult read = ReadBackup(file);
    ASSERT_TRUE(read) << read.message;
    // Comparing the JSON text covers every field that is written, without listing them here.
    EXPECT_EQ(ToJson(read.contents->state), ToJson(Studied()));
    std::vector<std::string> keys;
    for (const auto& e : read.contents->preferences) keys.push_back(e.key);
    // Two keys of the store are absent on purpose: STATE, because the state travels as its own
    // part of the file, and loginUsername, because it belongs to the device. The comparison also
    // fixes the order.
    EXPECT_EQ(keys, (std::vector<std::string>{tools::kReviewScheduleKey, "lastTimerSliderValue",
                                              "timermodeLastPickedThatsNotBreak"}));
    EXPECT_EQ(DescribeSummary(Summarize(*read.contents)),
              "Backed up on 14 March 2026, 09:05\nBunny: Mochi\n1234 coins, 17 carrots\n3 items, 2 study "
              "sessions\n2 flashcard sets with 3 cards")
        << "the default set and Kanji";
}

TEST(Backup, RefusesWhatItCannotTakeWhole) {
    vt::MemoryPreferenceStore prefs;
    const std::string good = BackupNow(Studied(), prefs, kNow);
    // Everything after the first line break is payload, since the header takes up exactly one
    // line.
    const std::string payload = good.substr(good.find('\n') + 1);
    std::string flipped = good;
    // Changes one bit near the end and leaves the length alone, so the size in the header still
    // fits and only the checksum can tell.
    flipped[flipped.size() - 10] ^= 0x01;
    std::string badState = payload;
    // The 12 is the length of the text being replaced, quotes included. The number becomes a
    // string, and the new checksum made by Reheader lets the file get as far as the check of its
    // values.
    badState.replace(badState.find("\"coins\":1234"), 12, "\"coins\":\"12\"");
    struct Case {
        const char* name;
        std::string text;
        Refusal refusal;
        std::string message;
    };
    // The expected messages also fix the order of the checks. A shortened file fails its checksum
    // too, but has to be reported as cut off, and a file whose header breaks off is still
    // recognised as a damaged backup and not as a foreign file.
    const std::vector<Case> cases = {
        {"a picture", "\x89PNG\r\n\x1a\n....", Refusal::Foreign,
         "This file is not a Vantorel backup. Nothing was changed."},
        {"other JSON", "{\"coins\":5}", Refusal::Foreign,
         "This file is not a Vantorel backup. Nothing was changed."},
        {"empty", "", Refusal::Foreign, "This file is not a Vantorel backup. Nothing was changed."},
        {"one bit flipped", flipped, Refusal::Damaged,
         "This backup is damaged (its contents do not match its checksum). Nothing was changed."},
        {"cut short", good.substr(0, good.size() - 20), Refusal::Damaged,
         "This backup is damaged (it is cut off). Nothing was changed."},
        {"header only", good.substr(0, good.find('\n') - 3), Refusal::Damaged,
         "This backup is damaged (its header is cut off). Nothing was changed."},
        {"a newer format", Reheader(payload, 2), Refusal::Newer,
         "This backup was made by a newer version of Vantorel; update Vantorel to restore it (format 2, this "
         "version reads 1). Nothing was changed."},
        {"a value of the wrong kind, checksum matching", Reheader(badState, 1), Refusal::Damaged,
         "This backup is damaged (unusable value at coins). Nothing was changed."},
        {"an unknown setting",
         Reheader("{\"created\":\"2026-03-14T09:00:00\",\"app\":\"0.1.0\",\"preferences\":"
                  "{\"loginUsername\":\"x\"},\"state\":{}}",
                  1),
         Refusal::Damaged,
         "This backup is damaged (it holds a setting this version does not know: loginUsername). Nothing was "
         "changed."},
    };
    for (const Case& c : cases) {
        ReadResult r = ReadBackup(c.text);
        EXPECT_FALSE(r) << c.name;
        EXPECT_EQ(r.refusal, c.refusal) << c.name;
        // Messages are compared whole, because they are what the user gets to read, including the
        // promise that nothing was changed.
        EXPECT_EQ(r.message, c.message) << c.name;
    }
}

// Gives each test a new folder of its own and removes it afterwards with all it holds.
struct BackupFolders : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override { dir = testing::FreshFolder("backup"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(BackupFolders, RestoreKeepsWhatItReplacesAndTakesTheRest) {
    // One store stands for the device the backup comes from, the other for the one it is restored
    // to.
    vt::MemoryPreferenceStore from, to;
    SeedPreferences(from, Studied());
    ASSERT_TRUE(WriteBackupFile(dir / "b.vantorel-backup", BackupNow(Studied(), from, kNow)).ok);

    State other;
    other.coins = 3;
    SaveState(to, other, "seed");
    to.SetInt("lastBreakSliderValue", 20);  // absent from the backup: it goes
    to.SetString("loginUsername", "device");

    ReadResult read = ReadBackupFile(dir / "b.vantorel-backup");
    ASSERT_TRUE(read) << read.message;
    // Takes the current state as an argument besides the store, since both go into the copy it
    // keeps before replacing anything.
    RestoreOutcome r = Restore(*read.contents, other, to, dir / "kept", kNow);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(to.GetString("STATE"), ToJson(Studied()));
    EXPECT_EQ(to.GetInt("lastTimerSliderValue"), 45);
    EXPECT_EQ(to.GetString(tools::kReviewScheduleKey), from.GetString(tools::kReviewScheduleKey));
    // A restore replaces the settings and does not merge them: one that the backup lacks is
    // removed, while the device's own login name stays.
    EXPECT_FALSE(to.HasKey("lastBreakSliderValue"));
    EXPECT_EQ(to.GetString("loginUsername"), "device");

    ReadResult kept = ReadBackupFile(r.keptAs);
    ASSERT_TRUE(kept) << kept.message;
    EXPECT_EQ(kept.contents->state.coins, 3);
    // The copy follows the same rule as any backup: the slider value is in it, the login name is
    // not.
    ASSERT_EQ(kept.contents->preferences.size(), 1u);
    EXPECT_EQ(kept.contents->preferences[0].key, "lastBreakSliderValue");
    // A second restore in the same minute keeps its own copy.
    EXPECT_NE(Restore(*read.contents, other, to, dir / "kept", kNow).keptAs, r.keptAs);
}

TEST_F(BackupFolders, NothingChangesWhenTheCurrentDataCannotBeKept) {
    vt::MemoryPreferenceStore prefs;
    State mine;
    mine.coins = 3;
    SaveState(prefs, mine, "seed");
    // A plain file stands where the folder for kept copies should be, so no copy can be made there
    // and the restore has to stop before its first change.
    std::ofstream(dir / "not-a-folder") << "x";
    vt::MemoryPreferenceStore empty;
    ReadResult read = ReadBackup(BackupNow(Studied(), empty, kNow));
    ASSERT_TRUE(read);
    RestoreOutcome r = Restore(*read.contents, mine, prefs, dir / "not-a-folder", kNow);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("Nothing was restored"), std::string::npos) << r.message;
    EXPECT_EQ(prefs.GetString("STATE"), ToJson(mine));

    // A missing folder is reported and not created, so a mistyped path does not leave new folders
    // behind.
    FileOutcome w = WriteBackupFile(dir / "missing" / "b.vantorel-backup", "x");
    EXPECT_FALSE(w.ok);
    EXPECT_EQ(w.message, "The backup could not be written to " +
                             (dir / "missing" / "b.vantorel-backup").string() +
                             ": the folder does not exist.");
}

// A store whose commits fail, as on a full disk.
struct FullStore : vt::MemoryPreferenceStore {
    // Values set on this store still change in memory and only the commit fails. A restore that
    // has already set them must therefore put the old ones back itself.
    bool Flush() override { return false; }
    std::string FlushProblem() const override { return "the disk is full"; }
};

// A restore that cannot be committed is not said to be done, and leaves no half of it to be committed later.
TEST_F(BackupFolders, NothingIsRestoredWhenTheRestoredDataCannotBeSaved) {
    FullStore prefs;
    State mine;
    mine.coins = 3;
    SaveState(prefs, mine, "seed");
    // Absent from the backup, so a restore would remove it. After the failure it has to be there
    // with its old value.
    prefs.SetInt("lastBreakSliderValue", 20);
    vt::MemoryPreferenceStore from;
    SeedPreferences(from, Studied());
    ReadResult read = ReadBackup(BackupNow(Studied(), from, kNow));
    ASSERT_TRUE(read);
    RestoreOutcome r = Restore(*read.contents, mine, prefs, dir / "kept", kNow);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "Nothing was restored: the restored data could not be saved (the disk is full).");
    EXPECT_EQ(prefs.GetString("STATE"), ToJson(mine));
    EXPECT_EQ(prefs.GetInt("lastBreakSliderValue"), 20);
    // These keys came only from the backup. If they were still in the store, its next commit would
    // save half of the restore.
    EXPECT_FALSE(prefs.HasKey("lastTimerSliderValue"));
    EXPECT_FALSE(prefs.HasKey(tools::kReviewScheduleKey));
}

// The file goes through a temporary one of its own: a file of the user's beside it is never touched,
// and nothing is left behind.
TEST_F(BackupFolders, WritingLeavesTheUsersOtherFilesAlone) {
    // Takes the most obvious name for a temporary file, so that a writer using that name would
    // overwrite it.
    std::ofstream(dir / "b.vantorel-backup.part") << "mine";
    FileOutcome w = WriteBackupFile(dir / "b.vantorel-backup", "backup");
    ASSERT_TRUE(w.ok) << w.message;
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
    // Comparing the whole set shows both that the user's file is still there and that no temporary
    // file remains.
    EXPECT_EQ(names, (std::set<std::string>{"b.vantorel-backup", "b.vantorel-backup.part"}));
    std::ifstream part(dir / "b.vantorel-backup.part");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(part), {}), "mine");
}

// Made by `vantorel --backup` of the build that introduced the format, from the data above; a later build
// must keep restoring it.
TEST(Backup, RestoresTheFirstFormatsFile) {
    ReadResult read = ReadBackupFile(std::filesystem::path(VT_SOURCE_DIR) /
                                     "../tests/core/fixtures/backup-v1.vantorel-backup");
    ASSERT_TRUE(read) << read.message;
    EXPECT_EQ(ToJson(read.contents->state), ToJson(Studied()));
    EXPECT_EQ(read.contents->app, "0.1.0");
    ASSERT_EQ(read.contents->preferences.size(), 3u);
    // In the order of keys checked further up, the second entry is lastTimerSliderValue, seeded as
    // 45.
    EXPECT_EQ(read.contents->preferences[1].i, 45);
}

// The command line on two data folders: what one backs up, the other restores, and a refusal changes nothing.
TEST_F(BackupFolders, TheCommandLineMovesEverythingToAnotherFolder) {
    std::string error;
    for (const char* folder : {"a", "b"}) std::filesystem::create_directories(dir / folder);
    {
        // Both stores live in this inner block, so they are closed before the program under test
        // opens the same files.
        auto a = vt::SqlitePreferenceStore::Open(dir / "a" / "preferences.sqlite3", &error);
        ASSERT_TRUE(a) << error;
        SeedPreferences(*a, Studied());
        ASSERT_TRUE(a->Flush());
        auto b = vt::SqlitePreferenceStore::Open(dir / "b" / "preferences.sqlite3", &error);
        State other;
        other.coins = 3;
        SaveState(*b, other, "seed");
        ASSERT_TRUE(b->Flush());
    }
    const std::string file = (dir / "moved.vantorel-backup").string();
    // Puts the program itself in front, as RunProgram takes it as the first argument. The list is
    // passed by value, so the insertion touches only this copy.
    auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), VT_APP_BINARY);
        return testing::RunProgram(args, dir);
    };
    auto backup = run({"--backup", file, "--data-dir", (dir / "a").string()});
    ASSERT_TRUE(backup.ExitedWith(0)) << backup.Describe();
    EXPECT_EQ(backup.out, "Backed up to " + file + "\n");

    std::ofstream(dir / "foreign.txt") << "front\tback\n";
    // The --yes rules out a missing answer as the cause, which leaves the file itself as the
    // reason for the refusal.
    auto refused =
        run({"--restore", (dir / "foreign.txt").string(), "--yes", "--data-dir", (dir / "b").string()});
    EXPECT_TRUE(refused.ExitedWith(1)) << refused.Describe();
    EXPECT_EQ(refused.err, "This file is not a Vantorel backup. Nothing was changed.\n");

    // Without --yes the program asks first. No answer is given here, and that has to count as a
    // no, with exit code 1 and nothing changed.
    auto unanswered = run({"--restore", file, "--data-dir", (dir / "b").string()});
    EXPECT_TRUE(unanswered.ExitedWith(1)) << unanswered.Describe();
    EXPECT_TRUE(unanswered.out.ends_with("? [y/N] Nothing was changed.\n")) << unanswered.out;
    {
        // Opened in its own block again, so that this store is closed before the next run works on
        // the folder.
        auto b = vt::SqlitePreferenceStore::Open(dir / "b" / "preferences.sqlite3", &error);
        ASSERT_TRUE(b) << error;
        EXPECT_EQ(FromJson<State>(b->GetString("STATE")).value->coins, 3)
            << "refused and unanswered: unchanged";
    }

    auto restored = run({"--restore", file, "--yes", "--data-dir", (dir / "b").string()});
    ASSERT_TRUE(restored.ExitedWith(0)) << restored.Describe();
    EXPECT_NE(restored.out.find("1234 coins, 17 carrots"), std::string::npos) << restored.out;
    auto b = vt::SqlitePreferenceStore::Open(dir / "b" / "preferences.sqlite3", &error);
    ASSERT_TRUE(b) << error;
    EXPECT_EQ(b->GetString("STATE"), ToJson(Studied()));
    EXPECT_EQ(b->GetInt("lastTimerSliderValue"), 45);
    // Folder a had a login name and b had none, so finding one here would mean that the backup had
    // carried it over.
    EXPECT_FALSE(b->HasKey("loginUsername"));
    ASSERT_TRUE(std::filesystem::is_directory(dir / "b" / "backups"));
    // One copy in all: neither the refused nor the unanswered run may have left one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "b" / "backups"), {}), 1);
}

// Data that cannot be read gives no backup: one of the default state would pass for the user's data.
TEST_F(BackupFolders, TheCommandLineBacksUpNoUnreadableData) {
    std::string error;
    {
        auto a = vt::SqlitePreferenceStore::Open(dir / "preferences.sqlite3", &error);
        ASSERT_TRUE(a) << error;
        // JSON that breaks off after the first key, so the stored text exists but cannot be
        // parsed.
        a->SetString("STATE", "{\"coins\":");
        ASSERT_TRUE(a->Flush());
    }
    const std::filesystem::path file = dir / "b.vantorel-backup";
    auto backup =
        testing::RunProgram({VT_APP_BINARY, "--backup", file.string(), "--data-dir", dir.string()}, dir);
    EXPECT_TRUE(backup.ExitedWith(1)) << backup.Describe();
    EXPECT_TRUE(backup.err.ends_with("vantorel: nothing was backed up\n")) << backup.err;
    // The exit code alone would not be enough: a file left behind could later be taken for a real
    // backup.
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace vantorel::backup
