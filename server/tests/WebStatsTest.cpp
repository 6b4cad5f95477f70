// The statistics page's server side over real HTTP: who may read which figures, what the figures
// of a seeded save are, and what the page's files are served with.
#include <rapidjson/document.h>

#include "Fixture.h"
#include "platform/time/DateTime.h"

namespace vtc::test {
namespace {

// Gives the tick count as decimal text, ready to be joined into a JSON literal. The year is fixed
// at 2026, the same as in kDay.
std::string Ticks(int month, int day, int hour, int minute) {
    return std::to_string(vt::DateTime{2026, month, day, hour, minute, 0, 0}.Ticks());
}

// Start and end share one month and day, so a block that crosses midnight has to be put together
// from Ticks by hand.
std::string Block(int color, int month, int day, int h1, int m1, int h2, int m2) {
    return R"({"color":)" + std::to_string(color) + R"(,"sessionStarted":)" + Ticks(month, day, h1, m1) +
           R"(,"sessionEnded":)" + Ticks(month, day, h2, m2) + "}";
}

// Wednesday 11 March 2026 is the day shown: its week runs from Sunday 8 to Saturday 14.
const std::string kDay = "date=2026-03-11";

// The four blocks fall at different distances from kDay: 90 minutes on Monday 9 March and 45 on
// Wednesday the 11th are inside the week, 60 on Saturday the 7th only inside the month, and 120 on
// 20 February count for the lifetime alone. The expected totals in FiguresAreThoseOfTheAppsScreens
// are sums of these, so a changed block means changed totals there.
std::string SeededSave() {
    return R"({"coins":5,"stats":{"sessionBlocks":[)" + Block(4, 3, 9, 9, 0, 10, 30) + "," +
           Block(7, 3, 11, 14, 0, 14, 45) + "," + Block(4, 3, 7, 20, 0, 21, 0) + "," +
           Block(4, 2, 20, 10, 0, 12, 0) + R"(],"monthLegends":[{"monthYear":)" + Ticks(3, 1, 0, 0) +
           R"(,"colorsAndSubjectsOfThisMonth":[{"color":4,"subject":"Math"},{"color":7,"subject":"<b>Art</b>"}]}]},)"
           R"("friendList":[{"email":"fr.iend@example.org"}],"unknownKey":1})";
}

class WebStats : public ServerTest {
  protected:
    void SetUp() override {
        ServerTest::SetUp();
        // Both accounts stay unverified, yet the owner's save and read succeed in the tests below,
        // so neither needs a verified address.
        owner = SignUp(server(), "owner@example.org", false);
        other = SignUp(server(), "other@example.org", false);
    }
    // The question mark is added even for an empty query, which is how a request without a date is
    // made.
    std::string StatsPath(const std::string& uid, const std::string& query = kDay) const {
        return "/v1/stats/" + uid + "?" + query;
    }
    Account owner, other;
};

TEST_P(WebStats, OnlyTheOwnerReadsTheFiguresOfASave) {
    auto c = client();
    ASSERT_EQ(c.Put("/v1/db/users/" + owner.uid + "/gameData", SeededSave(), owner.access).status, 204);
    struct Case {
        std::string path, token;
        long status;
        std::string code;
    };
    // The owner is refused the other account's figures although that account has no save, so the
    // answer does not tell whether one exists. A made-up token is answered like an empty one.
    // Dates must exist in the calendar and have two-digit months, and `today` is checked as `date`
    // is. The uid "a.b" is not the owner's either, but gives 400 and not 403: the key is checked
    // before the ownership.
    const std::vector<Case> cases = {
        {StatsPath(owner.uid), owner.access, 200, ""},
        {StatsPath(owner.uid), other.access, 403, "FORBIDDEN"},
        {StatsPath(other.uid), owner.access, 403, "FORBIDDEN"},
        {StatsPath(owner.uid), "", 401, "UNAUTHORIZED"},
        {StatsPath(owner.uid), std::string(43, 'x'), 401, "UNAUTHORIZED"},
        {StatsPath(owner.uid, ""), owner.access, 400, "BAD_REQUEST"},
        {StatsPath(owner.uid, "date=2026-02-30"), owner.access, 400, "BAD_REQUEST"},
        {StatsPath(owner.uid, "date=2026-3-11"), owner.access, 400, "BAD_REQUEST"},
        {StatsPath(owner.uid, kDay + "&today=tomorrow"), owner.access, 400, "BAD_REQUEST"},
        {"/v1/stats/" + owner.uid + "/x?" + kDay, owner.access, 400, "BAD_KEY"},
        {"/v1/stats/a.b?" + kDay, owner.access, 400, "BAD_KEY"},
    };
    for (const auto& k : cases) {
        auto r = c.Get(k.path, k.token);
        EXPECT_EQ(r.status, k.status) << k.path;
        if (!k.code.empty()) {
            EXPECT_EQ(JsonField(r.body, "code"), k.code) << k.path;
        }
    }
    // The owner's own valid token does not help: the path takes no PUT, whoever asks.
    EXPECT_EQ(c.Send("PUT", StatsPath(owner.uid), "{}", {"Authorization: Bearer " + owner.access}).status,
              405);
}

TEST_P(WebStats, FiguresAreThoseOfTheAppsScreens) {
    auto c = client();
    ASSERT_EQ(c.Put("/v1/db/users/" + owner.uid + "/gameData", SeededSave(), owner.access).status, 204);
    // `today` is set to another day than `date`, so that a server mixing up the two would be
    // caught: the week follows the 11th, todayTotal the 9th.
    auto r = c.Get(StatsPath(owner.uid, kDay + "&today=2026-03-09"), owner.access);
    ASSERT_EQ(r.status, 200) << r.body;
    rapidjson::Document d;
    ASSERT_FALSE(d.Parse(r.body.c_str()).HasParseError()) << r.body;
    EXPECT_TRUE(d["saved"].GetBool());
    EXPECT_STREQ(d["week"]["first"].GetString(), "2026-03-08");
    // The 9th and the 11th: 90 + 45 = 135 minutes. The month adds the 60 of the 7th for 195, and
    // the lifetime the 120 of February for 315.
    EXPECT_STREQ(d["week"]["total"]["text"].GetString(), "2 h 15 m");
    EXPECT_STREQ(d["todayTotal"]["text"].GetString(), "1 h 30 m");  // Monday the 9th
    EXPECT_STREQ(d["month"]["total"]["text"].GetString(), "3 h 15 m");
    EXPECT_STREQ(d["lifetime"]["text"].GetString(), "5 h 15 m");

    // Weeks start on Sunday, so index 0 is the 8th and index 1 Monday the 9th.
    const auto& monday = d["week"]["days"][1];
    EXPECT_STREQ(monday["label"].GetString(), "3/9");
    // An assertion, not an expectation: the lines below index the first block, which must exist.
    ASSERT_EQ(monday["blocks"].Size(), 1u);
    EXPECT_STREQ(monday["blocks"][0]["start"].GetString(), "09:00");
    EXPECT_STREQ(monday["blocks"][0]["end"].GetString(), "10:30");
    // Positions within a day are in hours, so 10:30 is 10.5.
    EXPECT_DOUBLE_EQ(monday["blocks"][0]["to"].GetDouble(), 10.5);
    EXPECT_STREQ(monday["blocks"][0]["hex"].GetString(), "#9F8AFF");
    EXPECT_EQ(d["month"]["days"].Size(), 31u);
    // Month days count from zero: index 6 is the 7th, with its one hour.
    EXPECT_STREQ(d["month"]["days"][6]["text"].GetString(), "1 h 0 m");

    const auto& subjects = d["subjects"];
    ASSERT_EQ(subjects.Size(), 2u);
    EXPECT_STREQ(subjects[0]["subject"].GetString(), "Math");
    EXPECT_STREQ(subjects[0]["week"].GetString(), "1 h 30 m");
    // Math is colour 4: the 90 minutes of the 9th plus the 60 of the 7th. February's block has the
    // same colour but stays out of the month.
    EXPECT_STREQ(subjects[0]["month"].GetString(), "2 h 30 m");
    EXPECT_STREQ(subjects[1]["subject"].GetString(), "<b>Art</b>");  // text, shown as text
    // Art's only block is on the 11th while `today` is the 9th; no time gives an empty text, not
    // "0 h 0 m".
    EXPECT_STREQ(subjects[1]["today"].GetString(), "");
    EXPECT_STREQ(d["friends"][0]["room"].GetString(), "fr,iend@example,org");
}

TEST_P(WebStats, NoSaveGivesEmptyFiguresAndAWrongTypedFieldItsDefault) {
    auto c = client();
    // A new account without a save is no error: the answer is 200 with `saved` false.
    auto none = c.Get(StatsPath(owner.uid), owner.access);
    ASSERT_EQ(none.status, 200);
    EXPECT_EQ(JsonField(none.body, "saved"), "false");
    ASSERT_EQ(c.Put("/v1/db/users/" + owner.uid + "/gameData", R"({"stats":[1,2]})", owner.access).status,
              204);
    // A field of the wrong type keeps its default, as the app reads it.
    EXPECT_EQ(JsonField(c.Get(StatsPath(owner.uid), owner.access).body, "saved"), "true");
}

TEST_P(WebStats, DamagedBlocksStillGiveFigures) {
    auto c = client();
    // The first block's span, from -5 to the largest 64-bit value, does not fit a signed 64-bit
    // integer. The second and third end before they start, and the last runs over midnight. The
    // colours are out of range or absent.
    const std::string blocks[] = {
        R"({"color":99,"sessionStarted":-5,"sessionEnded":9223372036854775807})",
        R"({"color":-1,"sessionStarted":9223372036854775807,"sessionEnded":0})",
        R"({"sessionStarted":)" + Ticks(3, 11, 10, 0) + R"(,"sessionEnded":)" + Ticks(3, 11, 9, 0) + "}",
        R"({"sessionStarted":)" + Ticks(3, 11, 23, 0) + R"(,"sessionEnded":)" + Ticks(3, 12, 1, 0) + "}",
    };
    for (const auto& b : blocks) {
        ASSERT_EQ(c.Put("/v1/db/users/" + owner.uid + "/gameData",
                        R"({"stats":{"sessionBlocks":[)" + b + "]}}", owner.access)
                      .status,
                  204);
        auto r = c.Get(StatsPath(owner.uid), owner.access);
        // Only the status and the `saved` flag are checked; which figures such blocks give is left
        // open.
        EXPECT_EQ(r.status, 200) << b;
        EXPECT_EQ(JsonField(r.body, "saved"), "true") << b;
    }
}

TEST_P(WebStats, PageFilesCarryAStrictPolicyAndStayInsideTheirFolders) {
    auto c = client();
    auto page = c.Get("/stats");
    ASSERT_EQ(page.status, 200);
    EXPECT_NE(page.headers["content-type"].find("text/html"), std::string::npos);
    // Header names are looked up in lower case, and a missing one reads as empty text, so it fails
    // the check instead of throwing.
    EXPECT_NE(page.headers["content-security-policy"].find("script-src 'self'"), std::string::npos);
    EXPECT_EQ(page.headers["x-content-type-options"], "nosniff");
    EXPECT_EQ(c.Get("/").headers["location"], "/stats");
    EXPECT_EQ(c.Get("/stats/stats.js").status, 200);
    EXPECT_EQ(c.Get("/stats/pictures/bunny/body_fill.svg").headers["content-type"], "image/svg+xml");
    // Parent steps, plain or escaped, a dot file and a doubled slash all get the same 404 as a
    // file that does not exist. The doubled slash leads to the very picture served above, so the
    // path must match exactly.
    for (const std::string path :
         {"/stats/nothing.js", "/stats/pictures/../data/catalogue.json", "/stats/pictures/%2e%2e/x.svg",
          "/stats/pictures/bunny/.hidden.svg", "/stats/pictures//bunny/body_fill.svg", "/stats/../App.cpp"})
        EXPECT_EQ(c.Get(path).status, 404) << path;
    EXPECT_EQ(c.Send("POST", "/stats", "").status, 405);
}

// GoogleTest runs TEST_P bodies only for a suite instantiated with parameters, so a new fixture
// needs such a line of its own.
VT_ON_BOTH_STORES(WebStats);

}  // namespace
}  // namespace vtc::test
