// The legend panel and its dialog: rows drawn for the selected month, adding, renaming, recolouring and
// deleting subjects with every message, and the carry-over of last month's rows.
#include <gtest/gtest.h>

#include "stats/StatsLegend.h"
#include "stats/stats_fixture.h"

namespace vantorel {
namespace {

using testing::T;

// Both prefixes end in a slash, so a test appends a child's name or a row's number, as in kLegend
// + "1/legendText". kEdit is also passed whole to Visible to ask about the dialog itself.
constexpr const char* kLegend = "Newstats UI/LegendUI/";
constexpr const char* kEdit = "Newstats UI/EditLegend UI/";

// Tests drive the screen through LaunchMarch, OpenRow, Pick, Confirm and CloseDialog, then compare
// three places: the live state from St(), the saved one from Stored(), and the nodes on screen.
// OpenRow or the add button must come before Pick and Confirm, as these press children of the
// dialog.
class LegendTest : public testing::StatsFixture {
  protected:
    // March 2026 with two subjects and February with two, before the screen opens.
    void LaunchMarch(std::vector<SessionBlock> blocks = {}) {
        LaunchWith(blocks);
        // The legends go straight into the live state. Their dates, 2 March and 20 February,
        // differ from the dates the tests look up, so a match has to go by month and not by day.
        St().stats.monthLegends = {{T("2026-03-02T10:00:00"), {{3, "Math"}, {5, "Chemistry"}}},
                                   {T("2026-02-20T10:00:00"), {{3, "Algebra"}, {1, "Art"}}}};
        // Saving here puts the same legends in the file before any test step. Comparisons of
        // Stored() with St() after a refused edit then start from equal sides.
        app->Session().Save("legends of an earlier run");
        OpenStats();
    }
    std::vector<ColorSubjectRowData> March() {
        // LegendOf gives a null pointer for a month without a legend, and this line dereferences
        // the result unchecked, so March must have one when this is called. The rows are returned
        // as a copy, which later edits don't change.
        return stats::LegendOf(St().stats, At("2026-03-14T09:00:00"))->colorsAndSubjectsOfThisMonth;
    }
    static vt::DateTime At(const char* iso) { return *vt::DateTime::ParseIso(iso); }
    std::string Message() { return TextAt(std::string(kEdit) + "editMessageText"); }
    // The colour travels as the argument in parentheses at the end of the path. A failed ASSERT in
    // this helper leaves the helper, not the test that called it, so the test runs on with the
    // failure recorded.
    void Pick(int color) {
        ASSERT_TRUE(Press(std::string(kEdit) + "colorpalette/EditLegend_LastColorPicked(" +
                          std::to_string(color) + ")"));
    }
    // An empty subject types nothing and leaves the input field as it is; it does not clear it.
    // Tests that mean "no subject" rely on the field being empty already, as it is after
    // CloseDialog. The text is pasted into the JSON command unescaped, so a subject must not hold
    // quotes or backslashes.
    void Confirm(const std::string& subject) {
        if (!subject.empty())
            Cmd(R"({"cmd":"type","path":")" + std::string(kEdit) + R"(SubjectInput","text":")" + subject +
                R"("})");
        ASSERT_TRUE(Press(std::string(kEdit) + "EditLegend_Confirm"));
    }
    void OpenRow(int k) { ASSERT_TRUE(Press(std::string(kLegend) + std::to_string(k))); }
    void CloseDialog() { ASSERT_TRUE(Press(std::string(kEdit) + "EditLegend_Close")); }
};

