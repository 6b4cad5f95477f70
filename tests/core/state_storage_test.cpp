#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "core/state/StateJson.h"
#include "core/state/StateStorage.h"
#include "platform/log/Log.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace vantorel {
namespace {
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A store whose disk is gone: every flush fails.
class FailingStore final : public vt::MemoryPreferenceStore {
  public:
    bool Flush() override { return false; }
};

class StateStorage : public testing::Test {
  protected:
    void SetUp() override {
        vt::log::SetStderrEnabled(false);
        std::string pattern = (fs::temp_directory_path() / "vt-state-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        logFrom_ = vt::log::LinesFrom(SIZE_MAX).next;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder_, ec);
        vt::log::SetStderrEnabled(true);
    }

    // Log lines written since the test began (or since the last call).
    std::vector<std::string> NewLogLines() {
        auto h = vt::log::LinesFrom(logFrom_);
        logFrom_ = h.next;
        return h.lines;
    }

    std::unique_ptr<vt::SqlitePreferenceStore> OpenStore() {
        std::string error;
        auto store = vt::SqlitePreferenceStore::Open(folder_ / "prefs.db", &error);
        EXPECT_TRUE(store) << error;
        return store;
    }

    std::vector<fs::path> KeptAsideFiles() const {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(folder_))
            if (e.path().filename().string().rfind("state-damaged-", 0) == 0) files.push_back(e.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    fs::path folder_;
    size_t logFrom_ = 0;
};

TEST_F(StateStorage, FirstRunLoadsDefaultsAndLogsThem) {
    vt::MemoryPreferenceStore prefs;
    LoadOutcome out = LoadState(prefs, folder_);
    EXPECT_FALSE(out.damaged);
    EXPECT_EQ(out.state, State{});
    EXPECT_FALSE(prefs.HasKey(kStateKey));  // loading writes nothing
    EXPECT_EQ(NewLogLines(), std::vector<std::string>{"[Loading state]\n" + ToJson(State{})});
}

TEST_F(StateStorage, LoadLogsTheRecordWrittenAgainWithDefaultsFilledIn) {
    vt::MemoryPreferenceStore prefs;
    prefs.SetString(kStateKey, R"({"coins":12,"unknownKey":1})");
    LoadOutcome out = LoadState(prefs, folder_);
    EXPECT_EQ(out.state.coins, 12);
    State expected;
    expected.coins = 12;
    EXPECT_EQ(NewLogLines(), std::vector<std::string>{"[Loading state]\n" + ToJson(expected)});
}

TEST_F(StateStorage, SaveWritesFlushesAndLogsAndLoadReadsItBack) {
    State s;
    s.powerSaverToggle = true;
    s.bunnyName = "";
    s.stats.sessionBlocks.push_back(SessionBlock{4, 638712345678901234, 638712345678901299});
    {
        auto prefs = OpenStore();
        SaveState(*prefs, s, "Saving powersave toggle: True");
        ASSERT_TRUE(prefs->Flush());
        EXPECT_EQ(prefs->GetString(kStateKey), ToJson(s));
        EXPECT_EQ(NewLogLines(), std::vector<std::string>{"[Saving powersave toggle: True]\n" + ToJson(s)});
        // A second connection reads the file itself, before this store closes.
        std::string error;
        auto other = vt::SqlitePreferenceStore::Open(folder_ / "prefs.db", &error);
        ASSERT_TRUE(other) << error;
        EXPECT_EQ(other->GetString(kStateKey), ToJson(s));
    }
    auto prefs = OpenStore();
    LoadOutcome out = LoadState(*prefs, folder_);
    EXPECT_FALSE(out.damaged);
    EXPECT_EQ(out.state, s);
    EXPECT_EQ(out.state.bunnyName, "");
}

TEST_F(StateStorage, UnknownKeysAreGoneAfterTheNextSave) {
    vt::MemoryPreferenceStore prefs;
    prefs.SetString(kStateKey, R"({"carrots":3,"retiredField":[1,2,3]})");
    LoadOutcome out = LoadState(prefs, folder_);
    SaveState(prefs, out.state, "Saving carrots");
    EXPECT_EQ(prefs.GetString(kStateKey).find("retiredField"), std::string::npos);
    EXPECT_EQ(LoadState(prefs, folder_).state.carrots, 3);
}

// The first save after a load may store the text the load logged: only when it is that state's text.
TEST_F(StateStorage, TheFirstSaveAfterALoadStoresAndLogsTheSavedStatesOwnText) {
    struct Case {
        const char* name;
        void (*change)(State&);
    };
    const Case cases[] = {
        {"unchanged", [](State&) {}},
        {"a coin more", [](State& s) { ++s.coins; }},
        {"0 becomes -0", [](State& s) { s.ownedItems[0].x = -0.f; }},
        {"a block more", [](State& s) { s.stats.sessionBlocks.push_back(SessionBlock{}); }},
        {"a name", [](State& s) { s.bunnyName = "Mochi"; }},
        {"not finite", [](State& s) { s.ownedItems[0].y = std::numeric_limits<float>::quiet_NaN(); }},
    };
    for (const Case& c : cases) {
        vt::MemoryPreferenceStore prefs;
        prefs.SetString(kStateKey, R"({"coins":3,"ownedItems":[{"name":"chair","x":0}]})");
        State s = LoadState(prefs, folder_).state;
        c.change(s);
        NewLogLines();
        const std::string json = ToJson(s);
        // What writing the text logs (a value that is not finite is warned of), then the save's line.
        std::vector<std::string> expected = NewLogLines();
        expected.push_back("[Saving]\n" + json);
        SaveState(prefs, s, "Saving");
        EXPECT_EQ(NewLogLines(), expected) << c.name;
        EXPECT_EQ(prefs.GetString(kStateKey), json) << c.name;
        // Written out again: the kept text serves one save at most.
        ++s.coins;
        SaveState(prefs, s, "Saving");
        EXPECT_EQ(prefs.GetString(kStateKey), ToJson(s)) << c.name;
    }
}

// A load logs the stored text as it stands only when the mark a save wrote beside it still holds for
// it; any other text is logged as the record written out again.
TEST_F(StateStorage, ALoadLogsTheStoredTextOnlyWhenItsMarkHoldsForIt) {
    State s;
    s.coins = 41;
    s.stats.sessionBlocks.push_back(SessionBlock{2, 638712345678901234, 638712345678901299});
    const std::string json = ToJson(s);
    struct Case {
        const char* name;
        void (*edit)(vt::PreferenceStore&, const std::string& json);
    };
    const Case cases[] = {
        {"as saved", [](vt::PreferenceStore&, const std::string&) {}},
        {"spaced by hand",
         [](vt::PreferenceStore& p, const std::string& j) { p.SetString(kStateKey, " " + j); }},
        {"with a field of an older build",
         [](vt::PreferenceStore& p, const std::string& j) {
             p.SetString(kStateKey, "{\"retired\":1," + j.substr(1));
         }},
        {"the same length, in another order",
         [](vt::PreferenceStore& p, const std::string& j) {
             const std::string first = R"({"coins":41,"carrots":0,)";
             ASSERT_EQ(j.rfind(first, 0), 0u);
             p.SetString(kStateKey, R"({"carrots":0,"coins":41,)" + j.substr(first.size()));
         }},
        {"without a mark", [](vt::PreferenceStore& p, const std::string&) { p.DeleteKey(kStateMarkKey); }},
    };
    for (const Case& c : cases) {
        vt::MemoryPreferenceStore prefs;
        SaveState(prefs, s, "Saving");
        c.edit(prefs, json);
        NewLogLines();
        EXPECT_EQ(ToJson(LoadState(prefs, folder_).state), json) << c.name;
        EXPECT_EQ(NewLogLines(), std::vector<std::string>{"[Loading state]\n" + json}) << c.name;
        // The start-up's save of the state just loaded leaves the store holding that state's own text.
        SaveState(prefs, s, "Saving");
        EXPECT_EQ(NewLogLines(), std::vector<std::string>{"[Saving]\n" + json}) << c.name;
        EXPECT_EQ(prefs.GetString(kStateKey), json) << c.name;
    }
}

// Another text stored between the load and the start-up's save (a restore, a cloud load) is not kept:
// the save writes the state it is given.
TEST_F(StateStorage, ASaveAfterTheStoredTextChangedWritesTheStateItIsGiven) {
    vt::MemoryPreferenceStore prefs;
    State s;
    s.coins = 5;
    SaveState(prefs, s, "Saving");
    State loaded = LoadState(prefs, folder_).state;
    prefs.SetString(kStateKey, R"({"coins":900})");
    NewLogLines();
    SaveState(prefs, loaded, "Saving");
    EXPECT_EQ(NewLogLines(), std::vector<std::string>{"[Saving]\n" + ToJson(s)});
    EXPECT_EQ(prefs.GetString(kStateKey), ToJson(s));
    EXPECT_EQ(LoadState(prefs, folder_).state.coins, 5);
}

// The start-up's shortcut holds for the store the state was loaded from: another store in the same
// process (a second app running in a test) that holds a different saved text still gets the state.
TEST_F(StateStorage, ASaveToAnotherStoreWritesTheStateEvenWhenItEqualsTheLastLoadedOne) {
    vt::MemoryPreferenceStore first, second;
    State older, loaded;
    older.coins = 3;
    loaded.coins = 7;
    SaveState(first, older, "Saving");
    SaveState(second, loaded, "Saving");
    loaded = LoadState(second, folder_).state;
    SaveState(first, loaded, "Saving");
    EXPECT_EQ(first.GetString(kStateKey), ToJson(loaded));
    EXPECT_EQ(LoadState(first, folder_).state.coins, 7);
}

TEST_F(StateStorage, ASaveIsLoggedAtOnceAndWaitsForTheFlush) {
    FailingStore prefs;
    SaveState(prefs, State{}, "Saving coins");
    EXPECT_EQ(prefs.GetString(kStateKey), ToJson(State{}));  // pending in memory
    auto lines = NewLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "[Saving coins]\n" + ToJson(State{}));
}

TEST_F(StateStorage, UnreadableStateIsKeptAsideTwiceAndDefaultsReturned) {
    const std::string damaged = R"({"coins":120,"ownedItems":[{"name":"lamp")";  // cut off mid-write
    const vt::ManualClock clock(vt::DateTime{2024, 3, 1, 9, 30, 0, 0});
    {
        auto prefs = OpenStore();
        prefs->SetString(kStateKey, damaged);
        ASSERT_TRUE(prefs->Flush());
        LoadOutcome out = LoadState(*prefs, folder_, clock);
        EXPECT_TRUE(out.damaged);
        EXPECT_EQ(out.state, State{});
        const fs::path expectedFile =
            folder_ / ("state-damaged-" + std::to_string(clock.NowTicks()) + ".json");
        EXPECT_EQ(out.keptAside, expectedFile.string());
        EXPECT_EQ(ReadFile(expectedFile), damaged);

        auto lines = NewLogLines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_NE(lines[0].find("STATE.damaged"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(expectedFile.string()), std::string::npos) << lines[0];
        EXPECT_EQ(lines[1], "[Loading state]\n" + ToJson(State{}));
    }
    // The key copy was flushed; reopening reads it from disk.
    auto prefs = OpenStore();
    EXPECT_EQ(prefs->GetString(kDamagedStateKey), damaged);
    EXPECT_EQ(prefs->GetString(kStateKey), damaged);  // untouched until the next save

    // A second failure at the same moment keeps the first file as it was.
    prefs->SetString(kStateKey, "second damage");
    LoadOutcome again = LoadState(*prefs, folder_, clock);
    EXPECT_TRUE(again.damaged);
    auto files = KeptAsideFiles();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(again.keptAside,
              (folder_ / ("state-damaged-" + std::to_string(clock.NowTicks()) + "-1.json")).string());
    EXPECT_EQ(ReadFile(again.keptAside), "second damage");
    EXPECT_EQ(ReadFile(folder_ / ("state-damaged-" + std::to_string(clock.NowTicks()) + ".json")), damaged);
}

TEST_F(StateStorage, UnreadableStateStaysInTheStoreWhenNoFileCanBeWritten) {
    vt::MemoryPreferenceStore prefs;
    prefs.SetString(kStateKey, "{oops");
    const fs::path notAFolder = folder_ / "occupied";
    std::ofstream(notAFolder) << "x";
    LoadOutcome out = LoadState(prefs, notAFolder);
    EXPECT_TRUE(out.damaged);
    EXPECT_TRUE(out.keptAside.empty());
    EXPECT_EQ(prefs.GetString(kDamagedStateKey), "{oops");
    auto lines = NewLogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("STATE.damaged"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("no file"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace vantorel
