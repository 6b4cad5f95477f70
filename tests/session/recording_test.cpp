/*
 * Runs study sessions on a clock the tests control and checks which stretches of study end up as
 * blocks in the statistics, and which subject each colour gets in a month's legend. Most tests
 * start a session, let frames pass, pause or end it, and then read the statistics in the app's
 * state. Frames move the wall clock along with the timer, while time spent away moves the wall
 * clock alone, and the two together decide where a block ends. The legend and colour picker tests
 * need no session.
 */
#include <gtest/gtest.h>

#include "platform/engine/InputField.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/time/Ticks.h"
#include "session/session_fixture.h"
#include "stats/SessionColors.h"

namespace vantorel {
namespace {

using RecordingTest = testing::SessionFixture;

TEST_F(RecordingTest, StretchesOfFourMinutesAreRecordedShorterOnesAreNot) {
    // Four minutes is the least that is kept: 240 s makes a block, 239 s does not.
    struct Case {
        double seconds;
        std::size_t blocks;
    } cases[] = {{240, 1}, {239, 0}};
    for (auto& c : cases) {
        // The app lives on through both rows, so the block of the first would otherwise be counted
        // in the second.
        St().stats.sessionBlocks.clear();
        Start(ScriptTimer::STOPWATCH, 0);
        Run(c.seconds);
        S().PauseButton();
        EXPECT_EQ(St().stats.sessionBlocks.size(), c.blocks) << c.seconds;
        // The start mark has to go when the stretch closes, even if it was too short to record;
        // left behind, it would still stand for a stretch that is over.
        EXPECT_FALSE(app->Prefs().HasKey("lastSessionStarted"));
        // Resumed first because a paused session does not end when stopped. The block count was
        // already read above, so this brief second stretch does not matter.
        S().PlayResumeButton();
        S().StopStudyYes();
        S().AccmPageHomeButton();
    }
}

TEST_F(RecordingTest, APauseSplitsACountdownIntoTwoBlocks) {
    Start(ScriptTimer::COUNTDOWN, 30);
    Run(600);
    S().PauseButton();
    Run(300);
    S().PlayResumeButton();
    // The countdown has 1800 s, of which 600 were used before the pause. The remaining 1200 and
    // one second more carry it past its end, and the 300 paused seconds do not count.
    Run(1201);
    ASSERT_FALSE(S().Timer().timerStarted);
    auto& blocks = St().stats.sessionBlocks;
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_NEAR(testing::SessionFixture::Minutes(blocks[0]), 10, 0.01);
    // Ticks are 100 nanoseconds, so 6e8 of them make a minute.
    EXPECT_NEAR(testing::SessionFixture::Minutes(blocks[1]), 20, 0.01);
    // The five paused minutes lie between the blocks.
    EXPECT_NEAR(static_cast<double>(blocks[1].sessionStarted - blocks[0].sessionEnded) / 6e8, 5, 0.01);
    EXPECT_TRUE(Logged("[Saving recorded stats]"));
}

// Starts ten minutes before the end of a month, so one stretch can cross a day and a month
// together.
struct AtMonthEnd : testing::SessionFixture {
    std::string StartClock() override { return "2026-03-31T23:50:00"; }
};

TEST_F(AtMonthEnd, AStretchOverMidnightIsSplitAndBothMonthsGetTheirLegend) {
    St().recentSessionColorPicked = 7;
    St().recentSessionColorSubject = "Maths";
    Start(ScriptTimer::STOPWATCH, 0);
    Run(1800);  // ten minutes before midnight to twenty past, nearly
    S().StopStudyYes();
    auto& blocks = St().stats.sessionBlocks;
    ASSERT_EQ(blocks.size(), 2u);
    auto first = vt::DateTime::FromTicks(blocks[0].sessionEnded);
    auto second = vt::DateTime::FromTicks(blocks[1].sessionStarted);
    // Nineteen characters keep the time down to whole seconds and leave out any fraction. The
    // first part ends in the last second of its day and the second starts exactly at midnight.
    EXPECT_EQ(first.ToIso().substr(0, 19), "2026-03-31T23:59:59");
    EXPECT_EQ(second.ToIso().substr(0, 19), "2026-04-01T00:00:00");
    EXPECT_EQ(blocks[0].color, 7);
    // Each part belongs to the month it lies in, so April gets a legend of its own carrying the
    // same subject, though the session started in March.
    auto& legends = St().stats.monthLegends;
    ASSERT_EQ(legends.size(), 2u);
    EXPECT_EQ(vt::DateTime::FromTicks(legends[0].monthYear).month, 3);
    EXPECT_EQ(vt::DateTime::FromTicks(legends[1].monthYear).month, 4);
    EXPECT_EQ(legends[1].colorsAndSubjectsOfThisMonth[0].subject, "Maths");
}

TEST_F(RecordingTest, AStretchRecordedLateEndsAtItsExpectedEnd) {
    Start(ScriptTimer::COUNTDOWN, 10);
    Run(60);
    app->SetBackground(true);
    // One minute was run and an hour spent away, so by the clock the stretch would last 61
    // minutes. The block must still end where the ten-minute countdown was due to end.
    Away(3600);
    app->SetBackground(false);
    // The end is dealt with in frames, so a few have to run after the return before the result is
    // checked.
    Run(2);
    ASSERT_FALSE(S().Timer().timerStarted);
    ASSERT_EQ(St().stats.sessionBlocks.size(), 1u);
    EXPECT_NEAR(testing::SessionFixture::Minutes(St().stats.sessionBlocks[0]), 10, 0.01);
}

TEST_F(RecordingTest, MissingStretchKeysRecordNothingAndSaySo) {
    // No session was started, so the stored start of a stretch is absent. The call must come back
    // normally, leave a line in the log and add no block.
    S().RecordStats();
    EXPECT_TRUE(St().stats.sessionBlocks.empty());
    EXPECT_TRUE(Logged("Record stats crashed"));
}

TEST_F(RecordingTest, LegendsHaveOneRowPerColourWithTheLatestSubject) {
    StatsData stats;
    auto when = *vt::DateTime::ParseIso("2026-03-14T10:00:00");
    ScriptRecording::SaveColorAndSubjectToStats(stats, when, 3, "Physics");
    // Same colour and same month, so the row is changed in place and Physics gives way to
    // Chemistry. Colour 5 below has no row yet and gets a second one.
    ScriptRecording::SaveColorAndSubjectToStats(stats, when.AddDays(3), 3, "Chemistry");
    ScriptRecording::SaveColorAndSubjectToStats(stats, when.AddDays(4), 5, "History");
    ASSERT_EQ(stats.monthLegends.size(), 1u);
    // As the stored moment is that of the first save, a legend has to be found by its month and
    // not by equal ticks: the one made on the 14th also serves the 17th and the 18th.
    EXPECT_EQ(stats.monthLegends[0].monthYear, when.Ticks());  // the moment itself, not the 1st
    auto& rows = stats.monthLegends[0].colorsAndSubjectsOfThisMonth;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].subject, "Chemistry");
    EXPECT_EQ(rows[1].color, 5);
    EXPECT_TRUE(Logged("month legend data doesn't exist, created one!"));
    EXPECT_TRUE(Logged("month legend data already exists, modifying it!"));
}

