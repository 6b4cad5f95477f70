// The daily check-in: streaks by calendar date, the button, the messages, the checklist, the plaque and the
// menu tint.
#include <vector>

#include "engagement/DailycheckinScript.h"
#include "engagement/engagement_fixture.h"
#include "store/ShopManagerScript.h"

namespace vantorel {
namespace {

// Begins with a full stop because it is appended straight to the date, as in "Last check-in time:
// 3/12/2026. Sometimes we miss a day...".
constexpr const char* kRecovery =
    ". Sometimes we miss a day but you're here today and that's what matters! Check in now to recover your "
    "streak!";
constexpr const char* kUnlocked =
    "Perfect attendance plaque UNLOCKED in the owned awards section (trophy icon)!";
constexpr const char* kMenuButton = "Menu UI/Hamburger/Content/dailycheckinButton";
// The store's own copy of the plaque. It has the same metal, Days and SparkleEffect children as
// the draggable one, so one loop can check both.
constexpr const char* kPreview =
    "Store UI/StoreScroll/StoreScrollContainerOfElements/StoreItemButtons/perfectattendanceButton/image/"
    "perfectattendance";

// Each test launches the app from a hand-written save, then opens the screen and checks in through
// its button. Opening matters as much as pressing, since a broken streak is reset when the screen
// is shown.
struct CheckinTest : testing::EngagementFixture {
    // A user whose last check-in was on `lastDate` ("2026-03-13"), or never ("").
    void LaunchWithStreak(int current, int best, const std::string& lastDate, const std::string& more = "") {
        // The save holds the last check-in as text: the ticks of that day's midnight, or "0" for
        // never. The time of day is not kept.
        std::string last = lastDate.empty() ? "0" : MidnightTicks(lastDate);
        // The text in `more` is raw JSON fields, joined with a comma only when there are some, so
        // the save stays valid JSON.
        LaunchUser("\"dailycheckinCurrentStreak\": " + std::to_string(current) +
                   ", \"dailycheckinBestStreak\": " + std::to_string(best) +
                   ", \"dailycheckinLastCheckinDateTime\": \"" + last + "\"" +
                   (more.empty() ? "" : ", " + more));
    }
    void Open() {
        S().DailycheckinButton();
        ASSERT_TRUE(Visible("DailyCheckinUI"));
    }
    // Hides the screen first so that opening it is a new showing, which evaluates the streak again
    // for the clock's present date.
    void Reopen() {
        Ui("DailyCheckinUI").SetActive(false);
        Open();
    }
    // The component is pressed directly, so the assertion comes first: a button that is not
    // interactable ends the helper before the press. It ends only the helper, and the calling test
    // goes on.
    void CheckIn() {
        ASSERT_TRUE(Interactable("DailyCheckinUI/ConfirmCheckinButton"));
        Ui("DailyCheckinUI/ConfirmCheckinButton").GetComponent<vt::Button>()->Press();
    }
    std::string Message() { return TextAt("DailyCheckinUI/Message"); }
    bool OwnsPlaque() { return ShopManagerScript::OwnsItem("perfectattendance"); }
};

TEST_F(CheckinTest, StreaksFollowTheCalendarDateOfTheLastCheckin) {
    struct Case {
        const char* last;  // the last check-in's date; today is 2026-03-14
        bool open;         // the button can be pressed
        int currentShown;  // the running streak once the screen is open
        bool recovery;     // the invitation to recover a streak after one missed day
        int currentAfter;  // after checking in
    };
    // The gap in calendar dates decides: 0 closes the button, 1 and 2 keep the streak of 3, and 3
    // or more drop it to 0, so that the check-in makes it 1. The February row would look like a
    // gap of 2 if only the day of the month were compared.
    const std::vector<Case> cases = {
        {"2026-03-14", false, 3, false, 3},  // checked in today already
        {"2026-03-13", true, 3, false, 4},   // yesterday: the streak goes on
        {"2026-03-12", true, 3, true, 4},    // one day missed: kept, and the screen says so
        {"2026-03-11", true, 0, false, 1},   // two days missed: broken
        {"2026-02-12", true, 0, false, 1},   // a month ago, on the 12th as well
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        // The plaque is already owned because a best streak of 9 would otherwise earn it at the
        // check-in, and the unlock message would take the place of the date. Nine is no milestone
        // either.
        LaunchWithStreak(3, 9, c.last,
                         R"("ownedItems": [{"name": "perfectattendance", "category": "discontinued"}])");
        Open();
        EXPECT_EQ(Interactable("DailyCheckinUI/ConfirmCheckinButton"), c.open);
        EXPECT_EQ(St().dailycheckinCurrentStreak, c.currentShown);
        EXPECT_EQ(TextAt("DailyCheckinUI/currentstreakdays"), std::to_string(c.currentShown));
        EXPECT_EQ(TextAt("DailyCheckinUI/beststreakdays"), "9");
        // Skips "2026-". The stoi calls below then drop the leading zeros, so "03-14" becomes
        // "3/14/2026".
        const std::string date = c.last + 5;  // "03-14"
        std::string shortDate = std::to_string(std::stoi(date.substr(0, 2))) + "/" +
                                std::to_string(std::stoi(date.substr(3, 2))) + "/2026";
        EXPECT_EQ(Message(), "Last check-in time: " + shortDate + (c.recovery ? kRecovery : ""));
        // The reset is logged exactly when the streak was broken, so a kept streak causes no such
        // save.
        EXPECT_EQ(Logged("Saving daily check-in current streak reset"), c.currentShown == 0);
        if (!c.open) continue;
        CheckIn();
        EXPECT_EQ(St().dailycheckinCurrentStreak, c.currentAfter);
        EXPECT_EQ(St().dailycheckinBestStreak, 9);
        EXPECT_EQ(St().dailycheckinLastCheckinDateTime, MidnightTicks("2026-03-14"));
        EXPECT_TRUE(Logged("Saving daily check-in confirmed"));
        // The message moves on to today instead of keeping the date the screen opened with.
        EXPECT_EQ(Message(), "Last check-in time: 3/14/2026");
    }
}

TEST_F(CheckinTest, OneCheckinADayAndTheButtonStaysDoneUntilTomorrow) {
    LaunchWithStreak(1, 1, "2026-03-13");
    Open();
    CheckIn();
    EXPECT_FALSE(Interactable("DailyCheckinUI/ConfirmCheckinButton"));
    EXPECT_TRUE(Visible("DailyCheckinUI/ConfirmCheckinButton/DoneLabel"));
    EXPECT_FALSE(Visible("DailyCheckinUI/ConfirmCheckinButton/Label"));
    Reopen();
    EXPECT_FALSE(Interactable("DailyCheckinUI/ConfirmCheckinButton"));
    EXPECT_EQ(St().dailycheckinCurrentStreak, 2);
    // The relaunch at 23:59:00 is still the same date and the one at 00:00:01 is the next, only 61
    // seconds later. The button follows the date, not the hours passed since the last check-in.
    Relaunch("2026-03-14T23:59:00");
    Open();
    EXPECT_FALSE(Interactable("DailyCheckinUI/ConfirmCheckinButton"));
    // Just after midnight the next day is open.
    Relaunch("2026-03-15T00:00:01");
    Open();
    EXPECT_TRUE(Interactable("DailyCheckinUI/ConfirmCheckinButton"));
    CheckIn();
    EXPECT_EQ(St().dailycheckinCurrentStreak, 3);
}

TEST_F(CheckinTest, BeforeTheFirstCheckinEachShowingStartsFromZero) {
    // A saved streak of 4 without a last date cannot be continued: opening the screen sets it to 0
    // and leaves the best streak alone.
    LaunchWithStreak(4, 4, "");
    Open();
    EXPECT_EQ(St().dailycheckinCurrentStreak, 0);
    EXPECT_EQ(St().dailycheckinBestStreak, 4);
    EXPECT_TRUE(Logged("Saving daily check-in current streak reset"));
    // Nothing to tell about a last check-in: the screen's own text stays.
    EXPECT_EQ(Message().find("Last check-in time"), std::string::npos);
    EXPECT_TRUE(Interactable("DailyCheckinUI/ConfirmCheckinButton"));
}

TEST_F(CheckinTest, SevenDaysInARowEarnTheWoodenPlaque) {
    LaunchWithStreak(0, 0, "");
    for (int day = 1; day <= 7; ++day) {
        // The clock moves while the app keeps running, so each day is noticed by reopening the
        // screen, without a relaunch. The "0" in front of the digit suits days 1 to 9 only.
        app->ManualClock()->Set(*vt::DateTime::ParseIso("2026-03-0" + std::to_string(day) + "T20:00:00"));
        Reopen();
        // On day 7 the screen still shows 6 and no plaque is owned; the press itself brings the
        // seventh day and the award.
        EXPECT_EQ(St().dailycheckinCurrentStreak, day - 1);
        EXPECT_FALSE(OwnsPlaque());
        CheckIn();
    }
    EXPECT_EQ(St().dailycheckinCurrentStreak, 7);
    EXPECT_EQ(St().dailycheckinBestStreak, 7);
    ASSERT_TRUE(OwnsPlaque());
    EXPECT_EQ(St().ownedItems.back().category, "discontinued");
    // The award joins the owned items without being put on display, which is why the finish is
    // read below with ActiveSelf(), the node's own switch, and not with Visible().
    EXPECT_FALSE(St().ownedItems.back().visible);
    EXPECT_EQ(Message(), kUnlocked);
    EXPECT_TRUE(Logged("Saving owneditems"));
    // Asks the store to rebuild its lists, so the plaque can appear among the trophies when the
    // shop is opened below.
    EXPECT_TRUE(app->Session().forceStoreRefresh);
    EXPECT_TRUE(Visible("DailyCheckinUI/pa7/unlocked"));
    EXPECT_FALSE(Visible("DailyCheckinUI/pa14/unlocked"));
    EXPECT_TRUE(Ui("DraggableItems/perfectattendance/metal/wood").ActiveSelf());
    EXPECT_EQ(TextAt("DraggableItems/perfectattendance/Days"), "7");
    // The store lists it among the owned trophies once it has rebuilt its lists.
    ShopManagerScript::Instance()->OpenShop();
    ShopManagerScript::Instance()->TrophyCtgButton();
    EXPECT_TRUE(Visible(
        "Store UI/StoreScroll/StoreScrollContainerOfElements/StoreItemButtons/perfectattendanceButton"));
    EXPECT_TRUE(Ui(kPreview).Find("metal/wood")->ActiveSelf());

    // Staying at 7 with the plaque owned shows no award again.
    app->ManualClock()->Set(*vt::DateTime::ParseIso("2026-03-08T20:00:00"));
    // The check-in makes this 4 and leaves the best streak at 7. Without that the best streak
    // would move on to 8 and the case of staying at 7 would not be tested.
    St().dailycheckinCurrentStreak = 3;
    St().dailycheckinBestStreak = 7;
    Reopen();
    CheckIn();
    EXPECT_EQ(Message(), "Last check-in time: 3/8/2026");
    std::size_t plaques = 0;
    for (const auto& i : St().ownedItems) plaques += i.name == "perfectattendance";
    EXPECT_EQ(plaques, 1u);
}

TEST_F(CheckinTest, ABestStreakPastSevenWithoutThePlaqueStillEarnsIt) {
    // The check-in only brings the running streak to 3, so the plaque is earned by the best streak
    // of 30. The unlock message wins over the one for the 30-day milestone.
    LaunchWithStreak(2, 30, "2026-03-13");
    Open();
    CheckIn();
    EXPECT_TRUE(OwnsPlaque());
    EXPECT_EQ(Message(), kUnlocked);
    // Once owned, the milestone of a best streak that stays at 30 is shown again.
    Relaunch("2026-03-15T09:00:00");
    Open();
    CheckIn();
    // The running streak is only 4 while the message speaks of 30 days, which shows that
    // milestones are read from the best streak.
    EXPECT_EQ(St().dailycheckinCurrentStreak, 4);
    EXPECT_EQ(Message(), "Perfect attendance plaque milestone updated to 30 days!");
}

TEST_F(CheckinTest, ReachingAMilestoneTellsWhatThePlaqueBecame) {
    const std::vector<std::pair<int, const char*>> milestones = {
        {14, "Perfect attendance plaque milestone updated to 14 days!"},
        {60, "Perfect attendance plaque upgraded to bronze and milestone updated to 60 days!"},
        {200, "Perfect attendance plaque upgraded to silver and milestone updated to 200 days!"},
        {365, "Perfect attendance plaque upgraded to gold and milestone updated to 365 days!"},
        {366, nullptr},
    };
    for (auto [reached, message] : milestones) {
        SCOPED_TRACE(reached);
        // Both streaks start one day short, so a single check-in lifts the best streak exactly
        // onto the value under test. At 366, one past the last milestone, the plain date message
        // is expected.
        LaunchWithStreak(reached - 1, reached - 1, "2026-03-13",
                         R"("ownedItems": [{"name": "perfectattendance", "category": "discontinued"}])");
        Open();
        CheckIn();
        EXPECT_EQ(St().dailycheckinBestStreak, reached);
        EXPECT_EQ(Message(), message ? message : "Last check-in time: 3/14/2026");
        // The four finishes are fixed children that are switched on and off, so an upgrade must
        // not add or remove one.
        EXPECT_EQ(Ui("DraggableItems/perfectattendance/metal").ChildCount(), 4u);
    }
}

TEST_F(CheckinTest, ThePlaqueShowsTheFinishDaysAndSparkleOfTheBestStreak) {
    struct Case {
        int best;
        const char* finish;
        const char* days;
        bool sparkle;
        int marks;  // checklist entries unlocked, from pa7
    };
    // The rows stand on both sides of each change of finish. The days shown are the last milestone
    // reached, so 59 shows "30" and 364 shows "300", but from 365 on the best streak itself is
    // shown, as with "400". The sparkle starts with silver at 200.
    const std::vector<Case> cases = {
        {7, "wood", "7", false, 1},      {59, "wood", "30", false, 3},     {60, "bronze", "60", false, 4},
        {64, "bronze", "60", false, 4},  {199, "bronze", "150", false, 6}, {200, "silver", "200", true, 7},
        {364, "silver", "300", true, 9}, {365, "gold", "365", true, 10},   {400, "gold", "400", true, 10},
    };
    // Must stay in ascending order, because an entry is expected to be unlocked when its index is
    // below `marks`. A best streak of 64 has 4 marks: 7, 14, 30 and 60.
    const int checklist[] = {7, 14, 30, 60, 100, 150, 200, 250, 300, 365};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.best);
        LaunchWithStreak(
            1, c.best, "2026-03-14",
            R"("ownedItems": [{"name": "perfectattendance", "category": "discontinued", "visible": true}])");
        Frames(2);  // the store's preview is dressed once the store has made its buttons
        for (const std::string& item :
             {std::string("DraggableItems/perfectattendance"), std::string(kPreview)}) {
            SCOPED_TRACE(item);
            vt::Node& metal = Ui(item + "/metal");
            // Checks all four finishes, not just the expected one, so a finish left on after an
            // upgrade is caught too.
            for (const char* finish : {"wood", "bronze", "silver", "gold"})
                EXPECT_EQ(metal.Require(finish).ActiveSelf(), std::string(finish) == c.finish) << finish;
            EXPECT_EQ(TextAt(item + "/Days"), c.days);
            EXPECT_EQ(Ui(item + "/SparkleEffect").ActiveSelf(), c.sparkle);
        }
        EXPECT_TRUE(Visible("DraggableItems/perfectattendance"));
        Open();
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(Ui("DailyCheckinUI/pa" + std::to_string(checklist[i]) + "/unlocked").ActiveSelf(),
                      i < c.marks)
                << checklist[i];
    }
}

