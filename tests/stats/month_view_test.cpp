// The month view on screen: rows, bars and totals at both scales, the cover of short months, the scale
// switch and month steps.
#include <gtest/gtest.h>

#include "stats/StatsCulture.h"
#include "stats/StatsMonth.h"
#include "stats/stats_fixture.h"

namespace vantorel {
namespace {

using testing::T;
using MonthViewTest = testing::StatsFixture;

constexpr const char* kMonth = "Newstats UI/MonthView/";

// Plain pointers to nodes on screen, good until the next redraw; tests call Now() again after a
// change of scale.
struct Drawn {
    std::vector<vt::Node*> bars, totals;
};

class MonthFixture : public testing::StatsFixture {
  protected:
    // Bars and totals share one list, and the parent tells them apart: what hangs in the month's
    // bar container is a bar, the rest are totals. The order of the list is kept, so bars[i] can
    // be compared with the blocks in the order they were launched.
    Drawn Now() {
        Drawn d;
        for (auto& ref : Stats().statBarsToDelete) {
            // Entries whose node is gone are skipped, so that the counts cover what is still on
            // screen.
            if (!ref || ref->IsDestroyed()) continue;
            (ref->Parent() == Stats().monthBarContainer.Get() ? d.bars : d.totals).push_back(ref.Get());
        }
        return d;
    }
    std::string Label(vt::Node* n) { return n->GetComponent<vt::Text>()->text; }
    // The switch lies in the menu's content, which is hidden at first, so the menu is opened
    // before the switch is pressed.
    void Toggle8and16() {
        ASSERT_TRUE(Press(std::string(kMonth) + "Hamburger/ToggleHamburger(m)"));
        ASSERT_TRUE(Press(std::string(kMonth) + "Hamburger/content/8hr16hrToggle"));
    }
};
using MonthGeometryTest = MonthFixture;

TEST_F(MonthGeometryTest, BarsLieEndToEndAtTheirScaleAndTotalsFollowThemInsideTheRow) {
    LaunchWith({
        {3, T("2026-03-04T09:00:00"), T("2026-03-04T09:45:00")},  // 0: 45 minutes
        {7, T("2026-03-04T08:00:00"), T("2026-03-04T08:30:00")},  // 1: 30 minutes, earlier but listed later
        {5, T("2026-03-09T07:00:00"), T("2026-03-09T16:00:00")},  // 2: nine hours
        {9, T("2026-03-20T10:00:00"), T("2026-03-20T10:01:00")},  // 3: one minute
        {4, T("2026-03-31T23:30:00"), T("2026-04-01T00:45:00")},  // 4: into April: drawn to midnight
        {6, T("2026-02-28T10:00:00"), T("2026-02-28T11:00:00")},  // another month
        {6, T("2026-04-01T10:00:00"), T("2026-04-01T11:00:00")},
    });
    OpenStats();
    ASSERT_FALSE(Stats().weekView);
    // unit is the width of one hour at each scale, so every expected width and offset below is
    // hours times unit.
    struct Scale {
        bool eight;
        float unit;
    } scales[] = {{true, 82.066f}, {false, 40.982f}};
    for (const Scale& scale : scales) {
        // The first pass uses the scale the app starts with; the second switches the same screen
        // to 16 hours and measures again.
        if (!scale.eight) Toggle8and16();
        Drawn d = Now();
        // Seven blocks were launched, but those of 28 February and 1 April belong to other months
        // and get no bar.
        ASSERT_EQ(d.bars.size(), 5u);
        const float x0 = -303.56f;
        // A row's y is 499.9 minus 37.55 for each day after the first, so 4 March lies at 499.9 -
        // 3 * 37.55 = 387.25. Bars of a day follow the order of the list, not the clock: the 45
        // minutes from 09:00 come first, and the earlier 08:00 block begins where they end, at
        // -303.56 + 0.75 * 82.066 = -242.01. The block that runs into April has a bar of half an
        // hour, up to midnight.
        struct Bar {
            float x, hours, y;
        } want[] = {{x0, 0.75f, 499.9f - 37.55f * 3},
                    {x0 + 0.75f * scale.unit, 0.5f, 499.9f - 37.55f * 3},
                    {x0, 9, 499.9f - 37.55f * 8},
                    {x0, 1.f / 60, 499.9f - 37.55f * 19},
                    {x0, 0.5f, 499.9f - 37.55f * 30}};
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_NEAR(d.bars[i]->LocalPosition().x, want[i].x, 1e-3) << i;
            EXPECT_NEAR(d.bars[i]->LocalPosition().y, want[i].y, 1e-3) << i;
            EXPECT_NEAR(d.bars[i]->Size().x, want[i].hours * scale.unit, 1e-3) << i;
            EXPECT_FLOAT_EQ(d.bars[i]->Size().y, 33) << i;
            EXPECT_FLOAT_EQ(d.bars[i]->Pivot().x, 0) << "bars grow to the right";
        }
        EXPECT_EQ(d.bars[0]->GetComponent<vt::Image>()->color, SessionColorFor(3).ToColor());
        EXPECT_EQ(d.bars[1]->GetComponent<vt::Image>()->color, SessionColorFor(7).ToColor());

        // One total for each day that has a bar: the 4th, 9th, 20th and 31st.
        ASSERT_EQ(d.totals.size(), 4u);
        // A total stands 10 to the right of the day's last bar, kept between -285.2 and 264.3.
        // Nine hours at the 8 hour scale would put it at 445.03, so it stops at 264.3; one minute
        // would put it at -292.19, so it moves up to -285.2. On the 31st the text counts all 75
        // minutes of the block, while the position follows the half hour that is drawn.
        struct Total {
            const char* text;
            float x;
        } totals[] = {{"1 h 15 m", x0 + 1.25f * scale.unit + 10},
                      {"9 h 0 m", std::min(264.3f, x0 + 9 * scale.unit + 10)},
                      {"0 h 1 m", -285.2f},  // a sliver of a bar: the total keeps to the row's start
                      {"1 h 15 m", x0 + 0.5f * scale.unit + 10}};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(Label(d.totals[i]), totals[i].text) << i;
            EXPECT_NEAR(d.totals[i]->LocalPosition().x, totals[i].x, 1e-3) << i;
            EXPECT_EQ(d.totals[i]->Parent(), Stats().dayStatsContainer.Get());
        }
    }
    // The loop ended on the 16 hour scale, where nine hours end early enough for the total to
    // stand at 75.28, below the limit of 264.3.
    EXPECT_NEAR(Now().totals[1]->LocalPosition().x, -303.56f + 9 * 40.982f + 10, 1e-3) << "no clamp at 16 h";
}