TEST_F(RecordingTest, ChoosingAColourFillsItsSubjectFromThisMonthsLegend) {
    MonthLegend legend;
    // Dated the 2nd, while the app's clock stands at the 14th, so the match rests on the month
    // alone.
    legend.monthYear = vt::DateTime::ParseIso("2026-03-02T08:00:00")->Ticks();
    legend.colorsAndSubjectsOfThisMonth = {{7, "Maths"}};
    St().stats.monthLegends.push_back(legend);
    S().OpenColorPicker();
    EXPECT_TRUE(Visible("StatColor UI"));
    auto* field = Ui("StatColor UI/subjectname").GetComponent<vt::InputField>();
    S().ColorPicked(7);
    EXPECT_EQ(field->GetText(), "Maths");
    EXPECT_EQ(St().recentSessionColorSubject, "Maths");
    EXPECT_EQ(Ui("StatColor UI/colorpalette/Indicator").LocalPosition(), (vt::Vec3{-180 + 90, 87 - 90, 0}));
    // Colour 12 has no row this month. Its subject must become empty and not stay at the one of
    // the colour picked before.
    S().ColorPicked(12);
    EXPECT_EQ(field->GetText(), "");
    EXPECT_EQ(St().recentSessionColorSubject, "");
    S().ColorSubjectOnEndEdit("Art");
    S().CloseColorPicker();
    EXPECT_FALSE(Visible("StatColor UI"));
    EXPECT_EQ(St().recentSessionColorSubject, "Art");
    // The button in the study settings takes on the last colour picked, 12, not the 7 chosen
    // first.
    EXPECT_EQ(Ui("Study Settings UI/TimerSettings/statColorButton/fill").GetComponent<vt::Image>()->color,
              SessionColorFor(12).ToColor());
}

}  // namespace
}  // namespace vantorel
