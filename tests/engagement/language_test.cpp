// The language picker and the text table: every language's column, the rows every language must show
// as given, English restoring the built texts, a missing label or a broken file changing nothing, the
// choice kept across a restart, and every translated caption drawn whole and readable.
#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engagement/LanguageTable.h"
#include "engagement_fixture.h"
#include "platform/Platform.h"
#include "support/TextFit.h"

namespace vantorel::testing {
namespace {

namespace fs = std::filesystem;

// Compares the shipped language files with the texts on the running app's labels, then tries the
// file reader alone on small tables written to a temporary folder. The rows give each label's path
// and English text, and a column holds one language's texts in the same order, so whole screens
// are compared as plain lists. One number serves as the place in `lang::kLanguages`, the picker's
// choice and the saved `languageIndex`. The app tests launch a user first and then choose
// languages through the picker.
fs::path ShippedTable() {
    return fs::path(VT_ASSET_DIR) / "lang";
}

// A failed read is reported and gives an empty list, because an ASSERT cannot be used in a
// function that returns a value. Loops over an empty list pass without checking anything, so a
// test that relies on them should check the size first.
std::vector<lang::Row> ShippedRows() {
    std::string error;
    auto rows = lang::ReadRows(ShippedTable(), &error);
    EXPECT_TRUE(rows) << error;
    return rows ? *rows : std::vector<lang::Row>{};
}

// `index` must be a valid place in `lang::kLanguages`, as the failure message looks up the name
// without a range check.
std::vector<std::string> ShippedColumn(int index, const std::vector<lang::Row>& rows) {
    std::string error;
    auto texts = lang::ReadColumn(ShippedTable(), index, rows, &error);
    EXPECT_TRUE(texts) << lang::kLanguages[static_cast<std::size_t>(index)].name << ": " << error;
    return texts ? *texts : std::vector<std::string>{};
}

struct LanguageTest : EngagementFixture {
    std::vector<lang::Row> rows = ShippedRows();