TEST_F(MonthGeometryTest, ShortMonthsAreCoveredBelowTheirLastDay) {
    // Two Februaries are needed, as 2026 has 28 days and 2024 has 29. The month is chosen through
    // the clock at launch. A month of 31 days still has a cover, but just 1.8 high.
    struct Case {
        const char* clock;
        int days;
        float cover;
    } cases[] = {{"2026-02-10T09:00:00", 28, 133.38f},
                 {"2024-02-10T09:00:00", 29, 91.87f},
                 {"2026-04-10T09:00:00", 30, 59.5f},
                 {"2026-01-10T09:00:00", 31, 1.8f}};
    for (const Case& c : cases) {
        LaunchWith({}, c.clock);
        OpenStats();
        vt::Node& cover = Ui(std::string(kMonth) + "282930cover");
        EXPECT_FLOAT_EQ(cover.Size().x, 750) << c.clock;
        EXPECT_FLOAT_EQ(cover.Size().y, c.cover) << c.clock;
        // The cover hides the rows after the month's last day and none of its own.
        vt::Node& labels = Ui(std::string(kMonth) + "DayLabels");
        for (int day = 28; day <= 31; ++day) {
            vt::Vec2 middle = labels.Require(std::to_string(day)).ScreenPosition();
            // Three points are tried for each label: its middle, and 12 above and below. For a day
            // of the month none of them may be covered, while for a day past its end one covered
            // point is enough. In February 2026 that means 28 is free and 29, 30 and 31 are hit.
            EXPECT_EQ(cover.HitTest(middle) || cover.HitTest({middle.x, middle.y + 12}) ||
                          cover.HitTest({middle.x, middle.y - 12}),
                      day > c.days)
                << c.clock << " day " << day;
        }
    }
}

// Minutes are rounded before they are split into hours. 59.6 becomes 60 and so "1 h 0 m";
// splitting first would leave "0 h 60 m". Halves go to the even neighbour: 118.5 becomes 118, but
// 119.5 becomes 120.
TEST(MonthTotals, DayTotalsRoundHalfToEvenAndCarrySixtyMinutes) {
    struct Case {
        double minutes;
        const char* text;
    } cases[] = {{119.5, "2 h 0 m"}, {118.5, "1 h 58 m"}, {75, "1 h 15 m"},  {0.5, "0 h 0 m"},
                 {1.5, "0 h 2 m"},   {59.6, "1 h 0 m"},   {600, "10 h 0 m"}, {125.4, "2 h 5 m"}};
    for (const Case& c : cases) EXPECT_EQ(stats::DayTotalText(c.minutes), c.text) << c.minutes;
}