TEST_F(CheckinTest, TheMenuButtonIsTintedWhileTodaysCheckinIsOpen) {
    // The last check-in was yesterday, so the tint must be there right after launch, before the
    // screen has been opened. The relaunch at the end checks that the launch also leaves it off
    // once today is done.
    LaunchWithStreak(1, 1, "2026-03-13");
    EXPECT_EQ(ImageColour(kMenuButton), Hex("FF99F2"));
    Open();
    CheckIn();
    EXPECT_EQ(ImageColour(kMenuButton), Hex("E6FBFF"));
    Relaunch();
    EXPECT_EQ(ImageColour(kMenuButton), Hex("E6FBFF"));
}

TEST_F(CheckinTest, ALastDateThatIsNotANumberChangesNothingAndIsLogged) {
    LaunchUser(R"("dailycheckinCurrentStreak": 5, "dailycheckinBestStreak": 8,
                  "dailycheckinLastCheckinDateTime": "yesterday")");
    // The menu icon meets the unreadable date at launch, before the screen is opened. The screen's
    // message meets it again below and logs its own line.
    EXPECT_TRUE(Logged("UpdateVisualCueMenuIcon() catched: "));
    // Taken after the launch has already failed to read the date, so the later comparison shows
    // that opening the screen does not change the tint either.
    const vt::Color before = ImageColour(kMenuButton);
    Open();
    EXPECT_EQ(St().dailycheckinCurrentStreak, 5);
    EXPECT_EQ(St().dailycheckinBestStreak, 8);
    EXPECT_FALSE(Logged("Saving daily check-in current streak reset"));
    EXPECT_TRUE(Logged("UpdateLastCheckInMessage() catch"));
    EXPECT_EQ(ImageColour(kMenuButton), before);
    // The unreadable text stays in the state as it was; opening the screen does not replace it
    // with "0" or with today's date.
    EXPECT_EQ(St().dailycheckinLastCheckinDateTime, "yesterday");
}

}  // namespace
}  // namespace vantorel