TEST_F(LegendTest, RowsShowTheSelectedMonthsSubjectsInTheirColoursAndTheToggleHidesThem) {
    LaunchMarch();
    ASSERT_EQ(Stats().legendObjectsToDelete.size(), 2u);
    for (int k = 0; k < 2; ++k) {
        vt::Node& row = Ui(std::string(kLegend) + std::to_string(k));
        // Rows go down in steps of 50 in the order of the month's list: row 0 at y 390, row 1 at y
        // 340.
        EXPECT_EQ(row.LocalPosition(), (vt::Vec3{288.62f, 390.f - 50.f * static_cast<float>(k), 0}));
        // Colours 3 and 5 are those of Math and Chemistry in LaunchMarch, so this also ties row k
        // to entry k of the list.
        const vt::Color c = SessionColorFor(k == 0 ? 3 : 5).ToColor();
        EXPECT_EQ(row.Require("legendColor").GetComponent<vt::Image>()->color, c);
        EXPECT_EQ(row.Require("legendText").GetComponent<vt::Text>()->color, c);
    }
    EXPECT_EQ(TextAt(std::string(kLegend) + "1/legendText"), "Chemistry");
    EXPECT_TRUE(Visible(std::string(kLegend) + "addLegendButton"));

    ASSERT_TRUE(Press("Newstats UI/LegendToggle"));
    // A frame runs before the tree is searched for row 0, so a removal that takes effect with the
    // frame is counted too.
    Frame();
    EXPECT_FALSE(Stats().legendView);
    EXPECT_TRUE(Stats().legendObjectsToDelete.empty());
    EXPECT_EQ(Ui("Newstats UI/LegendUI").FindChild("0"), nullptr);
    EXPECT_FALSE(Visible(std::string(kLegend) + "addLegendButton"));
    EXPECT_FALSE(Visible(std::string(kLegend) + "Panel"));
    ASSERT_TRUE(Press("Newstats UI/MonthView/PrevMonth"));  // navigation draws nothing while hidden
    EXPECT_TRUE(Stats().legendObjectsToDelete.empty());
    ASSERT_TRUE(Press("Newstats UI/LegendToggle"));
    // Showing the legend again draws the month selected now, February, and not March, which was
    // selected when it was hidden.
    EXPECT_EQ(TextAt(std::string(kLegend) + "0/legendText"), "Algebra");
    EXPECT_TRUE(Visible(std::string(kLegend) + "addLegendButton"));
    ASSERT_TRUE(Press("Newstats UI/MonthView/PrevMonth"));  // January: no legend, no rows
    EXPECT_TRUE(Stats().legendObjectsToDelete.empty());
    EXPECT_TRUE(Visible(std::string(kLegend) + "Panel/Empty"));
}

TEST_F(LegendTest, AddingTakesColourTenUnlessPickedAndSaysWhatIsMissing) {
    LaunchMarch();
    ASSERT_TRUE(Press(std::string(kLegend) + "addLegendButton"));
    EXPECT_TRUE(Visible(kEdit));
    EXPECT_EQ(TextAt(std::string(kEdit) + "bg/genericText"), "Add to Legend");
    EXPECT_FALSE(Visible(std::string(kEdit) + "deleteLegend"));
    // The marker positions checked in these tests fit a grid of five colours to a row, 50 apart
    // both ways: colour 5 at (230, 140), colour 10 one row below at (230, 90), and colour 12 in
    // the third row, second column, at (80, 40).
    EXPECT_EQ(Ui(std::string(kEdit) + "colorpalette/Indicator").LocalPosition(), (vt::Vec3{230, 90, 0}));
    Confirm("");
    EXPECT_EQ(Message(), "Please input a subject!");
    // The mark is set after the refused confirm, so the "Saving stats" line looked for below
    // belongs to the adding of Physics.
    MarkLog();
    Confirm("Physics");
    EXPECT_EQ(Message(), "Legend row added!");
    // A new row goes to the end of the list, and with nothing picked it gets colour 10.
    EXPECT_EQ(March().back(), (ColorSubjectRowData{10, "Physics"}));
    EXPECT_TRUE(Logged("Saving stats"));
    EXPECT_EQ(Stored().stats.monthLegends, St().stats.monthLegends);
    EXPECT_TRUE(Visible(kEdit)) << "the dialog stays open";
    EXPECT_EQ(Stats().legendObjectsToDelete.size(), 3u);
    // Nothing was picked since Physics was added, so this row would get colour 10 again, which
    // Physics now holds. A different subject does not help: colours must be unique within a month.
    Confirm("Physics again");
    EXPECT_EQ(Message(), "Legend color exists! Please select another color.");
    // A picked colour is checked the same way as the default one; 3 belongs to Math.
    Pick(3);
    Confirm("Geometry");
    EXPECT_EQ(Message(), "Legend color exists! Please select another color.");
    Pick(12);
    EXPECT_EQ(Ui(std::string(kEdit) + "colorpalette/Indicator").LocalPosition(), (vt::Vec3{80, 40, 0}));
    Confirm("Geometry");
    EXPECT_EQ(Message(), "Legend row added!");
    // The two rows from the launch plus Physics and Geometry; the three refused confirms added
    // nothing.
    EXPECT_EQ(March().size(), 4u);
    CloseDialog();
    EXPECT_FALSE(Visible(kEdit));
    EXPECT_EQ(InputText(std::string(kEdit) + "SubjectInput"), "");
    EXPECT_EQ(Message(), "");
    // Closing clears the mode and sets the picked colour to -1, so the next opening of the dialog
    // starts without an old pick.
    EXPECT_EQ(UltimateStatsUI::Selection().legendMode, "");
    EXPECT_EQ(UltimateStatsUI::Selection().editLgd_lastColorPickedIndex, -1);
}

