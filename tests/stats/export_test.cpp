// Exports: the sessions as CSV and iCalendar that standard parsers read back exactly, the month's chart,
// the documents folder they go to, and the screen and driver that ask for them.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "platform/files/UserFolders.h"
#include "platform/services/Spawn.h"
#include "stats/StatsChart.h"
#include "stats/StatsExport.h"
#include "stats/stats_fixture.h"
#include "support/ScopedHome.h"

namespace vantorel {
namespace {

using testing::T;

// Reads the bytes as they are, because line endings and picture data are compared exactly. A file
// that cannot be opened gives an empty string, which the checks on content then reject.
std::string Read(const std::filesystem::path& p) {
    std::stringstream s;
    s << std::ifstream(p, std::ios::binary).rdbuf();
    return s.str();
}

// A comma, quotes and a line break in one subject, so both formats need their quoting or escaping
// to carry it through.
const std::string kHard = "Math, \"the hard part\"\nchapter 2";
// Longer than the 75 octets a calendar line may have, with a semicolon, a comma and a four-octet
// character, so it must be folded as well as escaped.
const std::string kLong =
    "Organic chemistry; reactions, mechanisms and the long list of named reactions \xF0\x9F\xA7\xAA to learn";

// Five blocks that are not in order of time. Colour 3 has a different subject in each month,
// colour 1 has no legend row in February, and the first and last blocks start at the same moment.
StatsData Sample() {
    StatsData s;
    s.sessionBlocks = {{3, T("2026-03-14T09:00:00"), T("2026-03-14T10:30:00")},
                       {7, T("2026-03-14T11:00:00"), T("2026-03-14T11:45:30")},
                       {12, T("2026-03-15T08:00:00"), T("2026-03-15T08:20:00")},
                       {1, T("2026-02-03T08:00:00"), T("2026-02-03T09:00:00")},
                       {3, T("2026-03-14T09:00:00"), T("2026-03-14T09:10:00")}};  // shares a start
    // The subject =1+2 would be worked out as a formula by a spreadsheet, so the CSV has to mark
    // it as text.
    s.monthLegends = {{T("2026-03-01T10:00:00"), {{3, kHard}, {7, kLong}, {12, "=1+2"}}},
                      {T("2026-02-01T10:00:00"), {{3, "Algebra"}}}};
    return s;
}

TEST(StatsExportText, CsvFieldsAreQuotedOnlyWhenTheyMustBeAndNeverRunAsFormulas) {
    // A field starting with a sign that begins a formula gets an apostrophe in front. Quotes go
    // round a field only for a comma, a quote or a line break, and inner quotes are doubled. In
    // @x,y both apply, and the apostrophe ends up inside the quotes.
    struct Case {
        const char *in, *out;
    } cases[] = {{"Math", "Math"},
                 {"a,b", "\"a,b\""},
                 {"say \"hi\"", "\"say \"\"hi\"\"\""},
                 {"two\nlines", "\"two\nlines\""},
                 {"=SUM(A1)", "'=SUM(A1)"},
                 {"+1", "'+1"},
                 {"@x,y", "\"'@x,y\""},
                 {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(stats::CsvField(c.in), c.out) << c.in;
}

TEST(StatsExportText, CalendarTextIsEscapedAndLinesFoldWithinCharacters) {
    // Both kinds of line break become the two characters \n, and the control character before g is
    // dropped.
    EXPECT_EQ(stats::IcsText("a,b;c\\d\ne\r\nf\x01g"), "a\\,b\\;c\\\\d\\ne\\nfg");
    // The byte FF cannot occur in UTF-8, so it is replaced by the replacement character, which
    // takes three octets.
    EXPECT_EQ(stats::IcsText("bad \xFF byte"), "bad \xEF\xBF\xBD byte");
    // Ends in twenty lead bytes with nothing following them, which is not valid UTF-8. Folding has
    // to get past them and still give back the same bytes.
    const std::string line = "SUMMARY:" + std::string(40, 'x') + std::string(30, 'y') + "\xC3\xA9\xC3\xA9" +
                             std::string(20, '\xE2') + "z";
    std::string unicode = "SUMMARY:";
    // After the 8 octets of the name, 22 characters reach octet 74 and one more would reach 77. A
    // cut at exactly 75 would therefore land inside a character.
    for (int i = 0; i < 60; ++i) unicode += "\xE6\x97\xA5";  // 180 octets of three-octet characters
    for (const std::string& l : {line, unicode}) {
        const std::string folded = stats::IcsLine(l);
        ASSERT_GE(folded.size(), 2u);
        EXPECT_EQ(folded.substr(folded.size() - 2), "\r\n");
        std::string unfolded;
        std::size_t start = 0;
        // Undoes the folding as a calendar reader would: split at each line end and drop the one
        // space that starts a continued line. The text was just seen to end in a line end, so each
        // search finds one.
        while (start < folded.size()) {
            std::size_t end = folded.find("\r\n", start);
            std::string physical = folded.substr(start, end - start);
            // The limit counts octets, not characters, and includes the leading space but not the
            // line end.
            EXPECT_LE(physical.size(), 75u);
            if (start > 0) {
                ASSERT_EQ(physical[0], ' ');
                physical.erase(0, 1);
                // In UTF-8 the bytes after the first of a character have the top bits 10. A
                // continued line that begins with such a byte was cut in the middle of a
                // character.
                EXPECT_NE(static_cast<unsigned char>(physical[0]) & 0xC0, 0x80) << "a character was cut";
            }
            unfolded += physical;
            start = end + 2;
        }
        EXPECT_EQ(unfolded, l);
    }
}

// Reads both files with Python's csv module and the icalendar package, and prints what they hold.
constexpr const char* kReader = R"PY(
import csv, json, sys, icalendar
rows = list(csv.reader(open(sys.argv[1], newline='', encoding='utf-8')))
cal = icalendar.Calendar.from_ical(open(sys.argv[2], 'rb').read())
events = [{"uid": str(e["UID"]), "summary": str(e["SUMMARY"]), "start": e.decoded("DTSTART").isoformat(),
           "end": e.decoded("DTEND").isoformat(), "floating": e.decoded("DTSTART").tzinfo is None}
          for e in cal.walk("VEVENT")]
print(json.dumps({"rows": rows, "events": events}))
)PY";

TEST(StatsExportFiles, SpreadsheetAndCalendarParsersReadEveryBlockBack) {
    const auto dir = testing::FreshFolder("export");
    const stats::ExportResult r =
        stats::ExportSessions(Sample(), *vt::DateTime::ParseIso("2026-03-14T12:00:00"),
                              *vt::DateTime::ParseIso("2026-03-14T12:00:00"), dir, VT_ASSET_DIR);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.csv, dir / "vantorel-sessions-2026-03-14.csv");
    EXPECT_EQ(r.ics, dir / "vantorel-sessions-2026-03-14.ics");
    EXPECT_EQ(r.chart, dir / "vantorel-subjects-2026-03.png");
    EXPECT_EQ(r.blocks, 5u);
    const std::string csv = Read(r.csv);
    // Fifty characters of column names and the two of the line end, so the header is checked
    // together with its CRLF.
    EXPECT_EQ(csv.substr(0, 52), "start,end,minutes,colour_index,colour_name,subject\r\n");

    // The stream is a temporary and closes at the end of this statement, so the script is complete
    // on disk before Python is started.
    std::ofstream(dir / "read.py") << kReader;
    // The order of the arguments matters, as the script takes the CSV first and the calendar
    // second. The time limit keeps a hanging reader from holding up the tests.
    vt::ProcessResult py =
        vt::RunProcess({"/usr/bin/python3", (dir / "read.py").string(), r.csv.string(), r.ics.string()},
                       std::chrono::seconds(30));
    ASSERT_TRUE(py.Succeeded()) << py.error << py.output;
    rapidjson::Document d;
    d.Parse(py.output.c_str());
    ASSERT_FALSE(d.HasParseError()) << py.output;

    const auto& rows = d["rows"];
    // One header row and five blocks.
    ASSERT_EQ(rows.Size(), 6u);
    // Rows come in the order of the stored blocks, not by time. Whole minutes have no decimals,
    // while 45 minutes and 30 seconds read 45.5. The subject is the one its colour has in the
    // month of the block, and it is empty if there is none.
    struct Row {
        const char *start, *end, *minutes, *index, *name;
        std::string subject;
    } want[] = {
        {"2026-03-14T09:00:00", "2026-03-14T10:30:00", "90", "3", "Raspberry", kHard},
        {"2026-03-14T11:00:00", "2026-03-14T11:45:30", "45.5", "7", "Sky", kLong},
        {"2026-03-15T08:00:00", "2026-03-15T08:20:00", "20", "12", "Lime", "'=1+2"},
        {"2026-02-03T08:00:00", "2026-02-03T09:00:00", "60", "1", "Blush", ""},  // no row for 1 in February
        {"2026-03-14T09:00:00", "2026-03-14T09:10:00", "10", "3", "Raspberry", kHard}};
    for (rapidjson::SizeType i = 0; i < 5; ++i) {
        // Skips the header row.
        const auto& row = rows[i + 1];
        ASSERT_EQ(row.Size(), 6u) << i;
        EXPECT_STREQ(row[0].GetString(), want[i].start) << i;
        EXPECT_STREQ(row[1].GetString(), want[i].end) << i;
        EXPECT_STREQ(row[2].GetString(), want[i].minutes) << i;
        EXPECT_STREQ(row[3].GetString(), want[i].index) << i;
        EXPECT_STREQ(row[4].GetString(), want[i].name) << i;
        EXPECT_EQ(row[5].GetString(), want[i].subject) << i;
    }

    const auto& events = d["events"];
    ASSERT_EQ(events.Size(), 5u);
    // The calendar differs from the CSV in two places: =1+2 stays bare, since the apostrophe is
    // only for spreadsheets, and a block without a subject is named Study session.
    const std::string summaries[] = {kHard, kLong, "=1+2", "Study session", kHard};
    std::set<std::string> uids;
    for (rapidjson::SizeType i = 0; i < 5; ++i) {
        const auto& e = events[i];
        EXPECT_EQ(e["summary"].GetString(), summaries[i]) << i;
        EXPECT_STREQ(e["start"].GetString(), want[i].start) << i;
        EXPECT_STREQ(e["end"].GetString(), want[i].end) << i;
        EXPECT_TRUE(e["floating"].GetBool()) << "local times carry no zone";
        uids.insert(e["uid"].GetString());
    }
    // The set drops duplicates, so five entries mean five different UIDs, even for the two blocks
    // that start at 09:00.
    EXPECT_EQ(uids.size(), 5u) << "blocks sharing a start still get UIDs of their own";
    // The same blocks give the same UIDs on the next export.
    const std::string again = stats::SessionsIcs(Sample(), "20260101T000000Z");
    // This is a plain search in the raw text, so it also needs each UID to stand whole on its
    // line, not split by a fold.
    for (const std::string& uid : uids) EXPECT_NE(again.find("UID:" + uid), std::string::npos) << uid;
    std::filesystem::remove_all(dir);
}

TEST(StatsExportFiles, TheChartIsAPictureOfTheMonth) {
    const auto dir = testing::FreshFolder("chart");
    for (const char* month : {"2026-03-14T12:00:00", "2026-05-14T12:00:00"}) {  // with study, and without
        // The first seven characters are the year and month, which gives each picture its own file
        // name.
        const auto file = dir / (std::string(month, 7) + ".png");
        std::string error;
        ASSERT_TRUE(
            stats::RenderMonthChart(Sample(), *vt::DateTime::ParseIso(month), file, VT_ASSET_DIR, &error))
            << error;
        const std::string png = Read(file);
        // Makes sure the bytes read below are there.
        ASSERT_GT(png.size(), 24u);
        EXPECT_EQ(png.substr(1, 3), "PNG");
        // A PNG keeps its width in bytes 16 to 19, highest byte first. The last two are enough
        // here: 2 times 256 plus 238 is 750.
        const auto width = (static_cast<unsigned char>(png[18]) << 8) | static_cast<unsigned char>(png[19]);
        EXPECT_EQ(width, 750);
    }
    const auto totals = stats::MonthTotalsBySubject(Sample(), *vt::DateTime::ParseIso("2026-03-14T12:00:00"));
    // March has three subjects; the block in February must not add a fourth.
    ASSERT_EQ(totals.size(), 3u);
    EXPECT_EQ(totals[0].subject, kHard);
    // The two blocks of colour 3 are summed, 90 and 10 minutes, although they overlap in time.
    EXPECT_NEAR(totals[0].hours, 100.0 / 60, 1e-9);
    EXPECT_EQ(totals[2].color, 12);
    std::filesystem::remove_all(dir);
}

// HOME and the user-dirs configuration as a test sets them, put back afterwards.
class DocumentsFolderTest : public testing::StatsFixture {
  protected:
    std::filesystem::path home;
    // Optional so that it can begin in SetUp, after the folder exists, and end in TearDown at a
    // chosen moment.
    std::optional<testing::ScopedHome> scopedHome_;
    void SetUp() override {
        // The base goes first because the home folder is made inside its data folder.
        testing::StatsFixture::SetUp();
        home = dataDir / "home";
        std::filesystem::create_directories(home / ".config");
        scopedHome_.emplace(home);
    }
    void TearDown() override {
        // HOME is put back before the base cleans up, the reverse of the order in SetUp.
        scopedHome_.reset();
        testing::StatsFixture::TearDown();
    }
    // Writes $HOME as those letters, not as the path, so the code that reads the file has to fill
    // it in. A second call replaces the first setting.
    void DocumentsAt(const std::string& folder) {
        std::ofstream(home / ".config" / "user-dirs.dirs")
            << "XDG_DOCUMENTS_DIR=\"$HOME/" << folder << "\"\n";
    }
};

TEST_F(DocumentsFolderTest, TheUsersDocumentsFolderElseTheHomeFolder) {
    EXPECT_EQ(vt::DocumentsFolder(), home) << "no user-dirs: the home folder";
    // The setting alone is not enough. As long as the folder does not exist the answer stays the
    // home folder, and the same setting counts once it has been created.
    DocumentsAt("Papers");
    EXPECT_EQ(vt::DocumentsFolder(), home) << "named but missing: the home folder";
    std::filesystem::create_directories(home / "Papers");
    EXPECT_EQ(vt::DocumentsFolder(), home / "Papers");
}

TEST_F(DocumentsFolderTest, TheMenusExportWritesTheFilesAndSaysWhere) {
    DocumentsAt("Documents");
    std::filesystem::create_directories(home / "Documents");
    LaunchWith({{3, T("2026-03-14T07:00:00"), T("2026-03-14T08:00:00")}});
    St().stats.monthLegends = {{T("2026-03-01T10:00:00"), {{3, kHard}}}};
    OpenStats();
    // A copy of the whole state, compared after the export and again after the failed one, since
    // exporting may only read.
    const State before = St();
    // The export button lies inside this menu, so the menu is opened first.
    ASSERT_TRUE(Press("Newstats UI/MonthView/Hamburger/ToggleHamburger(m)"));
    ASSERT_TRUE(Press("Newstats UI/MonthView/Hamburger/content/ExportButton"));
    EXPECT_TRUE(Visible("Newstats UI/ExportUI"));
    const std::string message = TextAt("Newstats UI/ExportUI/Panel/Message");
    // The message must name the folder as well as the file, so the user can find what was written.
    EXPECT_NE(message.find((home / "Documents").string()), std::string::npos) << message;
    EXPECT_NE(message.find("vantorel-sessions-2026-03-14.csv"), std::string::npos) << message;
    for (const char* f : {"vantorel-sessions-2026-03-14.csv", "vantorel-sessions-2026-03-14.ics",
                          "vantorel-subjects-2026-03.png"})
        EXPECT_TRUE(std::filesystem::exists(home / "Documents" / f)) << f;
    EXPECT_EQ(St(), before);
    ASSERT_TRUE(Press("Newstats UI/ExportUI/Panel/CloseExport"));
    EXPECT_FALSE(Visible("Newstats UI/ExportUI"));

    // The driver asks for the same.
    const std::string answer = Cmd(R"({"cmd":"statsExport"})");
    rapidjson::Document d;
    d.Parse(answer.c_str());
    ASSERT_TRUE(d["ok"].GetBool()) << answer;
    // The driver reports full paths and the number of blocks, so its answer is checked against the
    // same folder the button wrote to.
    EXPECT_EQ(d["folder"].GetString(), (home / "Documents").string());
    EXPECT_EQ(d["csv"].GetString(), (home / "Documents" / "vantorel-sessions-2026-03-14.csv").string());
    EXPECT_EQ(d["blocks"].GetUint64(), 1u);

    // A folder that cannot be written to: the user is told, and nothing is lost.
    std::filesystem::permissions(home / "Documents",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Without write permission the export fails for an ordinary user, but root is not held back by
    // it, so the check would not hold there.
    if (::geteuid() != 0) {  // root writes anyway
        ASSERT_TRUE(Press("Newstats UI/MonthView/Hamburger/content/ExportButton"));
        EXPECT_NE(TextAt("Newstats UI/ExportUI/Panel/Message").find("The export did not work"),
                  std::string::npos);
    }
    // Write access is given back whether or not the check ran, as files in the folder could not be
    // deleted without it.
    std::filesystem::permissions(home / "Documents", std::filesystem::perms::owner_all);
    EXPECT_EQ(St(), before);
}

}  // namespace
}  // namespace vantorel