    // Keeps the row order, so the result can be compared with `ShippedColumn` or with an earlier
    // call.
    std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (const lang::Row& r : rows) texts.push_back(TextAt(r.label));
        return texts;
    }
    // Expects the picker to be closed. A choice closes it again, so calls can follow one another.
    void Choose(int index) {
        S().LanguageSelectionToggle();  // open, as the settings' button does
        S().LanguageSelectionChosen(index);
    }
};

// The start button and the store's title, as every language must show them.
struct GivenRow {
    int index;
    const char* start;
    const char* store;
};
// German has the same start text as English, so there the store title is what tells them apart.
// Removing a row without lowering the 14 would leave a zeroed entry with null texts.
constexpr std::array<GivenRow, 14> kGivenRows{{
    {0, "Start", "Store"},
    {1, "Comienzo", "Tienda"},
    {2, "Começar", "Loja"},
    {3, "Başlat", "Mağaza"},
    {4, "Démarrer", "Boutique"},
    {5, "Start", "Geschäft"},
    {6, "Inizio", "Negozio"},
    {7, "开始", "店"},
    {8, "Magsimula", "Tindahan"},
    {9, "開始", "お店"},
    {10, "Старт", "магазин"},
    {11, "스타트", "상점"},
    {12, "Αρχή", "Κατάστημα"},
    {13, "Początek", "Sklep"},
}};

TEST_F(LanguageTest, EveryRowNamesABuiltLabelWithItsEnglishTextAndEveryColumnIsComplete) {
    LaunchUser();
    // Guards the loops below, which would pass on an empty table.
    ASSERT_GT(rows.size(), 300u);
    for (const lang::Row& r : rows) {
        // Row labels are paths below this container. The direct lookup lets a missing label be
        // reported by its name.
        vt::Node* node = app->World().Root().Find("Canvas/UIContainer/" + r.label);
        ASSERT_NE(node, nullptr) << r.label;
        const auto* text = node->GetComponent<vt::Text>();
        ASSERT_NE(text, nullptr) << r.label;
        EXPECT_EQ(text->text, r.english) << r.label;
    }
    for (int i = 0; i < static_cast<int>(lang::kLanguages.size()); ++i) {
        std::vector<std::string> column = ShippedColumn(i, rows);
        ASSERT_EQ(column.size(), rows.size()) << i;
        // The column is checked as the reader returns it, after an empty text may have been filled
        // from a twin row.
        for (std::size_t k = 0; k < rows.size(); ++k) {
            EXPECT_FALSE(column[k].empty()) << i << " " << rows[k].label;
            if (i == 0) {
                EXPECT_EQ(column[k], rows[k].english);
            }
        }
    }
}

TEST_F(LanguageTest, TheTableHoldsEveryFixedCaptionOfTheLayouts) {
    std::string cmd = "python3 '" +
                      (fs::path(VT_ASSET_DIR).parent_path() / "tools/lang/extract_labels.py").string() +
                      "' --check";
    // The result is 0 only if the script ran and found no difference, so python3 must be on the
    // path.
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

TEST_F(LanguageTest, TranslatorsToolsAcceptEveryFile) {
    // Without this check a missing tool would look like a fault in each of the files.
    ASSERT_EQ(std::system("command -v msgfmt >/dev/null"), 0) << "gettext's msgfmt is missing";
    std::vector<fs::path> files{ShippedTable() / "labels.pot"};
    // Starts at 1 because English has no .po file here; its texts come from the template.
    for (std::size_t i = 1; i < lang::kLanguages.size(); ++i)
        files.push_back(ShippedTable() / (std::string(lang::kLanguages[i].code) + ".po"));
    for (const fs::path& f : files) {
        std::string cmd = "msgfmt --check -o /dev/null '" + f.string() + "' 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << f;
    }
}

TEST_F(LanguageTest, EachLanguageShowsItsGivenRowsSavesItsIndexAndLogsItsName) {
    LaunchUser();
    // The languages follow each other without a return to English, so each one must also replace
    // the texts of the one before.
    for (const GivenRow& g : kGivenRows) {
        SCOPED_TRACE(lang::kLanguages[static_cast<std::size_t>(g.index)].name);
        Choose(g.index);
        EXPECT_EQ(TextAt("Study Settings UI/startButton/Label"), g.start);
        EXPECT_EQ(TextAt("Store UI/Title"), g.store);
        EXPECT_EQ(St().languageIndex, g.index);
        EXPECT_FALSE(Visible("LanguageSelectionUI"));
        auto lines = LogSinceLaunch();
        ASSERT_GE(lines.size(), 3u);
        // The log grows with each round, so the lines are counted from the end: the saved index,
        // the language's name, then the success message.
        std::size_t n = lines.size();
        EXPECT_NE(lines[n - 3].find("[Saving language index: " + std::to_string(g.index) + "]"),
                  std::string::npos);
        EXPECT_NE(lines[n - 2].find(lang::kLanguages[static_cast<std::size_t>(g.index)].name),
                  std::string::npos);
        EXPECT_NE(lines[n - 1].find("Translated successfully"), std::string::npos);
    }
}

TEST_F(LanguageTest, EnglishAfterAnyLanguageRestoresEveryBuiltText) {
    LaunchUser();
    const std::vector<std::string> built = Shown();
    for (int i = 1; i < static_cast<int>(lang::kLanguages.size()); ++i) {
        SCOPED_TRACE(lang::kLanguages[static_cast<std::size_t>(i)].name);
        Choose(i);
        EXPECT_EQ(Shown(), ShippedColumn(i, rows));
        // Going back to English after each language shows at once which one left a text behind.
        Choose(0);
        EXPECT_EQ(Shown(), built);
    }
}

TEST_F(LanguageTest, AMissingLabelFailsTheLookupBeforeAnyTextChanges) {
    LaunchUser();
    const std::vector<std::string> built = Shown();
    // The last label is the one renamed, so a version that changed texts while still looking
    // labels up would already have translated the rows before it.
    Ui(rows.back().label).SetName("Renamed");
    Choose(5);
    EXPECT_TRUE(Logged("load language error: the label \"" + rows.back().label + "\" is not on the screens"));
    EXPECT_FALSE(Logged("Translated successfully"));
    // Gives the label its name back so that `Shown` can find it: for "B/Ok" the node is looked up
    // as "B/Renamed" and named "Ok" again.
    Ui(rows.back().label.substr(0, rows.back().label.rfind('/')) + "/Renamed")
        .SetName(rows.back().label.substr(rows.back().label.rfind('/') + 1));
    EXPECT_EQ(Shown(), built);
}

TEST_F(LanguageTest, TheChoiceSurvivesARestartAndEnglishLoadsNothingAtStart) {
    LaunchUser();
    // Checked before the choice, so the success message is known not to come from a plain English
    // start.
    EXPECT_FALSE(Logged("Translated successfully"));
    Choose(10);
    Relaunch();
    EXPECT_EQ(St().languageIndex, 10);
    EXPECT_TRUE(Logged("Russian"));
    EXPECT_TRUE(Logged("Translated successfully"));
    EXPECT_EQ(Shown(), ShippedColumn(10, rows));
}

TEST_F(LanguageTest, AnIndexOfNoLanguageShowsEnglishAndIsKept) {
    // The valid indexes run from 0 to 13, so 14 is the first one past the end and -1 the first one
    // below.
    for (int bad : {14, 27, -1}) {
        SCOPED_TRACE(bad);
        LaunchUser("\"languageIndex\": " + std::to_string(bad));
        EXPECT_TRUE(Logged("load language error: there is no language " + std::to_string(bad) +
                           ", English is shown"));
        EXPECT_EQ(TextAt("Study Settings UI/startButton/Label"), "Start");
        EXPECT_EQ(St().languageIndex, bad);
        // The second start shows that the unknown index was saved as it was, not replaced by 0.
        Relaunch();
        EXPECT_EQ(St().languageIndex, bad);
    }
}

TEST_F(LanguageTest, DatesFollowTheUsersLocaleWhateverTheLanguage) {
    // ICU's default locale belongs to the whole process, so it is put back at the end for the
    // tests that follow.
    const icu::Locale before = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("en_US"), status);
    LaunchUser();
    Choose(5);
    Cmd(R"({"cmd":"press","path":"Menu UI/Hamburger"})");
    Cmd(R"({"cmd":"press","path":"Menu UI/Hamburger/Content/statsButton"})");
    Frames(2);
    // The month comes from the test clock and keeps its English name under en_US, while the page
    // title beside it is German.
    EXPECT_EQ(TextAt("Newstats UI/MonthView/MonthSelectedText"), "March 2026");
    EXPECT_EQ(TextAt("Newstats UI/Title"), "Statistik");
    icu::Locale::setDefault(before, status);
}

TEST_F(LanguageTest, EveryCaptionIsDrawnWholeAndReadableInEveryLanguage) {
    LaunchUser();
    vt::TextRenderer renderer;
    TextFit fit(renderer);
    // Where the English layout already lets a caption touch its neighbours, that is the layout's to
    // mend; a translation must not add a place of its own.
    std::set<std::string> crowdedInEnglish;
    // English must come first: its round fills the set that the other languages are judged
    // against.
    for (int i = 0; i < static_cast<int>(lang::kLanguages.size()); ++i) {
        SCOPED_TRACE(lang::kLanguages[static_cast<std::size_t>(i)].name);
        Choose(i);
        for (const lang::Row& r : rows) {
            auto problem = fit.Problem(Ui(r.label));
            auto crowded = fit.Crowding(Ui(r.label));
            if (i == 0 && crowded) crowdedInEnglish.insert(r.label);
            // Crowding counts only where English has none. A label's own fit problem counts in
            // each language, English included.
            if (!problem && crowded && !crowdedInEnglish.count(r.label)) problem = crowded;
            EXPECT_FALSE(problem) << r.label << " \"" << TextAt(r.label) << "\" " << problem.value_or("");
        }
    }
}

// A table of two screens' labels, written beside the test, and what each broken language file says.
struct TableFiles : ::testing::Test {
    // The process id and the test's name keep test runs at the same time out of each other's
    // folder.
    fs::path dir =
        fs::temp_directory_path() / ("vantorel-lang-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Two labels share the English text "OK", which makes B/Ok a twin of A/Ok.
        Write("labels.pot",
              Entry("A/Title", "Store", "") + Entry("A/Ok", "OK", "") + Entry("B/Ok", "OK", ""));
    }
    void TearDown() override { fs::remove_all(dir); }
    // Replaces the file if it exists. The entry with the empty msgid is the PO header, and its
    // charset line is what declares texts such as "Geschäft" to be UTF-8.
    void Write(const std::string& name, const std::string& body) {
        std::ofstream(dir / name) << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                                  << body;
    }
    // The label goes into msgctxt, which keeps two entries with the same English text apart.
    // Nothing is escaped, so the arguments must hold no quotes or backslashes.
    static std::string Entry(const std::string& label, const std::string& english, const std::string& text,
                             bool fuzzy = false) {
        return std::string(fuzzy ? "#, fuzzy\n" : "") + "msgctxt \"" + label + "\"\nmsgid \"" + english +
               "\"\nmsgstr \"" + text + "\"\n\n";
    }
};

TEST_F(TableFiles, ATwinMayCopyAndEveryOtherFaultIsNamed) {
    std::string error;
    auto rows = lang::ReadRows(dir, &error);
    ASSERT_TRUE(rows) << error;
    ASSERT_EQ(rows->size(), 3u);
    // `twin` is the place of the earlier row with the same English text, here A/Ok at 1.
    EXPECT_EQ((*rows)[2].twin, 1);

    // B/Ok is left empty and takes "Gut" from its twin.
    Write("de.po",
          Entry("A/Title", "Store", "Geschäft") + Entry("A/Ok", "OK", "Gut") + Entry("B/Ok", "OK", ""));
    auto texts = lang::ReadColumn(dir, 5, *rows, &error);
    ASSERT_TRUE(texts) << error;
    EXPECT_EQ(*texts, (std::vector<std::string>{"Geschäft", "Gut", "Gut"}));

    struct Case {
        std::string body, says;
    };
    // Each body has one fault. The empty A/Title is refused where an empty B/Ok is not, because it
    // has no twin to copy from. In the last body the msgid lacks its closing quote, and only the
    // file name at the start of the message is checked.
    const std::vector<Case> cases{
        {Entry("A/Title", "Store", "Geschäft") + Entry("A/Ok", "OK", "Gut"),
         "de.po has no row for the label \"B/Ok\""},
        {Entry("A/Title", "Shop", "Geschäft") + Entry("A/Ok", "OK", "Gut") + Entry("B/Ok", "OK", ""),
         "de.po has a stale English text for the label \"A/Title\""},
        {Entry("A/Title", "Store", "") + Entry("A/Ok", "OK", "Gut") + Entry("B/Ok", "OK", ""),
         "de.po has no text for the label \"A/Title\""},
        {Entry("A/Title", "Store", "Laden", true) + Entry("A/Ok", "OK", "Gut") + Entry("B/Ok", "OK", ""),
         "de.po marks as fuzzy the label \"A/Title\""},
        {Entry("A/Title", "Store", "Geschäft") + Entry("A/Ok", "OK", "Gut") + Entry("B/Ok", "OK", "") +
             Entry("C/Gone", "Gone", "Weg"),
         "de.po names a label the table does not have: \"C/Gone\""},
        {"msgctxt \"A/Title\"\nmsgid \"Store\nmsgstr \"Geschäft\"\n", "de.po:"},
    };
    for (const Case& c : cases) {
        Write("de.po", c.body);
        // Clears the reason of the case before, which could otherwise satisfy the check below.
        error.clear();
        EXPECT_FALSE(lang::ReadColumn(dir, 5, *rows, &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    error.clear();
    // Index 4 is French, and this folder has no fr.po.
    EXPECT_FALSE(lang::ReadColumn(dir, 4, *rows, &error));
    EXPECT_NE(error.find("fr.po: no such file"), std::string::npos) << error;
}

}  // namespace
}  // namespace vantorel::testing