TEST_F(LegendTest, AddingInAMonthWithoutLegendMakesOneAndFifteenRowsKeepTheDialogShut) {
    LaunchMarch();
    ASSERT_TRUE(Press("Newstats UI/MonthView/NextMonth"));  // April has no legend
    ASSERT_TRUE(Press(std::string(kLegend) + "addLegendButton"));
    // The legend exists as soon as the add button is pressed, before any row is confirmed. It is
    // empty and already saved, which makes three stored months: February, March and April.
    const MonthLegend* april = stats::LegendOf(St().stats, At("2026-04-14T09:00:00"));
    ASSERT_NE(april, nullptr);
    EXPECT_EQ(april->monthYear, UltimateStatsUI::Selection().dateSelected.Ticks());
    EXPECT_TRUE(april->colorsAndSubjectsOfThisMonth.empty());
    EXPECT_EQ(Stored().stats.monthLegends.size(), 3u);
    // Each round picks a colour not used before, so none is refused as taken. The dialog stays
    // open between confirms and needs no reopening.
    for (int c = 1; c <= 15; ++c) {
        Pick(c);
        Confirm("S" + std::to_string(c));
    }
    // The lookup is repeated because april points into state that fifteen confirms have changed
    // since.
    EXPECT_EQ(stats::LegendOf(St().stats, At("2026-04-14T09:00:00"))->colorsAndSubjectsOfThisMonth.size(),
              15u);
    CloseDialog();
    // The button still accepts the press, but with fifteen rows the dialog stays hidden and the
    // drawn rows are unchanged.
    ASSERT_TRUE(Press(std::string(kLegend) + "addLegendButton"));
    EXPECT_FALSE(Visible(kEdit));
    EXPECT_EQ(Stats().legendObjectsToDelete.size(), 15u);
}

