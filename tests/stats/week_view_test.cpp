/*
 * Drives the week view through the running app: a test seeds blocks into the saved state,
 * launches, opens the statistics from the menu, presses controls by path and reads back what is
 * shown, selected and stored. A bar's name is its block's index in the state, which ties the drawn
 * bars to the shared March blocks, to the expected geometry and to the dialog that edits a block.
 * The launch has to come before the opening, and after a relaunch the first-run panels have to be
 * closed again. Expected texts and positions come partly from the same helper functions the week
 * calculations offer, partly from fixed values.
 */
#include <gtest/gtest.h>

#include "platform/engine/ScrollView.h"
#include "stats/SessionColors.h"
#include "stats/StatBarPrefabScript.h"
#include "stats/StatsCulture.h"
#include "stats/StatsWeek.h"
#include "stats/stats_fixture.h"

namespace vantorel {
namespace {

using testing::kBars;
using testing::kDialog;
using testing::kNav;
using testing::kOptions;
using testing::T;
using WeekViewTest = testing::StatsFixture;

// The week of Sunday 8 to Saturday 14 March 2026, with its neighbours.
const std::vector<SessionBlock> kMarch = {
    {3, T("2026-03-07T23:59:59"), T("2026-03-08T00:30:00")},   // 0: the Saturday before
    {4, T("2026-03-08T00:00:00"), T("2026-03-08T01:00:00")},   // 1: Sunday midnight
    {10, T("2026-03-10T09:10:50"), T("2026-03-10T10:40:10")},  // 2
    {7, T("2026-03-14T23:30:00"), T("2026-03-15T00:45:00")},   // 3: runs into the next week
    {5, T("2026-03-15T00:00:00"), T("2026-03-15T02:00:00")},   // 4: the Sunday after
    {12, T("2026-03-14T23:59:59"), T("2026-03-14T23:59:59")},  // 5: Saturday's last second
};

TEST_F(WeekViewTest, TheFirstOpeningShowsTheMonthFaceThenTheToggleSwitchesViews) {
    LaunchWith(kMarch);
    // Set after the launch, so the log check at the end covers just the opening and the toggling.
    MarkLog();
    OpenStats();
    EXPECT_TRUE(Visible("Newstats UI"));
    struct Face {
        bool week;
    } sequence[] = {{false}, {true}, {false}, {true}};
    for (std::size_t i = 0; i < std::size(sequence); ++i) {
        // The first round checks the screen as it opened; each later round presses the toggle once
        // before looking.
        if (i > 0) {
            ASSERT_TRUE(Press("Newstats UI/weekMonthToggle"));
        }
        bool week = sequence[i].week;
        EXPECT_EQ(Stats().weekView, week) << i;
        EXPECT_EQ(Visible("Newstats UI/WeekView"), week) << i;
        EXPECT_EQ(Visible("Newstats UI/weekMonthToggle/week"), week) << i;
        EXPECT_EQ(Visible("Newstats UI/MonthView"), !week) << i;
        EXPECT_EQ(Visible("Newstats UI/weekMonthToggle/month"), !week) << i;
    }
    EXPECT_FALSE(Logged("catched"));  // every object the screen binds to is there
}

TEST_F(WeekViewTest, TheWeekDrawsTheBlocksThatStartInItNamedByTheirIndex) {
    LaunchWith(kMarch);
    OpenWeekView();
    // The start alone decides. Block 0 ends inside the week but starts a second before it, and
    // block 4 starts on the following Sunday's midnight, so both are left out. Block 5 has no
    // length and is still drawn.
    EXPECT_EQ(BarNames(), (std::vector<std::string>{"1", "2", "3", "5"}));
    for (const std::string& name : BarNames()) {
        // The name is turned back into the index to find the block the bar was drawn from.
        const SessionBlock& b = kMarch[std::stoul(name)];
        stats::BarGeometry g = stats::BarFor(b);
        vt::Node& bar = Bar(name);
        // As children of the scroll content, the bars move together with the hour grid.
        EXPECT_EQ(bar.Parent(), Stats().content.Get()) << name;
        EXPECT_FLOAT_EQ(bar.LocalPosition().x, g.x) << name;
        EXPECT_FLOAT_EQ(bar.LocalPosition().y, g.y) << name;
        EXPECT_FLOAT_EQ(bar.Size().x, 83) << name;
        EXPECT_FLOAT_EQ(bar.Size().y, g.height) << name;
        EXPECT_FLOAT_EQ(bar.Pivot().y, 1) << name;  // the top edge marks the start
    }
    // The one past midnight stops at 24:00 of Saturday.
    EXPECT_NEAR(Bar("3").Size().y, 0.5f * 138.179f, 1e-3f);
    // Saturday is weekday 6: 80 × 6 - 165 = 315.
    EXPECT_FLOAT_EQ(Bar("3").LocalPosition().x, 315);
    EXPECT_NEAR(Bar("2").Size().y, 1.5f * 138.179f, 1e-3f);
}

TEST_F(WeekViewTest, BarsTakeTheirColourAndUnknownIndicesDrawColourTen) {
    struct Case {
        std::int32_t color;
        std::int32_t drawn;
        bool logged;
    } cases[] = {{3, 3, false}, {15, 15, false}, {1, 1, false},
                 {0, 10, true}, {16, 10, true},  {-7, 10, true}};
    std::vector<SessionBlock> blocks;
    // The blocks share one hour, so the bars differ in colour alone, and block i is drawn as the
    // bar named i.
    for (auto& c : cases) blocks.push_back({c.color, T("2026-03-09T10:00:00"), T("2026-03-09T11:00:00")});
    LaunchWith(blocks);
    OpenWeekView();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        auto* image = Bar(std::to_string(i)).GetComponent<vt::Image>();
        EXPECT_EQ(image->color, SessionColorFor(cases[i].drawn).ToColor()) << cases[i].color;
        // The expected text runs on past the number, so a line about index 16 does not count as
        // one about index 1.
        EXPECT_EQ(Logged("set color error on index " + std::to_string(cases[i].color) +
                         ". Defaulting to colorIndex 10"),
                  cases[i].logged)
            << cases[i].color;
        EXPECT_EQ(St().stats.sessionBlocks[i].color, cases[i].color);  // the block itself is left as it is
    }
}

// Covers blocks that end before they start or carry ticks far outside the calendar. They must
// neither break the drawing nor give a bar a negative height.
TEST_F(WeekViewTest, BadBlocksDrawWithoutHarm) {
    const std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    LaunchWith({{10, T("2026-03-12T10:00:00"), T("2026-03-12T09:00:00")},
                {10, -5, kMax},
                {10, kMax, -5},
                {10, T("2026-03-12T11:00:00"), kMax},
                {10, T("2026-03-12T12:00:00"), 0}});
    OpenWeekView();
    // Blocks 1 and 2 start at -5 and at the largest tick value, outside the week, so they get no
    // bar.
    EXPECT_EQ(BarNames(), (std::vector<std::string>{"0", "3", "4"}));
    for (const std::string& name : BarNames()) EXPECT_GE(Bar(name).Size().y, 0) << name;
    // An end before the start gives height 0.
    EXPECT_FLOAT_EQ(Bar("0").Size().y, 0);
    // The end lies far beyond the day, so the bar stops at midnight: 11:00 to 24:00 is 13 hours.
    EXPECT_NEAR(Bar("3").Size().y, 13 * 138.179f, 1e-2f);
    EXPECT_FLOAT_EQ(Bar("4").Size().y, 0);
}

TEST_F(WeekViewTest, AnEmptyListDrawsNoBarsAndTheLabelsStillShowTheWeek) {
    LaunchWith({});
    OpenWeekView();
    EXPECT_TRUE(BarNames().empty());
    // The labels follow the selected date, not the blocks. The default clock is Saturday 14 March,
    // so the week starts on 3/8.
    EXPECT_EQ(TextAt(std::string(kNav) + "WeekText/0"), "3/8");
    EXPECT_EQ(TextAt(std::string(kNav) + "WeekText/6"), "3/14");
}

TEST_F(WeekViewTest, TheTopBarNamesTheMonthTheDaysAndTheDayButtons) {
    LaunchWith({}, "2024-03-05T10:00:00");
    OpenWeekView();
    vt::DateTime selected = *vt::DateTime::ParseIso("2024-03-05T10:00:00");
    EXPECT_EQ(TextAt(std::string(kNav) + "MonthText"), stats::MonthName(selected));
    EXPECT_EQ(TextAt(std::string(kNav) + "WeekSelectedText"), stats::ShortDate(selected));
    const char* labels[] = {"3/3", "3/4", "3/5", "3/6", "3/7", "3/8", "3/9"};
    const char* buttons[] = {"3/3/2024", "3/4/2024", "3/5/2024", "3/6/2024",
                             "3/7/2024", "3/8/2024", "3/9/2024"};
    vt::Node& dayButtons = Ui(std::string(kNav) + "AddTimeButtons");
    // The loop below reaches the buttons by position, Sunday first, so their number is settled
    // before it.
    ASSERT_EQ(dayButtons.ChildCount(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(TextAt(std::string(kNav) + "WeekText/" + std::to_string(i)), labels[i]);
        EXPECT_EQ(dayButtons.Child(static_cast<std::size_t>(i))->Name(), buttons[i]);
    }
    // Today (Tuesday) is marked in the header and in the grid.
    EXPECT_TRUE(Visible(std::string(kNav) + "TodayMarker"));
    // The marker shares its x with the label of weekday 2, as 5 March 2024 is a Tuesday.
    EXPECT_FLOAT_EQ(Ui(std::string(kNav) + "TodayMarker").LocalPosition().x,
                    Ui(std::string(kNav) + "WeekText/2").LocalPosition().x);
    vt::Node& column = Ui(std::string(kBars) + "gridsystem/TodayColumn");
    EXPECT_TRUE(column.ActiveInHierarchy());
    // Tuesday's column: 80 × 2 - 165 = -5, the same x a bar of that day gets.
    EXPECT_FLOAT_EQ(column.LocalPosition().x, -5);
    // Today is not in the next week, so both marks have to go.
    ASSERT_TRUE(Press(std::string(kNav) + "NextWeek"));
    EXPECT_FALSE(Visible(std::string(kNav) + "TodayMarker"));
    EXPECT_FALSE(column.ActiveInHierarchy());
}

TEST_F(WeekViewTest, OptionsFlipSaveWithTheirMessagesAndRelabel) {
    LaunchWith({});
    OpenWeekView();
    ASSERT_TRUE(Press("Newstats UI/WeekView/Hamburger/ToggleHamburger(w)"));
    EXPECT_TRUE(Visible(kOptions));
    const std::string grid = std::string(kBars) + "gridsystem/";
    // The first press gives false, so the option starts out true. Three presses end on false,
    // which lets the relaunch below tell a stored choice from the default.
    for (bool expected : {false, true, false}) {
        ASSERT_TRUE(Press(std::string(kOptions) + "timeFormatToggle"));
        EXPECT_EQ(St().statsWeeklyView24HrFormat, expected);
        // Read from the preferences rather than the live state, to show that the press itself
        // saved the choice.
        EXPECT_EQ(Stored().statsWeeklyView24HrFormat, expected);
        EXPECT_TRUE(Logged(std::string("Saving stats weekly view 24 hr format set to: ") +
                           (expected ? "True" : "False")));
        EXPECT_EQ(TextAt(std::string(kOptions) + "timeFormatToggle/Text"), expected ? "24:00" : "12:00");
        EXPECT_EQ(Visible(grid + "24hrformat"), expected);
        EXPECT_EQ(Visible(grid + "12hrformat"), !expected);
    }
    for (bool expected : {false, true, false}) {
        ASSERT_TRUE(Press(std::string(kOptions) + "monthDayFormatToggle"));
        EXPECT_EQ(St().statsWeeklyViewMDFormat, expected);
        EXPECT_EQ(Stored().statsWeeklyViewMDFormat, expected);
        EXPECT_TRUE(
            Logged(std::string("Saving stats weekly view md format: ") + (expected ? "True" : "False")));
        EXPECT_EQ(TextAt(std::string(kOptions) + "monthDayFormatToggle/Text"), expected ? "M/D" : "D/M");
        // The label of Saturday the 14th is rewritten at once in the chosen order.
        EXPECT_EQ(TextAt(std::string(kNav) + "WeekText/6"), expected ? "3/14" : "14/3");
        // The button's name stays month/day/year whatever the label shows.
        EXPECT_EQ(Ui(std::string(kNav) + "AddTimeButtons").Child(6)->Name(), "3/14/2026");
    }
    // The choices come back with the next start.
    Relaunch();
    // The new start needs the panels closed again before the menu is used.
    CloseFirstRunPanels();
    OpenWeekView();
    EXPECT_EQ(TextAt(std::string(kOptions) + "timeFormatToggle/Text"), "12:00");
    EXPECT_TRUE(Visible(grid + "12hrformat"));
    EXPECT_EQ(TextAt(std::string(kNav) + "WeekText/0"), "8/3");
    // The same button opens the options and, on the second press, closes them.
    ASSERT_TRUE(Press("Newstats UI/WeekView/Hamburger/ToggleHamburger(w)"));
    EXPECT_TRUE(Visible(kOptions));
    ASSERT_TRUE(Press("Newstats UI/WeekView/Hamburger/ToggleHamburger(w)"));
    EXPECT_FALSE(Visible(kOptions));
}

TEST_F(WeekViewTest, NavigationMovesByWholeWeeksAndRedraws) {
    LaunchWith(kMarch);
    OpenWeekView();
    const vt::DateTime opened = UltimateStatsUI::Selection().dateSelected;
    // Just the day is compared here, as the selection also carries a time of day.
    EXPECT_EQ(opened.Date(), vt::DateTime::ParseIso("2026-03-14T00:00:00")->Date());
    struct Step {
        const char* button;
        int weeks;  // from the opening date
        std::vector<std::string> bars;
    } steps[] = {
        {"NextWeek", 1, {"4"}},
        {"PrevWeek", 0, {"1", "2", "3", "5"}},
        {"PrevWeek", -1, {"0"}},
        {"PrevWeek", -2, {}},
    };
    for (auto& s : steps) {
        ASSERT_TRUE(Press(std::string(kNav) + s.button));
        Frame();
        // Counted from the opening date and not from the step before, so an error in one step
        // cannot hide in the next. The comparison includes the time of day, which moving by weeks
        // must keep.
        vt::DateTime expected = opened.AddDays(7 * s.weeks);
        EXPECT_EQ(UltimateStatsUI::Selection().dateSelected, expected) << s.weeks;
        EXPECT_EQ(BarNames(), s.bars) << s.weeks;
        EXPECT_EQ(TextAt(std::string(kNav) + "MonthText"), stats::MonthName(expected)) << s.weeks;
        EXPECT_EQ(TextAt(std::string(kNav) + "WeekSelectedText"), stats::ShortDate(expected)) << s.weeks;
        // The content holds one fixed child, the grid, beside the bars. A bar left over from the
        // week before would raise the count.
        EXPECT_EQ(Ui(std::string(kBars)).ChildCount(), 1 + s.bars.size()) << "old bars are gone: " << s.weeks;
    }
}

// 31 August 2024 is a Saturday. Seven days on is 7 September, so the step has to carry into the
// new month instead of just raising the day number.
TEST_F(WeekViewTest, NextWeekFromTheLastOfAugustReachesSeptember) {
    LaunchWith({}, "2024-08-31T12:00:00");
    OpenWeekView();
    ASSERT_TRUE(Press(std::string(kNav) + "NextWeek"));
    vt::DateTime next = UltimateStatsUI::Selection().dateSelected;
    EXPECT_EQ(next.Date(), vt::DateTime::ParseIso("2024-09-07T00:00:00")->Date());
    EXPECT_EQ(TextAt(std::string(kNav) + "MonthText"), stats::MonthName(next));
    // Makes sure the month text really changed; two equal names would let the check above pass for
    // the wrong month.
    EXPECT_NE(stats::MonthName(next), stats::MonthName(*vt::DateTime::ParseIso("2024-08-31T12:00:00")));
    // The week of 7 September starts on Sunday the 1st.
    EXPECT_EQ(TextAt(std::string(kNav) + "WeekText/0"), "9/1");
}

TEST_F(WeekViewTest, ReopeningKeepsTheViewAndTheWeekAndRedrawsNewBlocks) {
    LaunchWith(kMarch);
    OpenWeekView();
    ASSERT_TRUE(Press(std::string(kNav) + "NextWeek"));
    const vt::DateTime shown = UltimateStatsUI::Selection().dateSelected;
    ASSERT_TRUE(Press("Newstats UI/Exit"));
    EXPECT_FALSE(Visible("Newstats UI"));
    // Added straight to the live state while the screen is closed. It becomes index 6, after the
    // six March blocks, and 18 March lies in the week that was on show.
    St().stats.sessionBlocks.push_back({9, T("2026-03-18T14:00:00"), T("2026-03-18T15:00:00")});
    // The plain opening is used on purpose: the week helper would press the toggle if the view had
    // fallen back to the month, and so hide the loss.
    OpenStats();
    EXPECT_TRUE(Stats().weekView);
    EXPECT_EQ(UltimateStatsUI::Selection().dateSelected, shown);
    // Block 4 was there before; 6 shows that reopening draws from the current state.
    EXPECT_EQ(BarNames(), (std::vector<std::string>{"4", "6"}));
}

TEST_F(WeekViewTest, TheGridScrollsFromMidnightToMidnightAndOpensAtMidday) {
    LaunchWith({});
    OpenWeekView();
    vt::Node& view = Ui("Newstats UI/WeekView/scrollable");
    auto* scroll = view.GetComponent<vt::ScrollView>();
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.5f);
    const std::string lines = std::string(kBars) + "gridsystem/Line ";
    // The view's position is taken as its centre, so half the height up is the top edge and a full
    // height below that is the bottom.
    float top = view.ScreenPosition().y + view.Size().y / 2, bottom = top - view.Size().y;
    struct Case {
        float position;
        int hour;
        float want;  // where the hour's line sits: near the top, the middle or the bottom of the view
    } cases[] = {{1, 0, top}, {0, 24, bottom}, {0.5f, 12, (top + bottom) / 2}};
    // Position 1 is the top of the content and 0 its bottom, so midnight at the start of the day
    // goes with 1 and hour 24 with 0. The line must lie strictly inside the view and within 40
    // units of the wanted place.
    for (auto& c : cases) {
        scroll->SetVerticalNormalizedPosition(c.position);
        float y = Ui(lines + std::to_string(c.hour)).ScreenPosition().y;
        EXPECT_LT(y, top) << c.hour;
        EXPECT_GT(y, bottom) << c.hour;
        EXPECT_NEAR(y, c.want, 40) << c.hour;
    }
    // A finger dragged up by 300 units moves the grid with it.
    scroll->SetVerticalNormalizedPosition(0.5f);
    float before = Ui(lines + "12").ScreenPosition().y;
    // Screen y grows upward here: from 400 to 700 the finger rises by 300, and the noon line has
    // to rise by the same amount.
    Cmd(R"({"cmd":"touch","phase":"down","id":1,"x":400,"y":400})");
    for (int y : {450, 550, 700})
        Cmd(R"({"cmd":"touch","phase":"move","id":1,"x":400,"y":)" + std::to_string(y) + "}");
    Cmd(R"({"cmd":"touch","phase":"up","id":1,"x":400,"y":700})");
    EXPECT_NEAR(Ui(lines + "12").ScreenPosition().y - before, 300, 1);
    // Switching back to the week scrolls to the middle again.
    scroll->SetVerticalNormalizedPosition(1);
    // Two presses, to the month and back, because the scroll position is set anew when the week
    // view is shown again.
    ASSERT_TRUE(Press("Newstats UI/weekMonthToggle"));
    ASSERT_TRUE(Press("Newstats UI/weekMonthToggle"));
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.5f);
}

