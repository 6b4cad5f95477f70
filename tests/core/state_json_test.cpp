/*
 * Checks the conversion of the saved-state records to JSON text and back. Values go through ToJson
 * and FromJson and are compared as records, as text, or bit for bit where equality would hide a
 * difference. The tests also fix how the reader treats imperfect input: text that is not a JSON
 * object fails with an error, while a wrong-typed member keeps its default and has its path listed
 * in ignored. RichState and MustParse supply the filled record and the parsing that the other
 * tests build on.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <bit>
#include <functional>
#include <limits>
#include <locale>
#include <string>
#include <type_traits>
#include <vector>

#include "core/state/StateJson.h"
#include "platform/log/Log.h"

namespace vantorel {
namespace {

// Log output to stderr is off while a test runs. TearDown turns it on again even after a failed
// ASSERT, so the setting does not leak into other suites.
class StateJsonTest : public testing::Test {
  protected:
    void SetUp() override { vt::log::SetStderrEnabled(false); }
    void TearDown() override { vt::log::SetStderrEnabled(true); }
};

// Returns a default State after a failed parse, so the caller goes on and reports its own
// mismatches too. EXPECT is used because ASSERT needs a function returning void. Ignored members
// are not reported here; a test that cares about them calls FromJson itself.
State MustParse(const std::string& text) {
    auto r = FromJson<State>(text);
    EXPECT_TRUE(r) << r.error << " in " << text;
    return r ? *r.value : State{};
}

// Lists the top-level keys as they stand in the text. RapidJSON keeps members in text order and
// does not merge duplicates, so a key written twice appears twice and the comparison fails. Nested
// records are not entered, and text that is not an object gives an empty list.
std::vector<std::string> KeysInOrder(const std::string& json) {
    rapidjson::Document d;
    d.Parse(json.c_str(), json.size());
    std::vector<std::string> keys;
    if (!d.IsObject()) return keys;
    for (auto it = d.MemberBegin(); it != d.MemberEnd(); ++it) keys.emplace_back(it->name.GetString());
    return keys;
}

// A state in which every field differs from its default.
State RichState() {
    // A new field of State must be given a non-default value here as well. Left at its default, it
    // would pass the round-trip test even if it were neither written nor read.
    State s;
    s.coins = 1234;
    s.carrots = -3;
    s.selectedTimerMode = "Stopwatch";
    s.recentSessionColorPicked = 4;
    s.recentSessionColorSubject = "Biology";
    s.statsWeeklyViewMDFormat = false;
    s.statsWeeklyView24HrFormat = false;
    s.statsMonthView8Hours = false;
    s.alarmClock24HrToggle = false;
    s.musicOwned = "Lo-fi Beats Mix,Clock Ticking Sound";
    s.challengeModeToggle = true;
    s.challengeModeHoursPerDayGoal = 7.5f;
    s.happyMeterToggle = false;
    s.hmPoints = 333.34f;
    s.hmSavedDateTime = "638396784000000000";
    s.hmTutorialCompleted = true;
    s.hmCheckCounter = 1;
    s.hmQuizCounter = 2;
    s.hmMusicCounter = 3;
    s.announcementCounter = 69;
    s.languageIndex = 13;
    s.bunnyName = "Mochi";
    s.bunnyNameToggle = false;
    s.freezeDraggables = true;
    s.powerSaverToggle = true;
    s.honestyModeToggle = true;
    s.isTutorialCompleted = true;
    s.nextDaySavedDateTime = "638396640000000001";
    s.dailyLuckRewardUsesLeft = 2;
    s.doubleCoinRedeemedCoins = 10;
    s.followedInstagram = s.followedYoutube = s.followedTwitter = s.followedDiscord = s.watchQuilletVideo =
        true;
    s.bunnyOrientation = PlayerOwnedItem{"bunny", 1.5f, -20.25f, 1.1f, 0.9f, 12.5f, true, "bunny"};
    s.ownedItems = {PlayerOwnedItem{"laptop", 10, 20, 2, 2, 45, true, "stationery"},
                    PlayerOwnedItem{"chair", -5.5f, 0, 1, 1, 0, false, "furniture"}};
    s.todoListItems = {TodoListItemData{true, "Read chapter 3"}, TodoListItemData{false, ""}};
    // The second project has no title and no cards: a blank element must survive as an element and
    // not be dropped as empty.
    s.flashcardProjects = {FlashCardProject{"Biology", 0.75f, -0.25f, {FlashCard{"cell", "unit of life"}}},
                           FlashCardProject{"", 0, 0, {}}};
    s.stats.sessionBlocks = {SessionBlock{3, 638396640000000000, 638396676000000000},
                             SessionBlock{15, 638712345678901234, 638712345678901235}};
    s.stats.monthLegends = {
        MonthLegend{638396640000000000, {ColorSubjectRowData{3, "Maths"}, ColorSubjectRowData{}}}};
    Multiplayer room;
    room.bunnyName = "Pip";
    room.bunnyOrientation.x = 3;
    room.ownedItems = {PlayerOwnedItem{"lamp", 1, 2, 1, 1, 0, true, "furniture"}};
    room.publicToggle = false;
    // More digits than a float can hold, so a reader or writer that narrowed this double would be
    // caught.
    room.studyHours = 12.345678901234567;
    s.friendList = {Friend{"friend@example.org", room, true, false}, Friend{}};
    s.ownedItemsHiddenInMultiplayer = {"lamp", "chair"};
    s.multiplayerSnapshot = room;
    s.isFirstMultiplayerSnapshot = false;
    s.multiplayerCooldownSavedDateTime = "1";
    s.dailycheckinCurrentStreak = 4;
    s.dailycheckinBestStreak = 9;
    s.dailycheckinLastCheckinDateTime = "638396640000000000";
    return s;
}

// Pins the defaults with literal values, because a comparison with State{} alone would also pass
// after someone changed a default by mistake.
TEST_F(StateJsonTest, FirstRunDefaults) {
    const State s = MustParse("{}");
    EXPECT_EQ(s.coins, 0);
    EXPECT_EQ(s.carrots, 0);
    EXPECT_EQ(s.selectedTimerMode, "Countdown");
    EXPECT_EQ(s.recentSessionColorPicked, 10);
    EXPECT_EQ(s.recentSessionColorSubject, "Default");
    // The to-do list and the flashcards start with one placeholder element each, not empty. The
    // reader must therefore replace these lists and not append to them.
    ASSERT_EQ(s.todoListItems.size(), 1u);
    EXPECT_EQ(s.todoListItems[0], (TodoListItemData{false, "Tap me to edit"}));
    ASSERT_EQ(s.flashcardProjects.size(), 1u);
    EXPECT_EQ(s.flashcardProjects[0].title, "Default set");
    EXPECT_EQ(s.flashcardProjects[0].flashCards, (std::vector<FlashCard>{FlashCard{"", ""}}));
    EXPECT_EQ(s.hmPoints, 250.0f);
    EXPECT_EQ(s.dailyLuckRewardUsesLeft, 5);
    EXPECT_FALSE(s.bunnyName.has_value());
    // The rest of the table's less obvious defaults.
    EXPECT_EQ(s.challengeModeHoursPerDayGoal, 6.0f);
    EXPECT_EQ(s.hmSavedDateTime, "");
    EXPECT_EQ(s.nextDaySavedDateTime, "0");
    EXPECT_EQ(s.multiplayerCooldownSavedDateTime, "0");
    EXPECT_EQ(s.dailycheckinLastCheckinDateTime, "0");
    EXPECT_TRUE(s.statsWeeklyViewMDFormat && s.statsWeeklyView24HrFormat && s.statsMonthView8Hours);
    EXPECT_TRUE(s.alarmClock24HrToggle && s.happyMeterToggle && s.bunnyNameToggle);
    EXPECT_TRUE(s.isFirstMultiplayerSnapshot);
    EXPECT_TRUE(s.ownedItems.empty() && s.friendList.empty() && s.ownedItemsHiddenInMultiplayer.empty());
    EXPECT_TRUE(s.stats.sessionBlocks.empty() && s.stats.monthLegends.empty());
    // One default orientation is expected in three places: the user's own, the multiplayer
    // snapshot's and a new friend's.
    const PlayerOwnedItem bunny{"", 0, -23.6f, 1, 1, 0, false, ""};
    EXPECT_EQ(s.bunnyOrientation, bunny);
    EXPECT_EQ(s.multiplayerSnapshot.bunnyOrientation, bunny);
    EXPECT_TRUE(s.multiplayerSnapshot.publicToggle);
    EXPECT_EQ(s.multiplayerSnapshot.bunnyName, "");
    EXPECT_EQ(s.multiplayerSnapshot.studyHours, 0.0);
    EXPECT_EQ(ColorSubjectRowData{}, (ColorSubjectRowData{10, "Default"}));
    EXPECT_EQ(SessionBlock{}.color, 10);
    EXPECT_EQ(Friend{}.multiplayerData.bunnyOrientation, bunny);
    // Covers the fields not named above: reading an empty object must equal plain construction.
    EXPECT_EQ(s, State{});
}

// Every record reads "{}" as its defaults, and writes its defaults so that
// they read back the same and write the same text again.
template <class R>
class StateJsonRecords : public StateJsonTest {};
using AllRecords =
    testing::Types<State, PlayerOwnedItem, TodoListItemData, FlashCardProject, FlashCard, StatsData,
                   SessionBlock, MonthLegend, ColorSubjectRowData, Friend, Multiplayer, PlayerOwnedData,
                   TodoListData, FlashCardData, ExportData, SortItemsData>;
// The test below is built once for each type in the list, so a new record type is covered only
// after it has been added to AllRecords.
TYPED_TEST_SUITE(StateJsonRecords, AllRecords);

// Goes from an empty object to the defaults, then from the defaults to text, back to a record and
// to text again. Nothing may be ignored on the way: a listed path would mean that the writer
// produces a type its own reader refuses.
TYPED_TEST(StateJsonRecords, EmptyObjectIsDefaultsAndDefaultsRoundTrip) {
    auto empty = FromJson<TypeParam>("{}");
    ASSERT_TRUE(empty) << empty.error;
    EXPECT_EQ(*empty.value, TypeParam{});
    const std::string text = ToJson(TypeParam{});
    auto back = FromJson<TypeParam>(text);
    ASSERT_TRUE(back) << back.error;
    // A text without value is written as "" and so comes back as an empty text.
    if constexpr (!std::is_same_v<TypeParam, State> && !std::is_same_v<TypeParam, ExportData>) {
        EXPECT_EQ(*back.value, TypeParam{});
    }
    // This holds for State and ExportData too: a missing text and an empty one are both written as
    // "", so the second text equals the first even where the records differ.
    EXPECT_EQ(ToJson(*back.value), text);
    EXPECT_TRUE(back.ignored.empty());
}

// The expected lists are written out by hand, so adding, renaming or moving a field means changing
// them on purpose.
TEST_F(StateJsonTest, KeysAreWrittenOnceInDeclarationOrder) {
    const std::vector<std::string> stateKeys = {"coins",
                                                "carrots",
                                                "selectedTimerMode",
                                                "recentSessionColorPicked",
                                                "recentSessionColorSubject",
                                                "statsWeeklyViewMDFormat",
                                                "statsWeeklyView24HrFormat",
                                                "statsMonthView8Hours",
                                                "alarmClock24HrToggle",
                                                "musicOwned",
                                                "challengeModeToggle",
                                                "challengeModeHoursPerDayGoal",
                                                "happyMeterToggle",
                                                "hmPoints",
                                                "hmSavedDateTime",
                                                "hmTutorialCompleted",
                                                "hmCheckCounter",
                                                "hmQuizCounter",
                                                "hmMusicCounter",
                                                "announcementCounter",
                                                "languageIndex",
                                                "bunnyName",
                                                "bunnyNameToggle",
                                                "freezeDraggables",
                                                "powerSaverToggle",
                                                "honestyModeToggle",
                                                "isTutorialCompleted",
                                                "nextDaySavedDateTime",
                                                "dailyLuckRewardUsesLeft",
                                                "doubleCoinRedeemedCoins",
                                                "followedInstagram",
                                                "followedYoutube",
                                                "followedTwitter",
                                                "followedDiscord",
                                                "watchQuilletVideo",
                                                "bunnyOrientation",
                                                "ownedItems",
                                                "todoListItems",
                                                "flashcardProjects",
                                                "stats",
                                                "friendList",
                                                "ownedItemsHiddenInMultiplayer",
                                                "multiplayerSnapshot",
                                                "isFirstMultiplayerSnapshot",
                                                "multiplayerCooldownSavedDateTime",
                                                "dailycheckinCurrentStreak",
                                                "dailycheckinBestStreak",
                                                "dailycheckinLastCheckinDateTime"};
    // The default and the filled state must give the same keys: no field may be left out because
    // it is empty or still has its default.
    EXPECT_EQ(KeysInOrder(ToJson(State{})), stateKeys);
    EXPECT_EQ(KeysInOrder(ToJson(RichState())), stateKeys);
    // Nested records need checks of their own, since KeysInOrder looks at the top level only.
    EXPECT_EQ(KeysInOrder(ToJson(Multiplayer{})),
              (std::vector<std::string>{"bunnyName", "bunnyOrientation", "ownedItems", "publicToggle",
                                        "studyHours"}));
    EXPECT_EQ(KeysInOrder(ToJson(Friend{})),
              (std::vector<std::string>{"email", "multiplayerData", "invited", "joined"}));
    EXPECT_EQ(KeysInOrder(ToJson(FlashCardProject{})),
              (std::vector<std::string>{"title", "lastQuizScore", "improvementScore", "flashCards"}));
    EXPECT_EQ(KeysInOrder(ToJson(MonthLegend{})),
              (std::vector<std::string>{"monthYear", "colorsAndSubjectsOfThisMonth"}));
}

TEST_F(StateJsonTest, ExactTextOfSmallRecords) {
    // Pins the compact form: no spaces, and 64-bit ticks as plain integers with their full digits.
    EXPECT_EQ(ToJson(SessionBlock{3, 638396640000000000, 638396676000000000}),
              R"({"color":3,"sessionStarted":638396640000000000,"sessionEnded":638396676000000000})");
    // Whole floats are written without a fraction, 1 and not 1.0, and -23.6f in its short form,
    // not as the longer decimal its binary value stands for.
    EXPECT_EQ(
        ToJson(DefaultBunnyOrientation()),
        R"({"name":"","x":0,"y":-23.6,"scaleX":1,"scaleY":1,"rotation":0,"visible":false,"category":""})");
    EXPECT_EQ(ToJson(SortItemsData{{"laptop", "chair"}}), R"({"sortOrderList":["laptop","chair"]})");
    // The texts have no value here and still appear as "", so the payload has the same members
    // whatever is filled in.
    EXPECT_EQ(ToJson(ExportData{}),
              R"({"coins":0,"carrots":0,"redeemedRefPrize":0,"refUserRedeemed":0,"playerowneditems":"",)"
              R"("todo":"","musicowned":"","savedtimeandusesleft":0,"stats":"","flashcards":""})");
    EXPECT_EQ(ToJson(StatsData{}), R"({"sessionBlocks":[],"monthLegends":[]})");
}

TEST_F(StateJsonTest, EveryFieldSurvivesARoundTrip) {
    const State rich = RichState();
    const std::string text = ToJson(rich);
    const State back = MustParse(text);
    // The records are compared first and the texts second: the text also shows differences that ==
    // cannot see, such as the sign of a zero.
    EXPECT_EQ(back, rich);
    EXPECT_EQ(ToJson(back), text);
}

TEST_F(StateJsonTest, TicksSurviveToTheLastDigit) {
    // Beyond 2^53: a detour through double would change the last digits.
    const int64_t ticks[] = {638712345678901234, 638712345678901235, std::numeric_limits<int64_t>::max(),
                             std::numeric_limits<int64_t>::min()};
    State s;
    for (int64_t t : ticks) s.stats.sessionBlocks.push_back(SessionBlock{10, t, t});
    s.stats.monthLegends.push_back(MonthLegend{ticks[0], {}});
    const std::string text = ToJson(s);
    EXPECT_NE(text.find("\"sessionStarted\":638712345678901235"), std::string::npos);
    const State back = MustParse(text);
    ASSERT_EQ(back.stats.sessionBlocks.size(), std::size(ticks));
    for (size_t i = 0; i < std::size(ticks); ++i) {
        EXPECT_EQ(back.stats.sessionBlocks[i].sessionStarted, ticks[i]);
        EXPECT_EQ(back.stats.sessionBlocks[i].sessionEnded, ticks[i]);
    }
    EXPECT_EQ(back.stats.monthLegends[0].monthYear, ticks[0]);
}

// A locale that would write "31,25" and group thousands, were it used.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3 asks for groups of three digits.
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(StateJsonTest, FloatsRoundTripBitForBitInShortestForm) {
    // The new locale owns the facet and deletes it with its last reference, so there is no delete
    // here. The locale is global for the whole process and must be put back at the end. The checks
    // in between are therefore EXPECT: a failing ASSERT would return early and leave the comma
    // locale to later tests.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    struct FloatCase {
        float value;
        const char* text;
    };
    // The text is the shortest that reads back as the same float: a third needs 0.33333334, while
    // the smallest denormal, about 1.4e-45, is already unique as 1e-45. Negative zero keeps its
    // sign.
    const FloatCase floats[] = {{0.1f, "0.1"},
                                {1e-7f, "1e-07"},
                                {3.4e38f, "3.4e+38"},
                                {-0.0f, "-0"},
                                {31.25f, "31.25"},
                                {333.34f, "333.34"},
                                {1.0f / 3, "0.33333334"},
                                {std::numeric_limits<float>::denorm_min(), "1e-45"}};
    for (const FloatCase& c : floats) {
        State s;
        s.hmPoints = c.value;
        const std::string text = ToJson(s);
        // The comma after the number makes the match complete. Without it, 0.1 would also be found
        // at the start of 0.10000000149.
        EXPECT_NE(text.find(std::string("\"hmPoints\":") + c.text + ","), std::string::npos)
            << text.substr(0, 300);
        // Bits are compared because == takes -0 and 0 as equal and would miss a lost sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(MustParse(text).hmPoints), std::bit_cast<uint32_t>(c.value))
            << c.text;
    }
    // The same for doubles, from the smallest denormal to the largest finite value. Only the round
    // trip is checked here, not the text.
    const double doubles[] = {
        0.1, 1.0 / 3, -0.0, 5e-324, std::numeric_limits<double>::max(), 12.345678901234567};
    for (double d : doubles) {
        State s;
        s.multiplayerSnapshot.studyHours = d;
        EXPECT_EQ(std::bit_cast<uint64_t>(MustParse(ToJson(s)).multiplayerSnapshot.studyHours),
                  std::bit_cast<uint64_t>(d))
            << d;
    }
    std::locale::global(previous);
}

// JSON has no spelling for NaN or infinity, and writing one would make the whole saved state
// unreadable. NaN comes back as 0, an infinity as the largest finite value of its sign and type,
// so the float and the double fields have different limits.
TEST_F(StateJsonTest, NonFiniteFloatsStillGiveValidJson) {
    State s;
    s.hmPoints = std::numeric_limits<float>::quiet_NaN();
    s.challengeModeHoursPerDayGoal = -std::numeric_limits<float>::infinity();
    s.multiplayerSnapshot.studyHours = std::numeric_limits<double>::infinity();
    const State back = MustParse(ToJson(s));
    EXPECT_EQ(back.hmPoints, 0.0f);
    EXPECT_EQ(back.challengeModeHoursPerDayGoal, std::numeric_limits<float>::lowest());
    EXPECT_EQ(back.multiplayerSnapshot.studyHours, std::numeric_limits<double>::max());
}

TEST_F(StateJsonTest, BunnyNameAbsentDiffersFromEmpty) {
    struct Case {
        const char* json;
        std::optional<std::string> name;
    };
    // A missing key and null both give no value, while "" is a value of its own.
    const Case cases[] = {{"{}", std::nullopt},
                          {R"({"bunnyName":null})", std::nullopt},
                          {R"({"bunnyName":""})", ""},
                          {R"({"bunnyName":"Mochi"})", "Mochi"}};
    for (const Case& c : cases) {
        const State s = MustParse(c.json);
        EXPECT_EQ(s.bunnyName, c.name) << c.json;
        // Once written, the field holds "" or the name.
        const std::string expected = "\"bunnyName\":\"" + c.name.value_or("") + "\"";
        EXPECT_NE(ToJson(s).find(expected), std::string::npos) << c.json;
    }
    // An empty name stays empty through a save. A state without a name also turns into "" once
    // written, so the difference between the two lasts only until the first save.
    EXPECT_EQ(MustParse(ToJson(MustParse(R"({"bunnyName":""})"))).bunnyName, "");
}

TEST_F(StateJsonTest, PresentListsReplaceDefaultsEvenWhenEmpty) {
    // The default already holds one project, so a size of 1 shows that the list from the text
    // replaced it; appending would give 2.
    const State s = MustParse(R"({"todoListItems":[],"flashcardProjects":[{"title":"Chem"}]})");
    EXPECT_TRUE(s.todoListItems.empty());
    ASSERT_EQ(s.flashcardProjects.size(), 1u);
    EXPECT_EQ(s.flashcardProjects[0].title, "Chem");
    EXPECT_TRUE(s.flashcardProjects[0].flashCards.empty());  // each element starts from its own defaults
    // An emptied list is written as [] and read back as empty. Were it left out, the placeholder
    // would return at the next start for a user who had deleted it.
    EXPECT_TRUE(MustParse(ToJson(s)).todoListItems.empty());
}

TEST_F(StateJsonTest, UnknownKeysAreSkippedAndDroppedAtTheNextWrite) {
    // Unknown keys stand at the top, inside stats and inside a list element. One of them holds its
    // own coins member with 99, which must not reach the real field.
    const State s =
        MustParse(R"({"fromANewerBuild":{"a":[1,{"b":[[],{}]}],"c":"x"},"coins":5,"alsoNew":[{"coins":99}],)"
                  R"("stats":{"sessionBlocks":[{"color":3,"extra":{"deep":[1]}}],"later":1},"tail":null})");
    EXPECT_EQ(s.coins, 5);
    ASSERT_EQ(s.stats.sessionBlocks.size(), 1u);
    EXPECT_EQ(s.stats.sessionBlocks[0].color, 3);
    const std::string text = ToJson(s);
    // The search covers the nested names and the value 99 too, so nothing of the skipped parts may
    // be carried into the new text.
    for (const char* gone : {"fromANewerBuild", "alsoNew", "extra", "later", "tail", "99"})
        EXPECT_EQ(text.find(gone), std::string::npos) << gone;
}

// One bad member must not cost the user the rest of the state. It keeps its default, its path goes
// to ignored, and the parse still succeeds.
TEST_F(StateJsonTest, WrongTypedValuesKeepTheirDefaults) {
    struct Case {
        const char* member;  // JSON text of one member, placed between two good ones
        std::vector<std::string> ignored;
        std::function<void(State&)> expect;  // turns the defaults into the expected state
    };
    auto none = [](State&) {};
    // Integers go by their spelling as well as their value: 1e2 equals 100 and is still refused.
    // 3000000000 is above the 32-bit limit of 2147483647, and 1e39 is above the largest float,
    // about 3.4e38. Null is accepted for bunnyName but not for selectedTimerMode.
    const Case cases[] = {
        {R"("coins":"12")", {"coins"}, none},
        {R"("coins":1.5)", {"coins"}, none},
        {R"("coins":1e2)", {"coins"}, none},
        {R"("coins":3000000000)", {"coins"}, none},
        {R"("coins":true)", {"coins"}, none},
        {R"("hmPoints":"250.5")", {"hmPoints"}, none},
        {R"("hmPoints":1e39)", {"hmPoints"}, none},
        {R"("bunnyNameToggle":0)", {"bunnyNameToggle"}, none},
        {R"("selectedTimerMode":5)", {"selectedTimerMode"}, none},
        {R"("selectedTimerMode":null)", {"selectedTimerMode"}, none},
        {R"("bunnyName":7)", {"bunnyName"}, none},
        {R"("stats":[])", {"stats"}, none},
        {R"("multiplayerSnapshot":null)", {"multiplayerSnapshot"}, none},
        {R"("todoListItems":{"text":"x"})", {"todoListItems"}, none},
        {R"("stats":{"sessionBlocks":[{"color":3,"sessionStarted":6.4e17}]})",
         {"stats.sessionBlocks[0].sessionStarted"},
         [](State& s) {
             // Only the start time is lost, as 6.4e17 is not spelled as an integer. The block
             // stays, with its color 3 and the default 0 for the start.
             s.stats.sessionBlocks = {SessionBlock{3, 0, 0}};
         }},
        {R"("ownedItems":[1,{"name":"lamp"},[2]])",
         {"ownedItems[0]", "ownedItems[2]"},
         [](State& s) {
             // Elements of the wrong type are dropped, so the list shrinks to one. The paths keep
             // the positions in the text: the last element is reported as 2, not as its place
             // among those kept.
             s.ownedItems = {PlayerOwnedItem{.name = "lamp",
                                             .x = 0,
                                             .y = 0,
                                             .scaleX = 1,
                                             .scaleY = 1,
                                             .rotation = 0,
                                             .visible = false,
                                             .category = ""}};
         }},
        {R"("ownedItemsHiddenInMultiplayer":["a",2,null,"b"])",
         {"ownedItemsHiddenInMultiplayer[1]", "ownedItemsHiddenInMultiplayer[2]"},
         [](State& s) {
             // Lists of texts follow the same rule, and null does not count as an empty text.
             s.ownedItemsHiddenInMultiplayer = {"a", "b"};
         }},
        {R"("stats":{"monthLegends":[{"monthYear":-1,"colorsAndSubjectsOfThisMonth":[{"color":"red","subject":"Maths"}]}]})",
         {"stats.monthLegends[0].colorsAndSubjectsOfThisMonth[0].color"},
         [](State& s) {
             // The deepest case: the color falls back to 10 while the subject beside it and the
             // month above it are still read. A negative month is a valid integer and is taken as
             // it is.
             s.stats.monthLegends = {MonthLegend{-1, {ColorSubjectRowData{10, "Maths"}}}};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // The good members on both sides show that reading continues correctly after the bad one
        // and that values read before it are kept.
        auto r = FromJson<State>(std::string(R"({"carrots":7,)") + c.member + R"(,"languageIndex":2})");
        ASSERT_TRUE(r) << r.error;
        State expected;
        expected.carrots = 7;
        expected.languageIndex = 2;
        c.expect(expected);
        // The whole state is compared, so a bad value that spilled into another field would show
        // up here.
        EXPECT_EQ(*r.value, expected);
        EXPECT_EQ(r.ignored, c.ignored);
    }
}

TEST_F(StateJsonTest, HostileNestingNeitherCrashesNorFails) {
    // A reader that called itself once per level would need 200000 nested calls and could exhaust
    // the stack, which ends the process instead of giving an error.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    auto unknown = FromJson<State>(R"({"unknown":)" + deep + R"(,"coins":3})");
    ASSERT_TRUE(unknown) << unknown.error;
    EXPECT_EQ(unknown.value->coins, 3);
    // The outermost bracket is the list itself. Its single element is an array where an object is
    // expected, so it is skipped as a whole and reported once, not once per level.
    auto known = FromJson<State>(R"({"ownedItems":)" + deep + "}");
    ASSERT_TRUE(known) << known.error;
    EXPECT_TRUE(known.value->ownedItems.empty());
    EXPECT_EQ(known.ignored, std::vector<std::string>{"ownedItems[0]"});
}

TEST_F(StateJsonTest, TextIsEscapedAndReadAsUtf8) {
    State s;
    // The NUL is appended as a single character because a string built from a literal stops at the
    // first NUL.
    s.musicOwned =
        std::string("quote\" backslash\\ slash/ newline\n tab\t ctrl\x01 nul") + '\0' + " é 🐰 兔子";
    const std::string text = ToJson(s);
    // These are raw strings, so the backslashes are part of the searched text: control characters
    // must appear as escapes, not as bytes.
    for (const char* escaped : {R"(\")", R"(\\)", R"(\n)", R"(\t)", R"(\u0001)", R"(\u0000)"})
        EXPECT_NE(text.find(escaped), std::string::npos) << escaped;
    EXPECT_EQ(MustParse(text).musicOwned, s.musicOwned);
    EXPECT_EQ(MustParse(R"({"musicOwned":"\u00e9\ud83d\udc30"})").musicOwned, "é🐰");
}

TEST_F(StateJsonTest, TextThatIsNotAJsonObjectFails) {
    // These are valid JSON with the wrong root, so the error names the root and gives no offset.
    const char* notObjects[] = {"[]", "42", "\"text\"", "null", "true", "[{}]"};
    for (const char* text : notObjects) {
        auto r = FromJson<State>(text);
        EXPECT_FALSE(r) << text;
        EXPECT_EQ(r.error, "the top-level JSON value is not an object") << text;
    }
    const char* broken[] = {"",
                            "{",
                            "not json",
                            "{} {}",
                            R"({"coins":})",
                            R"({"coins":1,})",
                            "{'coins':1}",
                            R"({"coins":01})",
                            R"({"todoListItems":[{"text":"x"})"};
    for (const char* text : broken) {
        auto r = FromJson<State>(text);
        EXPECT_FALSE(r) << text;
        // Only the start of the message is compared; the offset and the reason depend on where
        // each text breaks.
        EXPECT_EQ(r.error.rfind("invalid JSON at offset ", 0), 0u) << text << ": " << r.error;
    }
}

TEST_F(StateJsonTest, TextAfterANulByteIsNotDroppedUnseen) {
    // The lengths are given explicitly, since a view made from the bare literal would end at the
    // NUL. The object takes 11 bytes, so the NUL stands at offset 11, the one named in the error,
    // and the second object ends at byte 25.
    for (std::string_view text :
         {std::string_view("{\"coins\":1}\0", 12), std::string_view("{\"coins\":1}\0{\"carrots\":2}", 25)}) {
        auto r = FromJson<State>(text);
        EXPECT_FALSE(r) << "the bytes after the NUL would be lost with the next save";
        EXPECT_EQ(r.error,
                  "invalid JSON at offset 11: The document root must not be followed by other values.");
    }
}

// The payload carries lists as JSON texts inside JSON, so they are encoded twice and have to be
// decoded in two steps. The lists are wrapped in records of their own first, because a text must
// have an object at its root.
TEST_F(StateJsonTest, LegacyPayloadCarriesJsonTextsAndTellsMissingMembers) {
    State s = RichState();
    ExportData out;
    out.coins = s.coins;
    out.playerowneditems = ToJson(PlayerOwnedData{s.ownedItems});
    out.todo = ToJson(TodoListData{s.todoListItems});
    out.musicowned = s.musicOwned;
    out.stats = ToJson(s.stats);
    out.flashcards = ToJson(FlashCardData{s.flashcardProjects});
    const auto back = FromJson<ExportData>(ToJson(out));
    ASSERT_TRUE(back) << back.error;
    // Full equality works because the optional texts have all been set above; one left without a
    // value would come back as "" and differ.
    EXPECT_EQ(*back.value, out);
    EXPECT_EQ(FromJson<TodoListData>(*back.value->todo).value->todoListItems, s.todoListItems);
    EXPECT_EQ(*FromJson<StatsData>(*back.value->stats).value, s.stats);

    // A member that is null or missing has no value, while "" is kept as a value, so a receiver
    // can tell a part that was not sent from one that was sent empty.
    const auto partial = FromJson<ExportData>(R"({"coins":120,"todo":null,"stats":""})");
    ASSERT_TRUE(partial);
    EXPECT_FALSE(partial.value->todo.has_value());
    EXPECT_FALSE(partial.value->playerowneditems.has_value());
    EXPECT_EQ(partial.value->stats, "");
}

}  // namespace
}  // namespace vantorel