TEST_F(LegendTest, EditingARowSaysWhatChangedAndRefusesATakenColour) {
    LaunchMarch();
    // Steps build on each other, so row0 is the row after this step and the start of the next one.
    // Colour 5 belongs to Chemistry. The step with 5 and "Calculus" shows that a taken colour
    // refuses the whole edit: the subject stays "Maths" although the new one was fine.
    struct Step {
        int pick;  // 0: none
        const char* subject;
        const char* message;
        ColorSubjectRowData row0;
    } steps[] = {
        {0, "", "Please select a color and/or input a subject!", {3, "Math"}},
        {0, "Maths", "Legend subject updated!", {3, "Maths"}},
        {5, "", "Legend color already exists!", {3, "Maths"}},
        {5, "Calculus", "Legend color already exists!", {3, "Maths"}},
        {8, "", "Legend color updated!", {8, "Maths"}},
        {9, "Calculus", "Legend color and subject updated!", {9, "Calculus"}},
    };
    for (const Step& s : steps) {
        OpenRow(0);
        EXPECT_EQ(TextAt(std::string(kEdit) + "bg/genericText"), "Edit Legend");
        EXPECT_TRUE(Visible(std::string(kEdit) + "deleteLegend"));
        EXPECT_EQ(UltimateStatsUI::Selection().legendMode, "edit");
        // Zero stands for no pick, and no palette button is pressed for it.
        if (s.pick) Pick(s.pick);
        Confirm(s.subject);
        EXPECT_EQ(Message(), s.message) << s.message;
        EXPECT_EQ(March()[0], s.row0) << s.message;
        // This holds after refused steps as well as accepted ones: memory and file must not drift
        // apart.
        EXPECT_EQ(Stored().stats.monthLegends, St().stats.monthLegends) << s.message;
        // Closing empties the input and drops the pick. Without it, a step with an empty subject
        // would find the text typed in the step before.
        CloseDialog();
    }
    // The marker starts on the row's colour; colour 10 for a row that is not there.
    OpenRow(1);
    EXPECT_EQ(Ui(std::string(kEdit) + "colorpalette/Indicator").LocalPosition(), (vt::Vec3{230, 140, 0}));
}

TEST_F(LegendTest, RecolouringARowRecoloursThatMonthsSessionsOnly) {
    // Three of the four blocks have colour 3, the colour about to change, but one of them lies in
    // February. The last one starts at 23:00 on 31 March, to check that the month's range reaches
    // into its final hour.
    LaunchMarch({{3, T("2026-03-04T09:00:00"), T("2026-03-04T10:00:00")},
                 {3, T("2026-02-27T09:00:00"), T("2026-02-27T10:00:00")},
                 {5, T("2026-03-05T09:00:00"), T("2026-03-05T10:00:00")},
                 {3, T("2026-03-31T23:00:00"), T("2026-03-31T23:50:00")}});
    OpenRow(0);
    Pick(7);
    Confirm("");
    EXPECT_EQ(Message(), "Legend color updated!");
    // A reference to the live list, taken after the edit, so the checks below read the current
    // colours.
    const auto& b = St().stats.sessionBlocks;
    EXPECT_EQ(b[0].color, 7);
    EXPECT_EQ(b[1].color, 3) << "February keeps its colour";
    EXPECT_EQ(b[2].color, 5);
    EXPECT_EQ(b[3].color, 7);
    EXPECT_EQ(Stored().stats.sessionBlocks, b);
    EXPECT_EQ(Stats().statBarsToDelete[0]->GetComponent<vt::Image>()->color, SessionColorFor(7).ToColor())
        << "the bars on screen follow";
    // February's own legend also uses colour 3, for Algebra, and its row must not follow March's
    // change.
    EXPECT_EQ(stats::LegendOf(St().stats, At("2026-02-01T00:00:00"))->colorsAndSubjectsOfThisMonth[0].color,
              3);
}

TEST_F(LegendTest, DeletingARowKeepsTheSessionsAndClosesTheDialog) {
    LaunchMarch({{3, T("2026-03-04T09:00:00"), T("2026-03-04T10:00:00")}});
    OpenRow(0);
    ASSERT_TRUE(Press(std::string(kEdit) + "deleteLegend"));
    EXPECT_FALSE(Visible(kEdit));
    EXPECT_EQ(March(), (std::vector<ColorSubjectRowData>{{5, "Chemistry"}}));
    EXPECT_EQ(Stored().stats.monthLegends, St().stats.monthLegends);
    // The block keeps colour 3 although no row of March names that colour any more.
    EXPECT_EQ(St().stats.sessionBlocks[0].color, 3);
    EXPECT_EQ(Stats().legendObjectsToDelete.size(), 1u);
    // With the index back at -1, nothing refers to the row that was removed.
    EXPECT_EQ(UltimateStatsUI::Selection().editLgd_lastLegendPickedIndex, -1);
}