TEST_F(WeekViewTest, ATappedBarOpensTheDialogInEditModeWithItsTimes) {
    LaunchWith(kMarch);
    OpenWeekView();
    // A real tap, through the grid's clipping and hit-testing.
    std::string answer = Cmd(R"({"cmd":"tap","path":")" + std::string(kBars) + R"(2"})");
    // The answer names the object that took the tap. It must be the bar itself, not the grid or
    // the scroll area around it.
    EXPECT_NE(answer.find(R"("took":"Canvas/UIContainer/Newstats UI/WeekView/scrollable/content/2")"),
              std::string::npos)
        << answer;
    EXPECT_TRUE(Visible(kDialog));
    EXPECT_EQ(UltimateStatsUI::Selection().statsBarMode, "editSession");
    EXPECT_EQ(UltimateStatsUI::Selection().editSeshBlk_lastBlockPickedIndex, 2);
    // The block starts at 09:10:50; the field shows hours and minutes without the seconds.
    EXPECT_EQ(InputText(std::string(kDialog) + "BegTimeInput"), "09:10");
    EXPECT_EQ(InputText(std::string(kDialog) + "EndTimeInput"), "10:40");
    EXPECT_EQ(TextAt(std::string(kDialog) + "bg/genericText"), "Edit Session Block");
    EXPECT_TRUE(Visible(std::string(kDialog) + "deleteButton"));
    // The block has colour 10, the fifth in the second row. That is three columns right of colour
    // 7, which sits at x 76 as checked below: 76 + 3 × 50 = 226.
    EXPECT_EQ(Ui(std::string(kDialog) + "colorpalette/Indicator").LocalPosition(), (vt::Vec3{226, 66, 0}));

    // Closing resets the dialog's state; another bar fills the times again.
    ASSERT_TRUE(Press(std::string(kDialog) + "CloseEditStatBarScreen"));
    EXPECT_FALSE(Visible(kDialog));
    EXPECT_EQ(UltimateStatsUI::Selection().statsBarMode, "");
    // Index -1 means that no block is picked, so a closed dialog does not keep pointing at the
    // last one.
    EXPECT_EQ(UltimateStatsUI::Selection().editSeshBlk_lastBlockPickedIndex, -1);
    ASSERT_TRUE(Press(std::string(kBars) + "3"));
    EXPECT_EQ(InputText(std::string(kDialog) + "BegTimeInput"), "23:30");
    // The bar is cut at midnight, but the dialog shows the block's own end, 00:45 on the next day.
    EXPECT_EQ(InputText(std::string(kDialog) + "EndTimeInput"), "00:45");
    // Colour 7: second column of the second row.
    EXPECT_EQ(Ui(std::string(kDialog) + "colorpalette/Indicator").LocalPosition(), (vt::Vec3{76, 66, 0}));
}

