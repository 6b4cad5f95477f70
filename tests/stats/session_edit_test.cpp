// The session dialog: adding a block to a day of the week, changing a block's times or colour, deleting it,
// and every refusal with its message.
#include <gtest/gtest.h>

#include "stats/StatsSessionEdit.h"
#include "stats/stats_fixture.h"

namespace vantorel {
namespace {

using testing::kBars;
using testing::kDialog;
using testing::T;

// The helpers follow the dialog's order of use: open it with TapTuesday or a press on a bar, fill
// it with Times and Pick, then Confirm. Results are read from the live blocks and compared with
// the stored ones.
class SessionEditTest : public testing::StatsFixture {
  protected:
    // The week of Sunday 8 to Saturday 14 March 2026; block 0 on Tuesday 08:00-09:30.
    void Launch() {
        LaunchWith({{5, T("2026-03-10T08:00:00"), T("2026-03-10T09:30:00")},
                    {3, T("2026-03-12T14:00:00"), T("2026-03-12T15:00:00")}});
        OpenWeekView();
    }
    // A real tap on Tuesday's day button (its name is its date, which paths cannot hold).
    void TapTuesday() {
        // The week starts on Sunday, so child 2 is Tuesday. The name is checked first, so that a
        // shifted week fails here and not later with a puzzling date.
        vt::Node& tuesday = *Ui(std::string(testing::kNav) + "AddTimeButtons").Child(2);
        ASSERT_EQ(tuesday.Name(), "3/10/2026");
        vt::Vec2 p = tuesday.ScreenPosition();
        // The tap goes to screen coordinates, and the answer must name the button; a node lying
        // over it would make this fail.
        std::string answer =
            Cmd(R"({"cmd":"tap","x":)" + std::to_string(p.x) + R"(,"y":)" + std::to_string(p.y) + "}");
        ASSERT_NE(answer.find("AddTimeButtons/3/10/2026"), std::string::npos) << answer;
    }
    // The text is set on the fields directly, so an empty string clears a field that the dialog
    // had filled in.
    void Times(const std::string& beg, const std::string& end) {
        for (auto [field, text] : {std::pair{"BegTimeInput", beg}, std::pair{"EndTimeInput", end}})
            Ui(std::string(kDialog) + field).GetComponent<vt::InputField>()->SetText(text);
    }
    // EXPECT is used because ASSERT can't stand in a function that returns a value. The result is
    // whatever the message field shows after the press, and an empty string means the dialog had
    // nothing to say.
    std::string Confirm() {
        EXPECT_TRUE(Press(std::string(kDialog) + "ConfirmEditStatBar"));
        return TextAt(std::string(kDialog) + "editMessageText");
    }
    void Pick(int c) {
        ASSERT_TRUE(
            Press(std::string(kDialog) + "colorpalette/EditStatBarColorPicked(" + std::to_string(c) + ")"));
    }
    const std::vector<SessionBlock>& Blocks() { return St().stats.sessionBlocks; }
};

TEST_F(SessionEditTest, ADayButtonAddsABlockOfColourTenOrOfThePickedColour) {
    Launch();
    TapTuesday();
    EXPECT_TRUE(Visible(kDialog));
    EXPECT_EQ(UltimateStatsUI::Selection().statsBarMode, "addTime");
    EXPECT_EQ(UltimateStatsUI::Selection().addTimeButton_lastDateStringPicked, "3/10/2026");
    EXPECT_EQ(TextAt(std::string(kDialog) + "bg/genericText"), "Add Session Block");
    EXPECT_FALSE(Visible(std::string(kDialog) + "deleteButton"));
    EXPECT_EQ(Ui(std::string(kDialog) + "colorpalette/Indicator").LocalPosition(), (vt::Vec3{226, 66, 0}));
    // Starts at the very minute block 0 ends, which does not count as an overlap.
    Times("09:30", "10:30");
    MarkLog();
    EXPECT_EQ(Confirm(), "Session block updated!");
    EXPECT_EQ(Blocks().back(), (SessionBlock{10, T("2026-03-10T09:30:00"), T("2026-03-10T10:30:00")}));
    EXPECT_TRUE(Logged("Saving stats"));
    EXPECT_EQ(Stored().stats.sessionBlocks, Blocks());
    // Bars are named after the position of their block in the list, which is how a press on a bar
    // finds its block.
    EXPECT_EQ(BarNames(), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_TRUE(Visible(kDialog)) << "confirming keeps the dialog open";
    // The fields still hold 09:30 and 10:30, so this second add collides with the block just made
    // by the first.
    EXPECT_EQ(Confirm(), "New or Edited session overlaps with existing session!") << "the same add again";
    Pick(4);
    Times("11:00", "12:15");
    EXPECT_EQ(Confirm(), "Session block & color updated!");
    EXPECT_EQ(Blocks().back(), (SessionBlock{4, T("2026-03-10T11:00:00"), T("2026-03-10T12:15:00")}));
    EXPECT_EQ(Stored().stats.sessionBlocks, Blocks());
}

TEST_F(SessionEditTest, EveryRefusalHasItsMessageAndChangesNothing) {
    // An hour may be any number the parser reads, so "9.5:00" is 09:30, while "-1:00" is a number
    // too but falls on the day before and gets the same-day message. 24:00 is refused the same
    // way, as it already belongs to the next day. "1e400" is beyond the range of a double, and
    // "99999999999" is finite but still refused as invalid. Against block 0, 08:00 to 09:30, a
    // shared end point is allowed, but 07:59 to 08:10 is not.
    struct Case {
        const char* beg;
        const char* end;
        const char* message;          // null: accepted
        const char* added = nullptr;  // the added block's times, when accepted
        const char* addedEnd = nullptr;
    } cases[] = {
        {"10:00", "10:03", stats::kTooShortMessage},
        {"10:00", "10:04", nullptr, "10:00", "10:04"},  // the limit is 4 minutes
        {"23:00", "24:00", stats::kSameDayMessage},
        {"23:00", "23:59", nullptr, "23:00", "23:59"},
        {"10:00", "09:00", stats::kOrderMessage},
        {"9", "10", stats::kInvalidTimesMessage},
        {"10:00", "", stats::kInvalidTimesMessage},
        {"ab:00", "11:00", stats::kInvalidTimesMessage},
        {"10:00", "11:xx", stats::kInvalidTimesMessage},
        {"nan:00", "11:00", stats::kInvalidTimesMessage},
        {"inf:00", "11:00", stats::kInvalidTimesMessage},
        {"1e400:00", "11:00", stats::kInvalidTimesMessage},
        {"10:00", "99999999999:00", stats::kInvalidTimesMessage},
        {"-1:00", "10:00", stats::kSameDayMessage},
        {"9.5:00", "10:00:59", nullptr, "09:30", "10:00"},  // fractions are read, seconds ignored
        {"08:30", "09:00", stats::kOverlapMessage},
        {"09:30", "09:45", nullptr, "09:30", "09:45"},  // touches block 0's end
        {"07:00", "08:00", nullptr, "07:00", "08:00"},  // touches its start
        {"07:59", "08:10", stats::kOverlapMessage},
    };
    for (const Case& c : cases) {
        // Every case launches afresh, so a block accepted in one case can't overlap the times of a
        // later one.
        Launch();
        TapTuesday();
        // A copy of the whole state, so a refused confirm is caught if it changes anything at all,
        // not just the blocks.
        const State before = St();
        Times(c.beg, c.end);
        std::string message = Confirm();
        if (c.message) {
            EXPECT_EQ(message, c.message) << c.beg << "-" << c.end;
            EXPECT_EQ(St(), before) << c.beg << "-" << c.end;
            EXPECT_EQ(Stored(), before) << c.beg << "-" << c.end;
        } else {
            EXPECT_EQ(message, "Session block updated!") << c.beg << "-" << c.end;
            // The size is asserted before back() is read, so that the block compared is a new one
            // and not Thursday's.
            ASSERT_EQ(Blocks().size(), before.stats.sessionBlocks.size() + 1) << c.beg << "-" << c.end;
            const std::string day = "2026-03-10T";
            EXPECT_EQ(Blocks().back(), (SessionBlock{10, T((day + c.added + ":00").c_str()),
                                                     T((day + c.addedEnd + ":00").c_str())}))
                << c.beg << "-" << c.end;
        }
    }
}

TEST_F(SessionEditTest, ABarTapEditsItsBlockWhoseOldTimesDoNotCount) {
    Launch();
    // Bar 0 stands for block 0, and the dialog opens with that block's times filled in.
    ASSERT_TRUE(Press(std::string(kBars) + "0"));
    EXPECT_EQ(InputText(std::string(kDialog) + "BegTimeInput"), "08:00");
    Times("08:30", "09:45");  // overlaps only its own old times
    EXPECT_EQ(Confirm(), "Session block updated!");
    EXPECT_EQ(Blocks()[0], (SessionBlock{5, T("2026-03-10T08:30:00"), T("2026-03-10T09:45:00")}));
    EXPECT_EQ(Stored().stats.sessionBlocks, Blocks());
    // Another day's block keeps its own day as the base date.
    ASSERT_TRUE(Press(std::string(kDialog) + "CloseEditStatBarScreen"));
    ASSERT_TRUE(Press(std::string(kBars) + "1"));
    Times("08:30", "09:45");
    Pick(7);
    EXPECT_EQ(Confirm(), "Session block & color updated!");
    // The typed times carry no date; the day comes from the block itself, so it stays on 12 March
    // although the edit before was on the 10th.
    EXPECT_EQ(Blocks()[1], (SessionBlock{7, T("2026-03-12T08:30:00"), T("2026-03-12T09:45:00")}));
    EXPECT_EQ(Bar("1").GetComponent<vt::Image>()->color, SessionColorFor(7).ToColor());
}

TEST_F(SessionEditTest, BothTimesEmptyChangesOnlyTheColourAndOnlyInEditMode) {
    Launch();
    ASSERT_TRUE(Press(std::string(kBars) + "0"));
    Times("", "");
    // In edit mode, two empty times mean "leave the times alone". With no colour picked either,
    // there is nothing to change.
    EXPECT_EQ(Confirm(), "") << "nothing picked: nothing to say";
    Pick(7);
    MarkLog();
    EXPECT_EQ(Confirm(), "Session color updated!");
    EXPECT_EQ(Blocks()[0], (SessionBlock{7, T("2026-03-10T08:00:00"), T("2026-03-10T09:30:00")}));
    EXPECT_TRUE(Logged("Saving stats"));
    EXPECT_EQ(Stored().stats.sessionBlocks, Blocks());
    ASSERT_TRUE(Press(std::string(kDialog) + "CloseEditStatBarScreen"));
    TapTuesday();
    Times("", "");
    // In add mode a colour without times can't make a block, so the confirm gives no message and
    // changes nothing.
    Pick(2);
    const State before = St();
    EXPECT_EQ(Confirm(), "");
    EXPECT_EQ(St(), before);
}

TEST_F(SessionEditTest, DeletingRemovesTheBlockAndTheNextBlockDoesNotInheritItsPickedColour) {
    Launch();
    ASSERT_TRUE(Press(std::string(kBars) + "0"));
    EXPECT_TRUE(Visible(std::string(kDialog) + "deleteButton"));
    Pick(4);  // picked, then the block is deleted rather than saved
    ASSERT_TRUE(Press(std::string(kDialog) + "deleteButton"));
    EXPECT_FALSE(Visible(kDialog));
    // What is left is Thursday's block with colour 3. It moves from position 1 to 0, and its bar
    // is renamed to match.
    ASSERT_EQ(Blocks().size(), 1u);
    EXPECT_EQ(Blocks()[0].color, 3);
    EXPECT_EQ(Stored().stats.sessionBlocks, Blocks());
    EXPECT_EQ(BarNames(), (std::vector<std::string>{"0"}));
    // The marker shows colour 10 for the new block, and colour 10 is what it gets.
    TapTuesday();
    EXPECT_EQ(Ui(std::string(kDialog) + "colorpalette/Indicator").LocalPosition(), (vt::Vec3{226, 66, 0}));
    Times("10:00", "11:00");
    EXPECT_EQ(Confirm(), "Session block updated!");
    // The 4 picked before the delete must be gone; otherwise the marker would show colour 10 while
    // the block was saved with 4.
    EXPECT_EQ(Blocks().back().color, 10);
    // Editing another block after a pick that was never saved: the block keeps its colour.
    ASSERT_TRUE(Press(std::string(kDialog) + "CloseEditStatBarScreen"));
    // The list now holds Thursday's block at 0 and the new Tuesday block at 1. The 9 is picked for
    // block 0 and dropped by closing, so the edit of block 1 must report changed times without a
    // colour and keep its 10.
    ASSERT_TRUE(Press(std::string(kBars) + "0"));
    Pick(9);
    ASSERT_TRUE(Press(std::string(kDialog) + "CloseEditStatBarScreen"));
    ASSERT_TRUE(Press(std::string(kBars) + "1"));
    Times("12:00", "13:00");
    EXPECT_EQ(Confirm(), "Session block updated!");
    EXPECT_EQ(Blocks()[1].color, 10);
}

TEST_F(SessionEditTest, ABarThatNamesNoBlockRefusesToSaveOrDelete) {
    Launch();
    vt::Node& bar = Bar("1");
    // There are two blocks, so position 99 names none of them. The click is called on the bar's
    // script directly, with the name already changed.
    bar.SetName("99");
    bar.GetComponent<StatBarPrefabScript>()->ClickLogic();
    const State before = St();
    Times("10:00", "11:00");
    // The times themselves are valid here; the refusal comes from the missing block and uses the
    // same message as unreadable times.
    EXPECT_EQ(Confirm(), stats::kInvalidTimesMessage);
    // The button accepts the press, but with no block to remove the state must stay as it was.
    ASSERT_TRUE(Press(std::string(kDialog) + "deleteButton"));
    EXPECT_EQ(St(), before);
}

TEST(SessionTimes, NumbersAreReadInTheDevicesCulture) {
    // The culture decides the decimal sign: a comma in German, a point in American English.
    EXPECT_EQ(stats::ParseCultureNumber("9,5", "de_DE"), 9.5);
    EXPECT_EQ(stats::ParseCultureNumber("9.5", "en_US"), 9.5);
    EXPECT_EQ(stats::ParseCultureNumber(" 7 ", "en_US"), 7);
    EXPECT_EQ(stats::ParseCultureNumber("-2", "en_US"), -2);
    // The whole text must be one finite number. Trailing letters, overflow and the words or signs
    // for NaN and infinity give no value, which is why "nan:00" is refused in the dialog. Spaces
    // around a number are accepted, as " 7 " shows.
    for (const char* bad : {"", "9x", "x9", "1e400", "NaN", "∞", "9:30"})
        EXPECT_FALSE(stats::ParseCultureNumber(bad, "en_US")) << bad;
    // The order is month, day, year, as in the names of the day buttons. A date that does not
    // exist, such as 30 February, and any other number of parts than three give no value.
    EXPECT_EQ(stats::ParseDayButtonDate("3/10/2026"), vt::DateTime(2026, 3, 10));
    for (const char* bad : {"", "2/30/2026", "13/1/2026", "3/10", "3/10/2026/1", "a/b/c"})
        EXPECT_FALSE(stats::ParseDayButtonDate(bad)) << bad;
}

}  // namespace
}  // namespace vantorel