// Accepting the carry-over merges: this month's rows stay and win a clash, last month's missing colours
// come after them, and the copies are the month's own.
TEST_F(LegendTest, TheCarryOverMergesLastMonthsRowsIntoThisMonths) {
    // In the first case both months use colour 3: March's Math stays, February's Algebra is
    // dropped, and Art with the unused colour 1 is appended, which gives 3, 5, 1. Without a March
    // legend, both February rows are taken over in their order.
    struct Case {
        bool marchLegend, februaryLegend, agree;
        std::vector<ColorSubjectRowData> march;  // empty: no legend for March afterwards
    } cases[] = {
        {true, true, true, {{3, "Math"}, {5, "Chemistry"}, {1, "Art"}}},
        {false, true, true, {{3, "Algebra"}, {1, "Art"}}},
        {true, false, true, {{3, "Math"}, {5, "Chemistry"}}},
        {true, true, false, {{3, "Math"}, {5, "Chemistry"}}},
        {false, false, true, {}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dataDir);  // a month not yet asked about
        std::filesystem::create_directories(dataDir);
        LaunchWith({});
        // Taken anew in each round, after the launch, since the round before worked on an earlier
        // run of the app.
        auto& legends = St().stats.monthLegends;
        legends.clear();
        if (c.marchLegend) legends.push_back({T("2026-03-02T10:00:00"), {{3, "Math"}, {5, "Chemistry"}}});
        if (c.februaryLegend) legends.push_back({T("2026-02-20T10:00:00"), {{3, "Algebra"}, {1, "Art"}}});
        ASSERT_TRUE(Press("Menu UI/Hamburger"));
        ASSERT_TRUE(Press("Menu UI/Hamburger/Content/statsButton"));
        ASSERT_TRUE(Visible("Newstats UI/CarryoverUI"));
        ASSERT_TRUE(Press(std::string("Newstats UI/CarryoverUI/Panel/CarryoverUIClose(") +
                          (c.agree ? "true" : "false") + ")"));
        EXPECT_FALSE(Visible("Newstats UI/CarryoverUI"));
        const MonthLegend* march = stats::LegendOf(St().stats, At("2026-03-14T09:00:00"));
        // With no legend in either month, accepting must not create an empty one for March. The
        // continue also keeps the checks below from dereferencing a null pointer.
        if (c.march.empty()) {
            EXPECT_EQ(march, nullptr);
            continue;
        }
        ASSERT_NE(march, nullptr);
        EXPECT_EQ(march->colorsAndSubjectsOfThisMonth, c.march);
        EXPECT_EQ(Stats().legendObjectsToDelete.size(), c.march.size());
        // The legends were put into memory without a save, so the file is compared just where
        // accepting had rows to merge and therefore saved them.
        if (c.agree && c.februaryLegend) {
            EXPECT_EQ(Stored().stats.monthLegends, St().stats.monthLegends);
        }
    }
    // Later edits of March leave February's rows as they were.
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    LaunchWith({});
    // February alone has a legend, so March's row after accepting comes wholly from the copy.
    // Renaming it to Geometry would show up in February if the two months shared their rows.
    St().stats.monthLegends = {{T("2026-02-20T10:00:00"), {{3, "Algebra"}}}};
    ASSERT_TRUE(Press("Menu UI/Hamburger"));
    ASSERT_TRUE(Press("Menu UI/Hamburger/Content/statsButton"));
    ASSERT_TRUE(Press("Newstats UI/CarryoverUI/Panel/CarryoverUIClose(true)"));
    OpenRow(0);
    Confirm("Geometry");
    EXPECT_EQ(March(), (std::vector<ColorSubjectRowData>{{3, "Geometry"}}));
    EXPECT_EQ(stats::LegendOf(St().stats, At("2026-02-01T00:00:00"))->colorsAndSubjectsOfThisMonth[0].subject,
              "Algebra");
}

}  // namespace
}  // namespace vantorel