TEST_F(WeekViewTest, ABarThatNamesNoBlockOpensTheDialogAndLeavesTheTimes) {
    LaunchWith(kMarch);
    OpenWeekView();
    // Opening block 1 first fills the fields with 00:00 and 01:00, known values that a bar without
    // a block must then leave alone.
    ASSERT_TRUE(Press(std::string(kBars) + "1"));
    ASSERT_TRUE(Press(std::string(kDialog) + "CloseEditStatBarScreen"));
    // One name is no number; the other is a number but lies beyond the six blocks.
    for (const char* name : {"x", "99"}) {
        vt::Node& bar = Bar("2");
        bar.SetName(name);
        // Calls the click handler directly on the renamed bar, with no tap or press in between.
        bar.GetComponent<StatBarPrefabScript>()->ClickLogic();
        EXPECT_TRUE(Visible(kDialog)) << name;
        EXPECT_EQ(UltimateStatsUI::Selection().statsBarMode, "editSession") << name;
        EXPECT_EQ(InputText(std::string(kDialog) + "BegTimeInput"), "00:00")
            << name;  // block 1's, still there
        EXPECT_EQ(InputText(std::string(kDialog) + "EndTimeInput"), "01:00") << name;
        EXPECT_EQ(Ui(std::string(kDialog) + "colorpalette/Indicator").LocalPosition(), (vt::Vec3{226, 66, 0}))
            << "colour 10 when no block is named";
        // The name is put back because the next round looks the bar up as "2".
        bar.SetName("2");
    }
}

