// Nothing the user did is lost or half kept: an operation reaches the disk whole, a power cut at any
// sync leaves the state before or after it, a full disk is told and caught up on, and a stored state
// that cannot be read whole is kept aside and told about.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "app/AppRuntime.h"
#include "core/state/StateJson.h"
#include "core/state/StateStorage.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "store/store_fixture.h"
#include "support/FaultyDisk.h"

namespace vantorel {
namespace {

namespace fs = std::filesystem;

class Durability : public testing::StoreFixture {
  protected:
    fs::path StoreFile() const { return dataDir / "preferences.sqlite3"; }

    // The saved state's text as the next start would find it on disk.
    std::string OnDisk() {
        std::string error;
        auto store = vt::SqlitePreferenceStore::Open(StoreFile(), &error);
        EXPECT_TRUE(store) << error;
        return store ? store->GetString(kStateKey) : "";
    }
    std::string Notice() { return Ui("SaveNotice/Panel/Message").GetComponent<vt::Text>()->text; }

    // Opens the store on an item, ready for its purchase button.
    void ReadyToBuyPizza() {
        LaunchWith(R"("coins": 40, "hmTutorialCompleted": true)");
        OpenStore();
        ASSERT_TRUE(OpenItem("pizza"));
    }
    bool BuyPizza() { return Press(std::string(testing::kCard) + "genericPopupButtons/BuywithcoinButton"); }

