// The summary: totals for today, the selected week and month and all time, by colour with the month's
// subjects; the help link; and the pinch-zoom of the month view.
#include <gtest/gtest.h>

#include "platform/services/Links.h"
#include "stats/PinchZoom.h"
#include "stats/StatsCulture.h"
#include "stats/StatsMonth.h"
#include "stats/StatsSummary.h"
#include "stats/stats_fixture.h"

namespace vantorel {
namespace {

using testing::T;
using SummaryTest = testing::StatsFixture;

constexpr const char* kSummary = "Newstats UI/StatSummary UI/";

TEST_F(SummaryTest, TotalsByPeriodAndColourWithTheMonthsSubjects) {
    // Today is Saturday 14 March 2026; the week runs from Sunday the 8th.
    LaunchWith({
        {3, T("2026-03-14T07:00:00"), T("2026-03-14T08:30:00")},  // today: 1 h 30 m
        {7, T("2026-03-13T10:00:00"), T("2026-03-13T10:45:00")},  // yesterday: 45 m
        {7, T("2026-03-14T23:30:00"), T("2026-03-15T00:45:00")},  // starts in the week, ends after it
        {3, T("2026-03-02T09:00:00"), T("2026-03-02T10:00:00")},  // the month, an earlier week
        {5, T("2025-11-02T09:00:00"), T("2025-11-02T09:20:00")},  // only all time
    });
    St().stats.monthLegends = {{T("2026-03-02T10:00:00"), {{3, "Math"}, {7, ""}, {12, "Art"}}}};
    OpenStats();
    ASSERT_TRUE(Press("Newstats UI/OpenStatSummary"));
    EXPECT_TRUE(Visible(kSummary));
    auto cell = [&](const char* path) { return TextAt(std::string(kSummary) + path); };
    EXPECT_EQ(cell("curDayTimeHrs"), "2 h 45 m");  // the block that runs past midnight started today
    EXPECT_EQ(cell("weeklyhrs"), "2 h 15 m");      // that one does not lie wholly inside the week
    EXPECT_EQ(cell("monthlyhrs"), "4 h 30 m");
    EXPECT_EQ(cell("lifetimehrs"), "4 h 50 m");
    const vt::DateTime selected = UltimateStatsUI::Selection().dateSelected;
    EXPECT_EQ(cell("monthly"), "(" + stats::MonthName(selected) + " 2026)");
    EXPECT_EQ(cell("weekly"), stats::ShortDate(selected));
    EXPECT_EQ(cell("weekLegend"), stats::ShortDate(selected));
    EXPECT_EQ(cell("monthLegend"), stats::MonthName(selected) + "\n2026");
    struct Row {
        int color;
        const char *subject, *day, *week, *month;
    } rows[] = {{3, "Math", "1 h 30 m", "1 h 30 m", "2 h 30 m"},
                {7, "", "1 h 15 m", "0 h 45 m", "2 h 0 m"},
                {12, "Art", "", "", ""},
                {5, "", "", "", ""},
                {10, "", "", "", ""}};
    for (const Row& r : rows) {
        const std::string row = "rows/" + std::to_string(r.color) + "/";
        EXPECT_EQ(cell((row + "subject").c_str()), r.subject) << r.color;
        EXPECT_EQ(cell((row + "day").c_str()), r.day) << r.color;
        EXPECT_EQ(cell((row + "week").c_str()), r.week) << r.color;
        EXPECT_EQ(cell((row + "month").c_str()), r.month) << r.color;
    }
    // A month without a legend: totals still, subjects empty, the failure logged.
    ASSERT_TRUE(Press(std::string(kSummary) + "CloseStatSummary"));
    EXPECT_FALSE(Visible(kSummary));
    ASSERT_TRUE(Press("Newstats UI/MonthView/PrevMonth"));
    MarkLog();
    ASSERT_TRUE(Press("Newstats UI/OpenStatSummary"));
    EXPECT_TRUE(Logged("Legend data failed, shouldn't be ignored! "));
    EXPECT_EQ(cell("rows/3/subject"), "");
    EXPECT_EQ(cell("rows/3/day"), "1 h 30 m") << "today is still today";
    EXPECT_EQ(cell("monthlyhrs"), "0 h 0 m");
    EXPECT_EQ(cell("lifetimehrs"), "4 h 50 m");
}

TEST(SummaryText, HoursAndMinutesRoundHalfAwayFromZeroAndCarrySixty) {
    struct Case {
        double hours;
        const char* text;
    } cases[] = {
        {2.25, "2 h 15 m"}, {1.5, "1 h 30 m"},        {2 - 0.4 / 60, "2 h 0 m"}, {0.5 / 60, "0 h 1 m"},
        {0, "0 h 0 m"},     {119.0 / 60, "1 h 59 m"}, {2 + 5.0 / 60, "2 h 5 m"}, {1000.99999, "1001 h 0 m"}};
    for (const Case& c : cases) EXPECT_EQ(stats::HourMinuteText(c.hours), c.text) << c.hours;
    // The day labels round the same half minute to even.
    EXPECT_EQ(stats::DayTotalText(0.5), "0 h 0 m");
}

TEST_F(SummaryTest, TheHelpButtonOpensTheTutorialVideo) {
    LaunchWith({});
    OpenStats();
    for (const char* menu : {"MonthView", "WeekView"}) {
        const std::string hamburger = std::string("Newstats UI/") + menu + "/Hamburger/";
        if (std::string(menu) == "WeekView") {
            ASSERT_TRUE(Press("Newstats UI/weekMonthToggle"));
        }
        ASSERT_TRUE(
            Press(hamburger + "ToggleHamburger(" + (std::string(menu) == "WeekView" ? "w" : "m") + ")"));
        ASSERT_TRUE(Press(hamburger + "content/HelpButton"));
    }
    const auto& opened = app->Platform().links->History();
    ASSERT_EQ(opened.size(), 2u);
    for (const auto& link : opened) {
        EXPECT_EQ(link.kind, "open");
        EXPECT_EQ(link.target, UltimateStatsUI::kHelpVideoLink);
    }
}

class PinchZoomTest : public testing::StatsFixture {
  protected:
    vt::Node& View() { return Ui("Newstats UI/MonthView"); }
    void Touch(const char* phase, int id, float x, float y) {
        Cmd(std::string(R"({"cmd":"touch","phase":")") + phase + R"(","id":)" + std::to_string(id) +
            R"(,"x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) + "}");
    }
};

TEST_F(PinchZoomTest, TwoFingersScaleBetweenOneAndThreeAndOneFingerPansWithinTheEdges) {
    LaunchWith({});
    OpenStats();
    vt::Node& view = View();
    // Fingers 200 units apart move to 300 apart: the scale grows by 100 × 0.01.
    Touch("down", 1, 275, 600);
    Touch("down", 2, 475, 600);
    Touch("move", 1, 225, 600);
    Touch("move", 2, 525, 600);
    EXPECT_NEAR(view.LocalScale().x, 2, 1e-4);
    EXPECT_NEAR(view.LocalScale().y, 2, 1e-4);
    EXPECT_TRUE(Logged("new scale: "));
    Touch("move", 1, 25, 600);
    Touch("move", 2, 725, 600);
    EXPECT_FLOAT_EQ(view.LocalScale().x, 3) << "held at three times";
    Touch("up", 2, 725, 600);
    // One finger held 1.334 world units right of where it went down pans 25 × 1.334 units a frame.
    Touch("move", 1, 25, 600);
    Touch("move", 1, 25 + 177.9f, 600);
    const float first = view.LocalPosition().x;
    EXPECT_NEAR(first, 25 * 177.9f / 133.4f, 0.5f);
    Touch("move", 1, 25 + 177.9f, 600);
    EXPECT_NEAR(view.LocalPosition().x, 2 * first, 0.5f) << "held away, the view keeps moving";
    for (int i = 0; i < 40; ++i) Touch("move", 1, 25 + 177.9f, 600);
    EXPECT_FLOAT_EQ(view.LocalPosition().x, 2 * 360) << "x stops at (3 − 1) × 360";
    EXPECT_FLOAT_EQ(view.LocalPosition().z, 0);
    Touch("up", 1, 200, 600);
    // Pinching in shrinks back; at scale 1 the view returns to the origin.
    view.SetLocalScale(1.2f);
    view.SetLocalPosition({30, -40, 0});
    Touch("down", 1, 300, 600);
    Touch("down", 2, 450, 600);
    Touch("move", 2, 400, 600);  // the distance shrinks by 50: 1.2 − 0.5 is held at 1
    EXPECT_FLOAT_EQ(view.LocalScale().x, 1);
    EXPECT_EQ(view.LocalPosition(), (vt::Vec3{0, 0, 0}));
}

TEST_F(PinchZoomTest, FingersThatGoDownOnADialogOrTheHeaderLeaveTheViewAlone) {
    LaunchWith({});
    OpenStats();
    vt::Node& view = View();
    view.SetLocalScale(2);
    ASSERT_TRUE(Press("Newstats UI/OpenStatSummary"));
    Touch("down", 1, 300, 600);
    Touch("move", 1, 500, 600);
    Touch("up", 1, 500, 600);
    EXPECT_EQ(view.LocalPosition(), (vt::Vec3{0, 0, 0}));
    ASSERT_TRUE(Press("Newstats UI/StatSummary UI/CloseStatSummary"));
    Touch("down", 1, 200, 1260);  // on the header band
    Touch("move", 1, 400, 1260);
    Touch("up", 1, 400, 1260);
    EXPECT_EQ(view.LocalPosition(), (vt::Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(view.LocalScale().x, 2);
}

}  // namespace
}  // namespace vantorel