// The steps run in order and build on each other: the answer given in March must hold for a
// reopening and for a later start in March, and a new month must bring the question back once.
TEST_F(WeekViewTest, TheCarryOverQuestionIsAskedOncePerMonth) {
    LaunchWith({}, "2026-03-14T09:00:00");
    struct Step {
        const char* clock;  // null: reopen in the same run
        bool asked;
    } steps[] = {{nullptr, true},
                 {nullptr, false},
                 {"2026-03-31T23:00:00", false},
                 {"2026-04-01T08:00:00", true},
                 {"2026-04-20T08:00:00", false}};
    for (auto& s : steps) {
        if (s.clock) {
            // The preferences outlast the relaunch. Without that the question would come up again
            // on 31 March.
            Relaunch(s.clock);
            CloseFirstRunPanels();
        }
        if (!Visible("Menu UI/Hamburger/Content")) {
            ASSERT_TRUE(Press("Menu UI/Hamburger"));
        }
        // The menu is pressed here step by step because the fixture's own opening helper answers
        // the question itself, and the test has to see whether it is shown.
        ASSERT_TRUE(Press("Menu UI/Hamburger/Content/statsButton"));
        EXPECT_EQ(Visible("Newstats UI/CarryoverUI"), s.asked) << (s.clock ? s.clock : "reopened");
        std::string key = stats::CarryoverKey(UltimateStatsUI::Selection().dateSelected);
        // The month is already marked as asked while the question is still open, so the mark does
        // not depend on the answer.
        EXPECT_TRUE(app->Prefs().HasKey(key));
        EXPECT_EQ(app->Prefs().GetInt(key), 1);
        if (s.asked) {
            ASSERT_TRUE(Press("Newstats UI/CarryoverUI/Panel/CarryoverUIClose(true)"));
        }
        EXPECT_FALSE(Visible("Newstats UI/CarryoverUI"));
        ASSERT_TRUE(Press("Newstats UI/Exit"));
    }
    // April's mark is added beside March's, since the key carries month and year.
    EXPECT_TRUE(app->Prefs().HasKey("3-2026-carryoverAsked"));
    EXPECT_TRUE(app->Prefs().HasKey("4-2026-carryoverAsked"));
}

}  // namespace
}  // namespace vantorel