    // A power cut at each sync of an operation: what is on disk afterwards is the state before it or the
    // state after it, and it is the state after it whenever the app went on as if it was saved.
    void CutPowerAtEverySync(testing::FaultyDisk& disk, const std::function<void()>& ready,
                             const std::function<void()>& operation) {
        for (int cut = 1; cut < 50; ++cut) {
            SCOPED_TRACE("power cut at sync " + std::to_string(cut));
            ready();
            const std::string before = OnDisk();
            disk.CutPowerAtSync(cut);
            operation();
            const bool told = !app->Session().SaveProblem().empty();
            const std::string after = ToJson(St());
            const bool cutHappened = disk.PowerIsOff();
            app.reset();  // the machine is off: nothing more reaches the disk
            disk.CutPowerAtSync(0);
            std::error_code ec;
            fs::remove(fs::path(StoreFile()) += "-shm", ec);  // shared memory does not survive a cut
            const std::string found = OnDisk();
            EXPECT_TRUE(found == before || found == after) << found;
            if (!told) {
                EXPECT_EQ(found, after) << "the app went on as if saved";
            }
            if (!cutHappened) return;  // every sync of the operation was passed
        }
        ADD_FAILURE() << "the operation never stopped syncing";
    }
};

TEST_F(Durability, AnOperationsSavesReachTheDiskTogetherWhenItEnds) {
    ReadyToBuyPizza();
    const std::string before = OnDisk();
    // The button's handler alone, as a click runs it within a frame: it pays, raises the meter and adds
    // the item, three saves.
    ASSERT_TRUE(Ui(std::string(testing::kCard) + "genericPopupButtons/BuywithcoinButton")
                    .GetComponent<vt::Button>()
                    ->Press());
    EXPECT_EQ(OnDisk(), before) << "part of the purchase reached the disk before the operation ended";
    app->EndOperation();
    State stored = *FromJson<State>(OnDisk()).value;
    EXPECT_EQ(stored.coins, 0);
    EXPECT_EQ(std::count_if(stored.ownedItems.begin(), stored.ownedItems.end(),
                            [](const PlayerOwnedItem& i) { return i.name == "pizza"; }),
              1);
    EXPECT_EQ(OnDisk(), ToJson(St()));
}

TEST_F(Durability, APowerCutAtAnySyncOfAPurchaseLeavesItWholeOrUndone) {
    testing::FaultyDisk disk;
    CutPowerAtEverySync(
        disk, [&] { ReadyToBuyPizza(); },
        [&] {
            BuyPizza();
            app->EndOperation();
        });
}

TEST_F(Durability, APowerCutAtAnySyncOfASessionsEndLeavesItWholeOrUndone) {
    testing::FaultyDisk disk;
    CutPowerAtEverySync(
        disk,
        [&] {
            LaunchWith(R"("hmTutorialCompleted": true)");
            Script& s = *Script::Instance();
            s.StudyButton();
            Ui("Study Settings UI/timerSlider").GetComponent<vt::Slider>()->SetValue(10);
            s.StartStudyButton();
            for (int i = 0; i < 2 * 599; ++i) app->Frame(0.5f);  // a second before the end
        },
        [&] {
            for (int i = 0; i < 4; ++i) app->Frame(0.5f);
            EXPECT_FALSE(Script::Instance()->Timer().timerStarted);
        });
}

TEST_F(Durability, AFullDiskIsToldKeepsTheChangeAndCatchesUpWithTheNextSave) {
    testing::FaultyDisk disk;
    ReadyToBuyPizza();
    const std::string before = OnDisk();
    disk.SetFull(true);
    ASSERT_TRUE(BuyPizza());
    app->Frame(1.f / 60.f);
    EXPECT_TRUE(Visible("SaveNotice"));
    EXPECT_NE(Notice().find("Vantorel could not save: the disk is full"), std::string::npos) << Notice();
    EXPECT_EQ(OnDisk(), before);
    EXPECT_EQ(OwnedCount("pizza"), 1) << "the purchase is kept, waiting to be saved";

    Press("SaveNotice/Panel/CloseSaveNotice");
    disk.SetFull(false);
    app->Frame(1.f / 60.f);
    EXPECT_FALSE(Visible("SaveNotice")) << "nothing new was saved, so nothing was tried again";
    Script::Instance()->Bunny().BunnyNameOnEndEdit("Clover");
    app->Frame(1.f / 60.f);
    EXPECT_TRUE(Visible("SaveNotice"));
    EXPECT_NE(Notice().find("could save again"), std::string::npos) << Notice();
    State stored = *FromJson<State>(OnDisk()).value;
    EXPECT_EQ(stored.coins, 0);
    EXPECT_EQ(stored.bunnyName, "Clover");
    EXPECT_EQ(OnDisk(), ToJson(St()));
    app.reset();  // its files are on this disk
}

TEST_F(Durability, TheAppStartsOnAFullDisk) {
    LaunchWith(R"("coins": 7)");
    app->Shutdown();
    testing::FaultyDisk disk;
    disk.SetFull(true);
    Launch();
    EXPECT_EQ(St().coins, 7);
    // The start-up saves what it has just read: the store has nothing new to write, so nothing fails.
    EXPECT_FALSE(Visible("SaveNotice"));
    Script::Instance()->Bunny().BunnyNameOnEndEdit("Clover");
    app->Frame(1.f / 60.f);
    EXPECT_TRUE(Visible("SaveNotice")) << "the first change that cannot be written is told";
    EXPECT_EQ(St().bunnyName, "Clover");
    app.reset();  // its files are on this disk
}

std::vector<fs::path> KeptFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind("state-damaged-", 0) == 0) files.push_back(e.path());
    return files;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(Durability, PartlyUnreadableStateIsKeptAsideAndTheUserToldWhatWasReset) {
    struct Case {
        const char* members;
        const char* reset;
    } cases[] = {
        {R"("coins": "2000000", "carrots": 5)", "coins"},
        {R"("coins": 2147483648, "carrots": 5)", "coins"},
        {R"("ownedItems": {}, "carrots": 5)", "ownedItems"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        const std::string original = std::string("{") + c.members + "}";
        LaunchFresh(original, nullptr, "2026-03-14T09:00:00");
        EXPECT_EQ(St().carrots, 5) << "what could be read is kept";
        ASSERT_TRUE(Visible("DamagedStateNotice"));
        const std::string notice = Ui("DamagedStateNotice/Panel/Message").GetComponent<vt::Text>()->text;
        EXPECT_NE(notice.find(c.reset), std::string::npos) << notice;
        auto files = KeptFiles(dataDir);
        ASSERT_EQ(files.size(), 1u);
        EXPECT_NE(notice.find(files[0].string()), std::string::npos) << notice;
        EXPECT_EQ(ReadAll(files[0]), original);
        EXPECT_EQ(app->Prefs().GetString(kDamagedStateKey), original);
    }
}

TEST_F(Durability, AStateRowTheStoreCannotReadIsKeptAsideBeforeItIsReplaced) {
    struct Case {
        const char* sql;
        const char* kept;
    } cases[] = {
        {"INSERT INTO prefs(key, type, ivalue) VALUES('STATE', 0, 5)", "5"},
        {"INSERT INTO prefs(key, type, tvalue) VALUES('STATE', 2, NULL)", ""},
        {"INSERT INTO prefs(key, type, tvalue) VALUES('STATE', 7, '{\"coins\":3}')", "{\"coins\":3}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        LaunchWith("");
        app.reset();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "DELETE FROM prefs WHERE key = 'STATE'", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        for (const auto& f : KeptFiles(dataDir)) fs::remove(f);

        Launch();
        EXPECT_TRUE(Visible("DamagedStateNotice"));
        auto files = KeptFiles(dataDir);
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(ReadAll(files[0]), c.kept);
        EXPECT_EQ(app->Prefs().GetString(kDamagedStateKey), c.kept);
    }
}

TEST_F(Durability, ADamagedOrEmptyPreferenceFileIsMovedAsideAndTold) {
    for (const std::string& contents : {std::string("this is not a database, it is a poem"), std::string()}) {
        SCOPED_TRACE(contents.empty() ? "empty file" : "garbage");
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        std::ofstream(StoreFile(), std::ios::binary) << contents;
        Launch();
        ASSERT_TRUE(Visible("DamagedStateNotice"));
        const std::string notice = Ui("DamagedStateNotice/Panel/Message").GetComponent<vt::Text>()->text;
        const fs::path moved = fs::path(StoreFile()) += ".damaged-1";
        EXPECT_NE(notice.find(moved.string()), std::string::npos) << notice;
        EXPECT_EQ(ReadAll(moved), contents);
    }
}

TEST_F(Durability, ASecondInstanceOnTheSameFolderStaysOut) {
    LaunchWith(R"("coins": 12)");
    Options o;
    o.headless = o.driver = true;
    o.dataDir = dataDir;
    {
        AppRuntime second(o);
        std::string error;
        EXPECT_FALSE(second.Start(&error));
        EXPECT_NE(error.find("Vantorel is already running with the data folder"), std::string::npos) << error;
    }
    // The first one goes on undisturbed.
    St().coins = 13;
    app->Session().Save("Saving added coins: 1");
    app->Frame(1.f / 60.f);
    EXPECT_EQ(FromJson<State>(OnDisk()).value->coins, 13);
}

}  // namespace
}  // namespace vantorel
