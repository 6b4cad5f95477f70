// The alarm clock item: its time text in both forms and the popup's 24-hour switch.
#include <string>

#include "platform/engine/Controls.h"
#include "platform/time/DateTime.h"
#include "room_fixture.h"
#include "store/RoomAlarmClock.h"

namespace vantorel {
namespace {

using RoomClockTest = testing::RoomFixture;
using testing::Owned;

vt::DateTime Time(int hour, int minute) {
    return {2026, 3, 14, hour, minute, 0, 0};
}

TEST(AlarmClockText, TwentyFourAndTwelveHourForms) {
    struct Case {
        int hour, minute;
        bool twentyFour;
        const char* locale;
        const char* text;
    } cases[] = {
        {21, 5, true, "en_US", "21:05"},    {21, 5, false, "en_US", "09:05PM"},
        {0, 30, true, "en_US", "00:30"},    {0, 30, false, "en_US", "12:30AM"},
        {12, 0, false, "en_US", "12:00PM"}, {11, 59, false, "en_US", "11:59AM"},
        {9, 7, true, "ja_JP", "09:07"},     {21, 5, false, "ko_KR", "09:05오후"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hour << ":" << c.minute << " " << c.locale);
        EXPECT_EQ(AlarmClockScript::TimeText(Time(c.hour, c.minute), c.twentyFour, c.locale), c.text);
    }
}

TEST_F(RoomClockTest, TheClockInTheRoomFollowsTheTimeAndThePopupSwitch) {
    LaunchWith(Owned({{"alarmclock", "animated", -250, 250}}), nullptr, "2026-03-14T21:04:59");
    vt::Text& text = *Front("alarmclock").Require("text").GetComponent<vt::Text>();
    EXPECT_EQ(text.text, "21:04");
    Frames(70);  // a little over a second: the next refresh shows the new minute
    EXPECT_EQ(text.text, "21:05");

    // The popup's switch, as a person flips it.
    Session().recentStoreItemClicked = "alarmclock";
    ShopManagerScript::ShowAddToRoomUI();
    const std::string toggle = "Store UI/Transaction UI/Card/genericPopupButtons/AlarmClockToggle";
    Ui("Store UI").SetActive(true);
    ASSERT_TRUE(Ui(toggle).GetComponent<vt::Toggle>()->IsOn());
    MarkLog();
    ASSERT_TRUE(Press(toggle));
    EXPECT_FALSE(St().alarmClock24HrToggle);
    EXPECT_FALSE(Stored().alarmClock24HrToggle);
    EXPECT_TRUE(Logged("[Saving alarm clock 24 hr toggle: False]"));
    // The process's culture decides the designator.
    EXPECT_EQ(text.text, AlarmClockScript::TimeText(Time(21, 5), false));
    ASSERT_TRUE(Press(toggle));
    EXPECT_EQ(text.text, "21:05");
    EXPECT_TRUE(Logged("[Saving alarm clock 24 hr toggle: True]"));
}

}  // namespace
}  // namespace vantorel
