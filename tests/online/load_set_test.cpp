// The basic login's payload: what it carries, and how a received one is merged into the saved state part
// by part, up to the first part that cannot be read.
#include <gtest/gtest.h>

#include "core/Script.h"
#include "core/state/StateJson.h"
#include "online/ExportPayload.h"
#include "platform/engine/Graphic.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "support/AppFixture.h"

namespace vantorel {
namespace {

// A payload as the account server hands it back, with some members replaced.
std::string Payload(const std::string& coins, const std::string& carrots, const std::string& music,
                    const std::string& uses, const std::string& todo = R"("{\"todoListItems\":[]}")") {
    // The arguments are spliced in as raw JSON, so callers pass a bare number, a quoted string or
    // null. Owned items, to-do list, stats and flashcards travel as strings that themselves hold
    // JSON, hence the backslashes kept by the raw literals.
    return R"({"coins":)" + coins + R"(,"carrots":)" + carrots +
           R"(,"redeemedRefPrize":0,"refUserRedeemed":0,"playerowneditems":"{\"ownedList\":[{\"name\":\"lamp\",\"visible\":true}]}","todo":)" +
           todo + R"(,"musicowned":)" + music + R"(,"savedtimeandusesleft":)" + uses +
           R"(,"stats":"{\"sessionBlocks\":[{\"color\":4,\"sessionStarted\":10,\"sessionEnded\":20}]}","flashcards":"{\"projects\":[]}"})";
}

// The second row holds the values that leave the saved ones alone: coins 0 keeps 9, uses -1 keeps
// 4, and a music list of just the two named tracks keeps "mine". Uses 0 does count as a value and
// replaces 4. The word "Loaded" comes with the coins part, so the second report starts at "3
// carrots".
TEST(LoadSet, EachPartFollowsItsOwnRule) {
    struct Case {
        const char *coins, *carrots, *music, *uses;
        const char* report;
        int coinsAfter, carrotsAfter, usesAfter;
        const char* musicAfter;
    } cases[] = {
        {"120", "5", R"("Lo-fi Beats Mix,Clock Ticking Sound,Rain")", "0",
         "Loaded 120 coins, 5 carrots, owned items, todo list, music, flashcards, stats", 120, 5, 0,
         "Lo-fi Beats Mix,Clock Ticking Sound,Rain"},
        {"0", "3", R"("Lo-fi Beats Mix,Clock Ticking Sound")", "-1",
         "3 carrots, owned items, todo list, flashcards, stats", 9, 3, 4, "mine"},
    };
    // The state starts with values that differ from both payloads, so a kept value can be told
    // from an overwritten one.
    for (const Case& c : cases) {
        State st;
        st.coins = 9;
        st.carrots = 1;
        st.dailyLuckRewardUsesLeft = 4;
        st.musicOwned = "mine";
        LoadSetOutcome out = ApplyExportData(st, Payload(c.coins, c.carrots, c.music, c.uses));
        EXPECT_FALSE(out.failed) << out.error;
        EXPECT_EQ(out.report, c.report);
        EXPECT_EQ(st.coins, c.coinsAfter);
        EXPECT_EQ(st.carrots, c.carrotsAfter);
        EXPECT_EQ(st.dailyLuckRewardUsesLeft, c.usesAfter);
        EXPECT_EQ(st.musicOwned, c.musicAfter);
        ASSERT_EQ(st.ownedItems.size(), 1u);
        EXPECT_TRUE(st.todoListItems.empty());
        ASSERT_EQ(st.stats.sessionBlocks.size(), 1u);
        // A fresh State already has one flashcard project, so an empty list here shows that the
        // payload's empty list replaced it.
        EXPECT_TRUE(st.flashcardProjects.empty());
    }
}

// The to-do string fails in its inner JSON, the null music fails by its type, and the last payload
// cannot be parsed at all, which leaves the report empty. A cut-off report keeps its trailing
// comma and space.
TEST(LoadSet, TheFirstUnreadablePartStopsTheRest) {
    struct Case {
        std::string payload, report;
    } cases[] = {
        {Payload("7", "2", R"("x")", "1", R"("not json")"), "Loaded 7 coins, 2 carrots, owned items, "},
        {Payload("7", "2", "null", "1"), "Loaded 7 coins, 2 carrots, owned items, todo list, "},
        {"not json at all", ""},
    };
    for (const Case& c : cases) {
        State st;
        LoadSetOutcome out = ApplyExportData(st, c.payload);
        EXPECT_TRUE(out.failed) << c.payload;
        EXPECT_EQ(out.report, c.report);
        EXPECT_TRUE(st.musicOwned.empty());  // nothing after the bad part
        // This is the default project; had the flashcards part been reached, the count would be 0.
        EXPECT_EQ(st.flashcardProjects.size(), 1u);
    }
}

TEST(LoadSet, ThePayloadCarriesTheStateAndZeroReferralsWhenNoneAreStored) {
    State st;
    st.coins = 42;
    st.musicOwned = "Rain";
    st.dailyLuckRewardUsesLeft = 3;
    vt::MemoryPreferenceStore prefs;
    std::string json = ExportDataJson(st, prefs);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(
        json.rfind(R"({"coins":42,"carrots":0,"redeemedRefPrize":0,"refUserRedeemed":0,"playerowneditems":")",
                   0),
        0u)
        << json;
    // Reading into a fresh State shows that the nested JSON strings survive both escaping and
    // parsing.
    State back;
    LoadSetOutcome out = ApplyExportData(back, json);
    EXPECT_FALSE(out.failed);
    EXPECT_EQ(back.todoListItems, st.todoListItems);
    EXPECT_EQ(back.flashcardProjects, st.flashcardProjects);
    EXPECT_EQ(back.musicOwned, "Rain");
    EXPECT_EQ(back.dailyLuckRewardUsesLeft, 3);
}

struct LoadSetApp : testing::AppFixture {};

TEST_F(LoadSetApp, APartialLoadIsReportedAndNotSaved) {
    Launch();
    // Taken before the load, as the reference for the comparison after the frame.
    std::string stored = app->Prefs().GetString("STATE");
    vt::Node& msg = Ui("AccountUI/loggedin/cloudloadUI/message");
    Script::Instance()->LoadSet(Payload("7", "2", R"("x")", "1", R"("{")"), msg);
    EXPECT_EQ(Ui("AccountUI/loggedin/cloudloadUI/message").GetComponent<vt::Text>()->text,
              "Load partially failed: Loaded 7 coins, 2 carrots, owned items, \nPlease restart the app.");
    EXPECT_EQ(St().coins, 7);  // applied in memory
    // Runs a frame so that a save made during the update would show in the stored text.
    app->Frame(1.f / 60);
    EXPECT_EQ(app->Prefs().GetString("STATE"), stored);
    EXPECT_FALSE(Logged("[Saving Legacy cloud load]"));
}

}  // namespace
}  // namespace vantorel