TEST_F(MonthViewTest, MonthStepsKeepTheDayOrTakeTheMonthsLastAndCrossTheYear) {
    LaunchWith({}, "2024-01-31T09:00:00");
    OpenStats();
    // Each step starts from the date the one before left behind. 31 January 2024 becomes 29
    // February, and the next step gives 29 March, not 31: the shortened day is kept and the first
    // one is not remembered.
    struct Step {
        const char* button;
        const char* date;
    } steps[] = {{"NextMonth", "2024-02-29"}, {"NextMonth", "2024-03-29"}, {"PrevMonth", "2024-02-29"},
                 {"PrevMonth", "2024-01-29"}, {"PrevMonth", "2023-12-29"}, {"NextMonth", "2024-01-29"}};
    for (const Step& s : steps) {
        ASSERT_TRUE(Press(std::string(kMonth) + s.button));
        const vt::DateTime d = UltimateStatsUI::Selection().dateSelected;
        // Both sides are cut to the date, because the selected value may carry a time of day.
        EXPECT_EQ(d.Date(), vt::DateTime::ParseIso(std::string(s.date) + "T00:00:00")->Date()) << s.date;
        EXPECT_EQ(TextAt(std::string(kMonth) + "MonthSelectedText"),
                  stats::MonthName(d) + " " + std::to_string(d.year))
            << s.date;
    }
    // 31 March back to February, in a common year.
    LaunchWith({}, "2026-03-31T09:00:00");
    OpenStats();
    ASSERT_TRUE(Press(std::string(kMonth) + "PrevMonth"));
    EXPECT_EQ(UltimateStatsUI::Selection().dateSelected.Date(),
              vt::DateTime::ParseIso("2026-02-28T00:00:00")->Date());
    // The cover follows the step as well, with the same height that a February of 28 days has when
    // the app starts in it.
    EXPECT_FLOAT_EQ(Ui(std::string(kMonth) + "282930cover").Size().y, 133.38f);
}

TEST_F(MonthViewTest, NavigationRedrawsTheMonthAndItsLegend) {
    LaunchWith({{3, T("2026-03-04T09:00:00"), T("2026-03-04T10:00:00")},
                {7, T("2026-04-02T09:00:00"), T("2026-04-02T09:30:00")},
                {7, T("2026-04-03T09:00:00"), T("2026-04-03T09:30:00")}});
    // April has a legend and March has none, so the number of rows must go from 0 to 1 with the
    // step.
    St().stats.monthLegends = {{T("2026-04-09T10:00:00"), {{7, "Biology"}}}};
    OpenStats();
    EXPECT_EQ(Stats().statBarsToDelete.size(), 2u);  // one bar and its total
    EXPECT_EQ(Stats().legendObjectsToDelete.size(), 0u);
    ASSERT_TRUE(Press(std::string(kMonth) + "NextMonth"));
    Frame();
    // April's two blocks lie on different days, so each has its own total: two bars and two
    // totals.
    EXPECT_EQ(Stats().statBarsToDelete.size(), 4u);
    EXPECT_EQ(Ui(std::string(kMonth) + "StatsBarContainer").ChildCount(), 2u) << "March's bar is gone";
    ASSERT_EQ(Stats().legendObjectsToDelete.size(), 1u);
    EXPECT_EQ(TextAt("Newstats UI/LegendUI/0/legendText"), "Biology");
}

TEST_F(MonthViewTest, TheScaleSwitchIsSavedShownAndKeptAcrossMonthsAndStarts) {
    LaunchWith({{3, T("2026-03-04T09:00:00"), T("2026-03-04T11:00:00")}});
    OpenStats();
    const std::string menu = std::string(kMonth) + "Hamburger/";
    EXPECT_FALSE(Visible(menu + "content"));
    ASSERT_TRUE(Press(menu + "ToggleHamburger(m)"));
    EXPECT_TRUE(Visible(menu + "content"));
    // The app starts on 8 hours, so the first press gives false. The round ends on false too,
    // which leaves the setting that differs from the start value for the relaunch to bring back.
    for (bool eight : {false, true, false}) {
        // A new mark in each round keeps the "False" line of the first press from satisfying the
        // check after the third.
        MarkLog();
        ASSERT_TRUE(Press(menu + "content/8hr16hrToggle"));
        EXPECT_EQ(St().statsMonthView8Hours, eight);
        EXPECT_EQ(Stored().statsMonthView8Hours, eight);
        EXPECT_TRUE(
            Logged(std::string("Saving stats month view 8 hour toggle: ") + (eight ? "True" : "False")));
        EXPECT_EQ(TextAt(menu + "content/8hr16hrToggle/Text"), eight ? "8h" : "16h");
        EXPECT_EQ(Visible(std::string(kMonth) + "8hrView"), eight);
        EXPECT_EQ(Visible(std::string(kMonth) + "16hrView"), !eight);
        // The block lasts two hours, so its bar is 164.132 wide on the 8 hour scale and 81.964 on
        // the other.
        EXPECT_NEAR(Stats().statBarsToDelete[0]->Size().x, 2 * (eight ? 82.066f : 40.982f), 1e-3);
    }
    ASSERT_TRUE(Press(std::string(kMonth) + "NextMonth"));
    EXPECT_TRUE(Visible(std::string(kMonth) + "16hrView"));
    // Nothing is set again after this restart, so the 16 hour view below must come from the saved
    // state.
    Relaunch();
    CloseFirstRunPanels();
    OpenStats();
    EXPECT_TRUE(Visible(std::string(kMonth) + "16hrView"));
    EXPECT_EQ(TextAt(menu + "content/8hr16hrToggle/Text"), "16h");
}

}  // namespace
}  // namespace vantorel
