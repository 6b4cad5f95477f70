/*
 * Runs the store from launch to saved result: buying, the item popup, trophy locks, tabs with
 * their filter and grid, the dated and always owned items, and the two currencies. A test launches
 * on a JSON fragment of state, with a clock time where dates matter, opens the store, then presses
 * buttons by node path or calls the shop script. Results are read from the shown nodes, the state
 * in memory, the stored copy and the log. The store keeps its tab, filter and item lists between
 * openings, so the order of steps within a test is often part of what it checks.
 */
#include <cmath>
#include <string>
#include <vector>

#include "bunny/HappyMeter.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ScrollView.h"
#include "platform/time/Ticks.h"
#include "store/StoreFormat.h"
#include "store_fixture.h"

namespace vantorel {
namespace {

using StoreTest = testing::StoreFixture;
using testing::kCard;
using testing::kTicksPerHour;
using testing::OwnedMembers;

// ---------------------------------------------------------------- buying

TEST_F(StoreTest, BuyingPaysThePriceOfTheMethodOrChangesNothing) {
    // The amounts sit on both sides of each price: pizza at 40 coins is refused with 39 and leaves
    // 0 with 40. For a price in two currencies each one is short in turn, so taking either before
    // checking both would show up in the amounts left.
    struct Case {
        const char* item;
        const char* button;  // the popup button pressed
        int coins, carrots;
        bool bought;
        int coinsAfter, carrotsAfter;
    } cases[] = {
        {"pizza", "BuywithcoinButton", 39, 0, false, 39, 0},
        {"pizza", "BuywithcoinButton", 40, 3, true, 0, 3},
        {"goldBun", "BUNNYSKIN_BuyWithCoinAndCarrotButton", 5000, 99, false, 5000, 99},
        {"goldBun", "BUNNYSKIN_BuyWithCoinAndCarrotButton", 4999, 100, false, 4999, 100},
        {"goldBun", "BUNNYSKIN_BuyWithCoinAndCarrotButton", 5000, 100, true, 0, 0},
        {"sparkler", "ANIMATED_BuyWithCoinAndBillButton", 200, 20, true, 0, 0},
        {"sparkler", "ANIMATED_BuyWithCoinAndBillButton", 199, 20, false, 199, 20},
        {"sparkler", "ANIMATED_BuyWithCoinAndBillButton", 200, 19, false, 200, 19},
        {"sparkler", "ANIMATED_BuyWithCoinButton", 500, 7, true, 0, 7},
        {"sparkler", "ANIMATED_BuyWithCoinButton", 499, 20, false, 499, 20},
        {"mochlet2023", "BuyWithCarrotButton", 100, 29, false, 100, 29},
        {"mochlet2023", "BuyWithCarrotButton", 100, 30, true, 100, 0},
        {"1khrs", "AWARDS_BuyWithBillButton", 0, 20, true, 0, 0},
        {"1khrs", "AWARDS_BuyWithCoinButton", 99, 20, false, 99, 20},
    };
    // The clock is set to 20 December 2023 because mochlet2023 can still be bought then; it leaves
    // the store on 2 January 2024.
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.button + " with " + std::to_string(c.coins) + "/" +
                     std::to_string(c.carrots));
        // 1,000 hours studied, so that the 1k trophy is for sale.
        LaunchWith("\"coins\": " + std::to_string(c.coins) + ", \"carrots\": " + std::to_string(c.carrots) +
                       R"(, "stats": {"sessionBlocks": [{"sessionStarted": 0, "sessionEnded": )" +
                       std::to_string(1000 * kTicksPerHour) + "}]}",
                   "2023-12-20T09:00:00");
        OpenStore();
        ASSERT_TRUE(OpenItem(c.item));
        // Taken before the press, as a refused purchase must leave exactly these parts on show.
        auto offered = ShownParts();
        // Marked only after the launch, since adding the always owned items there logs the same
        // "Saving owneditems" line that a refused purchase must not produce.
        MarkLog();
        float points = St().hmPoints;
        ASSERT_TRUE(Press(kCard + std::string("genericPopupButtons/") + c.button));

        EXPECT_EQ(St().coins, c.coinsAfter);
        EXPECT_EQ(St().carrots, c.carrotsAfter);
        EXPECT_EQ(OwnedCount(c.item), c.bought ? 1 : 0);
        // A purchase adds 150 points whatever the item costs, and a refusal adds none.
        EXPECT_FLOAT_EQ(St().hmPoints, c.bought ? points + 150 : points);
        EXPECT_TRUE(Visible("Store UI/Transaction UI"));  // kept open, or showing the room buttons
        if (c.bought) {
            EXPECT_EQ(ShownParts(), (std::vector<std::string>{"AddToRoomButton", "RemoveFromRoomButton"}));
            EXPECT_TRUE(Visible(testing::kGrid + std::string(c.item) + "Button/owned"));
            State stored = Stored();
            EXPECT_EQ(stored.coins, c.coinsAfter);
            EXPECT_EQ(stored.carrots, c.carrotsAfter);
            auto it = std::find_if(stored.ownedItems.begin(), stored.ownedItems.end(),
                                   [&](const PlayerOwnedItem& i) { return i.name == c.item; });
            // An assertion rather than an expectation, because the iterator is dereferenced in the
            // next lines.
            ASSERT_NE(it, stored.ownedItems.end());
            EXPECT_EQ(it->category, catalogue.Find(c.item)->category);
            // A bought item is owned but not yet in the room; AddToRoomButton is a separate step.
            EXPECT_FALSE(it->visible);
            EXPECT_TRUE(Logged("[Saving owneditems]"));
        } else {
            EXPECT_EQ(ShownParts(), offered);
            EXPECT_FALSE(Logged("Saving owneditems"));
        }
    }
}

TEST_F(StoreTest, TheOwnedItemPopupOffersOnlyTheRoomChoiceThatApplies) {
    LaunchWith("\"coins\": 40");
    OpenStore();
    const std::string buttons = kCard + std::string("genericPopupButtons/");
    // Reads the button at each call, so it reflects the popup as last opened.
    auto usable = [&](const char* part) {
        return Ui(buttons + part).GetComponent<vt::Button>()->interactable;
    };
    ASSERT_TRUE(OpenItem("pizza"));
    ASSERT_TRUE(Press(buttons + "BuywithcoinButton"));
    // Both are shown, as for every owned item, but only putting it in can be pressed.
    EXPECT_EQ(ShownParts(), (std::vector<std::string>{"AddToRoomButton", "RemoveFromRoomButton"}));
    EXPECT_TRUE(usable("AddToRoomButton"));
    EXPECT_FALSE(usable("RemoveFromRoomButton"));
    // Press reports failure for a button that is shown but not interactable, so this checks the
    // behaviour behind the flag as well.
    EXPECT_FALSE(Press(buttons + "RemoveFromRoomButton"));
    ASSERT_TRUE(Press(buttons + "AddToRoomButton"));
    // The popup is opened again after each room choice, and the usable button has changed sides
    // each time.
    ASSERT_TRUE(OpenItem("pizza"));
    EXPECT_FALSE(usable("AddToRoomButton"));
    EXPECT_TRUE(usable("RemoveFromRoomButton"));
    ASSERT_TRUE(Press(buttons + "RemoveFromRoomButton"));
    ASSERT_TRUE(OpenItem("pizza"));
    EXPECT_TRUE(usable("AddToRoomButton"));
}

TEST_F(StoreTest, AnEmptyOwnedListSaysThatNothingOfItsKindIsOwnedYet) {
    LaunchWith(OwnedMembers({{"pizza", "food"}}));
    OpenStore();
    // Only pizza is owned, so the owned list has one entry under food and none under pets or
    // office. The trophies case follows one that chose "owned", and as the filter outlives a
    // change of tab, it also shows that the message stays away there with that filter still set.
    struct Case {
        const char* tabButton;
        const char* filter;
        bool message;
    } cases[] = {
        {"FoodCtgButton", "owned", false},    {"PetsCtgButton", "owned", true},
        {"PetsCtgButton", "notowned", false}, {"OfficeCtgButton", "owned", true},
        {"TrophyCtgButton", "owned", false},  // the trophies list every trophy
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.tabButton) + " " + c.filter);
        ASSERT_TRUE(Press(std::string("Store UI/Tabs/") + c.tabButton));
        // The trophies tab hides the filter, so there is nothing to press in that case.
        if (Visible("Store UI/FilterOwnedItems")) {
            ASSERT_TRUE(
                Press(std::string("Store UI/FilterOwnedItems/FilterScrollableList(") + c.filter + ")"));
        }
        EXPECT_EQ(Visible("Store UI/EmptyOwnedMessage"), c.message);
    }
}

TEST_F(StoreTest, BuyingRefusesWhatCannotBeBought) {
    // Enough of both currencies for any price tested here, so a refusal cannot come from a lack of
    // money.
    LaunchWith(R"("coins": 10000, "carrots": 1000, )" + OwnedMembers({{"pizza", "food"}}));
    OpenStore();
    MarkLog();
    struct Case {
        const char* item;
        const char* method;
    } cases[] = {
        {"cookies", "gems"},    // no such way to pay
        {"pizza", "coins"},     // already owned: a second record would charge twice
        {"1.5khrs", "coins"},   // a locked trophy
        {"redBun", "carrots"},  // no carrot price
        {"pizza", "discountedCoinsAndCarrots"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.method);
        // BuyWith takes its item from the session, which a tap on the item normally fills in.
        // Setting it by hand reaches combinations for which the popup offers no button.
        Session().recentStoreItemClicked = c.item;
        Shop().BuyWith(c.method);
        EXPECT_EQ(St().coins, 10000);
        EXPECT_EQ(St().carrots, 1000);
        EXPECT_EQ(OwnedCount(c.item), std::string(c.item) == "pizza" ? 1 : 0);
    }
    // The log was marked once before the loop, so this one check covers all the cases.
    EXPECT_FALSE(Logged("Saving owneditems"));
}

// ---------------------------------------------------------------- the popup

TEST_F(StoreTest, ThePopupShowsThePartsOfItsKindOfItem) {
    // The save makes each kind of popup reachable: 1,000 hours unlock the 1khrs trophy, the date
    // keeps mochlet2023 on sale, and two items are owned already, one of them the alarm clock with
    // its extra switch.
    LaunchWith(R"("alarmClock24HrToggle": false, )" +
                   OwnedMembers({{"alarmclock", "animated"}, {"pizza", "food"}}) +
                   R"(, "stats": {"sessionBlocks": [{"sessionStarted": 0, "sessionEnded": )" +
                   std::to_string(1000 * kTicksPerHour) + "}]}",
               "2023-12-20T09:00:00");
    OpenStore();
    using V = std::vector<std::string>;
    // The parts are compared as an ordered vector and are written in byte order, capitals before
    // small letters: AWARDS_COINCOST comes before AreYouSureYouWantToPurchaseText. A new entry has
    // to be put in its place by the same rule.
    struct Case {
        const char* item;
        V parts;
        std::vector<std::pair<const char*, const char*>> texts;
    } cases[] = {
        {"cookies",
         {"AreYouSureYouWantToPurchaseText", "BuywithcoinButton", "NotePreview", "PreviewButton"},
         {}},
        {"mochlet2023",
         {"AreYouSureYouWantToPurchaseText", "BuyWithCarrotButton", "NotePreview", "PreviewButton"},
         {}},
        {"sparkler",
         {"ANIMATED_BuyWithCoinAndBillButton", "ANIMATED_BuyWithCoinButton", "ANIMATED_COINBILLCOST",
          "ANIMATED_CoinCost", "ANIMATED_PreviewButton", "AreYouSureYouWantToPurchaseText", "NotePreview"},
         {{"ANIMATED_CoinCost", "500 coins"}, {"ANIMATED_COINBILLCOST", "200 coins\n& 20 carrots"}}},
        {"goldBun",
         {"AreYouSureYouWantToPurchaseText", "BUNNYSKIN_BuyWithCoinAndCarrotButton",
          "BUNNYSKIN_COINCARROTCOST", "BUNNYSKIN_PreviewButton"},
         {{"BUNNYSKIN_COINCARROTCOST", "5,000 coins & 100 carrots"}}},
        {"1khrs",
         {"AWARDS_BILLCOST", "AWARDS_BuyWithBillButton", "AWARDS_BuyWithCoinButton", "AWARDS_COINCOST",
          "AWARDS_PreviewButton", "AreYouSureYouWantToPurchaseText", "NotePreview"},
         {}},
        {"pizza", {"AddToRoomButton", "RemoveFromRoomButton"}, {}},
        {"alarmclock", {"AddToRoomButton", "AlarmClockToggle", "RemoveFromRoomButton"}, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(OpenItem(c.item));
        EXPECT_EQ(Session().recentStoreItemClicked, c.item);
        EXPECT_EQ(ShownParts(), c.parts);
        for (auto& [part, text] : c.texts) EXPECT_EQ(PartText(part), text);
        EXPECT_EQ(Ui(std::string(kCard) + "ItemName").GetComponent<vt::Text>()->text,
                  catalogue.Find(c.item)->displayName);
        ASSERT_TRUE(Press(kCard + std::string("HideTransactionUIButton")));
        EXPECT_FALSE(Visible("Store UI/Transaction UI"));
        // Closing must hide every part, or the next item's list would include leftovers from this
        // one.
        EXPECT_TRUE(ShownParts().empty());
    }
    // The alarm clock's switch shows the saved choice and saves a change.
    ASSERT_TRUE(OpenItem("alarmclock"));
    auto* clockToggle =
        Ui(std::string(kCard) + "genericPopupButtons/AlarmClockToggle").GetComponent<vt::Toggle>();
    EXPECT_FALSE(clockToggle->IsOn());
    // The press flips the saved false to true, which is the value expected in the state and in the
    // log.
    ASSERT_TRUE(Press(kCard + std::string("genericPopupButtons/AlarmClockToggle")));
    EXPECT_TRUE(St().alarmClock24HrToggle);
    EXPECT_TRUE(Logged("[Saving alarm clock 24 hr toggle: True]"));
}

// ---------------------------------------------------------------- trophies

TEST_F(StoreTest, ATrophyUnlocksAtExactlyItsHours) {
    // The limit is inclusive and precise to a single tick: 1,500 hours less one tick stays locked,
    // so the total must not be rounded up before it is compared.
    struct Case {
        const char* name;
        std::int64_t lastBlockShortBy;  // ticks missing from 1,500 hours
        bool unlocked;
    } cases[] = {{"one tick short", 1, false}, {"exactly 1500 h", 0, true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // 100 blocks of 15 hours, each on a day of its own.
        std::string blocks;
        for (int i = 0; i < 100; ++i) {
            // Each block runs from 06:00 to 21:00, so none crosses midnight. The sum is 100 x 15 =
            // 1,500 hours, and only the last block, i = 99, is shortened.
            std::int64_t start = vt::DateTime::ParseIso("2025-01-01T06:00:00")->AddDays(i).Ticks();
            std::int64_t end = start + 15 * kTicksPerHour - (i == 99 ? c.lastBlockShortBy : 0);
            blocks += (i ? "," : "") + std::string(R"({"sessionStarted": )") + std::to_string(start) +
                      R"(, "sessionEnded": )" + std::to_string(end) + "}";
        }
        LaunchWith(R"("coins": 500, "stats": {"sessionBlocks": [)" + blocks + "]}");
        OpenStore();
        EXPECT_TRUE(Locked("1.5khrs"));  // until the tab is shown
        ASSERT_TRUE(Press("Store UI/Tabs/TrophyCtgButton"));
        EXPECT_EQ(Locked("1.5khrs"), !c.unlocked);
        EXPECT_EQ(Button("1.5khrs").GetComponent<vt::Button>()->interactable, c.unlocked);
        // A tap on a locked trophy has to fail, not merely look locked.
        EXPECT_EQ(TapItem("1.5khrs"), c.unlocked);
        // The lower trophy is passed in both cases, which shows that each one is measured against
        // its own hours.
        EXPECT_FALSE(Locked("1khrs"));
        // One tick short must not be logged as 1500 either.
        EXPECT_EQ(Logged("Lifetime study hours: 1500"), c.unlocked);
        // The trophies tab lists everything, with the filter replaced by its note.
        EXPECT_EQ(ShownItems("trophies"), (std::vector<std::string>{"1khrs", "1.5khrs"}));
        EXPECT_FALSE(Visible("Store UI/FilterOwnedItems"));
        EXPECT_TRUE(Visible("Store UI/UnfilteredTabSelected"));
    }
}

TEST_F(StoreTest, OpeningTheStoreOnTheTrophiesTabUnlocksNewlyEarnedTrophies) {
    LaunchWith(R"("coins": 500)");
    OpenStore();
    // Leaves the trophies tab as the last one chosen, so that the next opening returns to it.
    Shop().TrophyCtgButton();
    Shop().MenuButton();
    EXPECT_FALSE(Visible("Store UI"));
    // One block of 1,000 hours, put straight into the state while the store is closed. The lock
    // does not follow by itself; it is worked out again when the tab is next shown.
    St().stats.sessionBlocks.push_back({10, 0, 1000 * kTicksPerHour});
    EXPECT_TRUE(Locked("1khrs"));
    OpenStore();
    EXPECT_FALSE(Locked("1khrs"));
    EXPECT_TRUE(Locked("1.5khrs"));
}

// Needs no launch, as the hours come from the name alone. A "k" multiplies by a thousand, so
// "1.5khrs" gives 1.5 x 1000 = 1500, and a name without a number before "hrs" gives no value
// instead of zero.
TEST(StoreAwardThreshold, NamesReadAsHours) {
    struct Case {
        const char* name;
        std::optional<double> hours;
    } cases[] = {{"50hrs", 50},        {"1khrs", 1000}, {"1.5khrs", 1500},
                 {"2khrs", 2000},      {"5khrs", 5000}, {"perfectattendance", std::nullopt},
                 {"hrs", std::nullopt}};
    for (auto& c : cases) EXPECT_EQ(store::AwardThresholdHours(c.name), c.hours) << c.name;
}

// ---------------------------------------------------------------- tabs, filter and grid

TEST_F(StoreTest, TheNotOwnedFilterHidesOwnedItemsAndAnAllOwnedTabIsEmpty) {
    // The betafish record has the category "discontinued" yet is expected under pets: the tab an
    // item is listed in is not the same thing as its category.
    LaunchWith(OwnedMembers({{"pizza", "food"}, {"duckling", "pets"}, {"betafish", "discontinued"}}));
    OpenStore();
    struct Case {
        const char* tabButton;
        const char* filter;
        std::vector<std::string> shown;
    } cases[] = {
        {"FoodCtgButton", "notowned", {"cookies", "apple", "water", "banana"}},
        {"FoodCtgButton", "owned", {"pizza"}},
        {"PetsCtgButton", "owned", {"duckling", "betafish"}},
        {"PetsCtgButton", "notowned", {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.tabButton) + " " + c.filter);
        ASSERT_TRUE(Press(std::string("Store UI/Tabs/") + c.tabButton));
        ASSERT_TRUE(Press(std::string("Store UI/FilterOwnedItems/FilterScrollableList(") + c.filter + ")"));
        std::string tab = std::string(c.tabButton) == "FoodCtgButton" ? "food" : "pets";
        EXPECT_EQ(ShownItems(tab), c.shown);
        EXPECT_EQ(Visible("Store UI/FilterOwnedItems/OwnedTabSelected"), std::string(c.filter) == "owned");
        EXPECT_EQ(Visible("Store UI/FilterOwnedItems/NotOwnedTabSelected"),
                  std::string(c.filter) == "notowned");
        // Two items share a row and a half-filled row counts in full: four items give 2 rows, or
        // 464.8 high, one item gives 1 row, and an empty list gives a height of 0.
        float rows = std::ceil(static_cast<float>(c.shown.size()) / 2.f);
        // The scrolled container and the grid inside it must have the same size, so that the
        // scroll range matches the items laid out.
        for (const char* content : {"Store UI/StoreScroll/StoreScrollContainerOfElements", testing::kGrid})
            EXPECT_EQ(Ui(content).Size(), (vt::Vec2{483.82f, rows * 232.4f})) << content;
        // Nothing of the other tabs is left showing.
        EXPECT_TRUE(ShownItems("bunny").empty());
    }
    // Left over from the last case; the press below changes only the tab.
    EXPECT_EQ(Shop().filterBy, "notowned");
    // The filter stays as chosen when the tab changes.
    ASSERT_TRUE(Press("Store UI/Tabs/FoodCtgButton"));
    EXPECT_EQ(ShownItems("food"), (std::vector<std::string>{"cookies", "apple", "water", "banana"}));
}

TEST_F(StoreTest, FivePassingItemsLieInRowsOfTwoTwoAndOne) {
    LaunchWith("");
    OpenStore();
    // Scrolled away first: a new layout starts at the top.
    auto* scroll = Ui("Store UI/StoreScroll").GetComponent<vt::ScrollView>();
    ASSERT_TRUE(Press("Store UI/Tabs/FoodCtgButton"));
    scroll->ScrollBy(150);
    // Choosing the filter lays the grid out again even though the tab stays the same, and that has
    // to undo the scrolling above.
    Shop().FilterScrollableList("notowned");
    std::vector<std::string> expectedOrder{"pizza", "cookies", "apple", "water", "banana"};
    ASSERT_EQ(ShownItems("food"), expectedOrder);
    // The columns lie at x = -113.8 and 112.9, and each row is 232.4 below the one before: -119.2,
    // then -351.6, then -584.0. The fifth item starts a third row on the left.
    const vt::Vec3 positions[] = {{-113.8f, -119.2f, 0},
                                  {112.9f, -119.2f, 0},
                                  {-113.8f, -351.6f, 0},
                                  {112.9f, -351.6f, 0},
                                  {-113.8f, -584.0f, 0}};
    for (std::size_t i = 0; i < expectedOrder.size(); ++i) {
        vt::Vec3 p = Button(expectedOrder[i]).LocalPosition();
        EXPECT_FLOAT_EQ(p.x, positions[i].x) << expectedOrder[i];
        // Compared with a small tolerance, since the row offset is computed in floats and may
        // differ from the written decimal in its last digits.
        EXPECT_NEAR(p.y, positions[i].y, 1e-3) << expectedOrder[i];
    }
    EXPECT_FLOAT_EQ(Ui(testing::kGrid).Size().y, 3 * 232.4f);
    EXPECT_FLOAT_EQ(Ui(testing::kGrid).Size().x, 483.82f);
    EXPECT_EQ(scroll->Offset(), 0);
    // Offset 0 and a normalized position of 1 both mean the top of the list.
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), 1);
}

TEST_F(StoreTest, TheFirstOpeningShowsTheBunnyTabAndLaterOnesTheLastTab) {
    LaunchWith(R"("coins": 1234567, "carrots": 89)");
    EXPECT_FALSE(Visible("Store UI"));
    ASSERT_TRUE(Press("Menu UI/Hamburger"));
    ASSERT_TRUE(Press("Menu UI/Hamburger/Content/shopButton"));
    EXPECT_TRUE(Visible("Store UI"));
    EXPECT_FALSE(Visible("Store UI/Transaction UI"));
    EXPECT_EQ(Shop().recentCategorySelected, "bunny");
    EXPECT_TRUE(Visible("Store UI/Tabs/bunnyCtgButton/Selected"));
    // The balance is shown without separators, unlike the prices in the popup, which read "5,000
    // coins".
    EXPECT_EQ(Ui("Store UI/ShopCurrencyText").GetComponent<vt::Text>()->text, "1234567");
    EXPECT_EQ(Ui("Store UI/BillCurrencyText").GetComponent<vt::Text>()->text, "89");
    EXPECT_EQ(ShownItems("bunny"),
              (std::vector<std::string>{"goldBun", "redBun", "blueBun"}));  // not the owned skin

    ASSERT_TRUE(Press("Store UI/Tabs/WallpaperCtgButton"));
    EXPECT_TRUE(Visible("Store UI/Tabs/WallpaperCtgButton/Selected"));
    EXPECT_FALSE(Visible("Store UI/Tabs/bunnyCtgButton/Selected"));
    // Leaves the popup open while the store is closed, so that the last check can show it does not
    // come back with the next opening.
    ASSERT_TRUE(OpenItem("beach"));
    ASSERT_TRUE(Press("Store UI/MenuButton"));
    EXPECT_FALSE(Visible("Store UI"));
    OpenStore();
    EXPECT_EQ(Shop().recentCategorySelected, "wallpapers");
    EXPECT_EQ(ShownItems("wallpapers"), (std::vector<std::string>{"beach", "river"}));
    EXPECT_FALSE(Visible("Store UI/Transaction UI"));
}

TEST_F(StoreTest, TheFriendsTabShowsItsPageAndNoItems) {
    LaunchWith("");
    OpenStore();
    ASSERT_TRUE(Press("Store UI/Tabs/MultiplayerButton"));
    EXPECT_TRUE(Visible("Store UI/MultiplayerUI"));
    EXPECT_FALSE(Visible("Store UI/FilterOwnedItems"));
    EXPECT_TRUE(ShownItems("bunny").empty());
    // With no items laid out the grid shrinks to nothing, so no empty space is left to scroll
    // through.
    EXPECT_EQ(Ui(testing::kGrid).Size().y, 0);
    ASSERT_TRUE(Press("Store UI/Tabs/PetsCtgButton"));
    EXPECT_FALSE(Visible("Store UI/MultiplayerUI"));
    EXPECT_EQ(ShownItems("pets"), (std::vector<std::string>{"duckling"}));
}

// ---------------------------------------------------------------- what the tabs list

TEST_F(StoreTest, Mochlet2023IsSoldUntilItsLastDayAndListedWhileOwned) {
    // The last day counts in full: the item is still listed at 23:59:59 on 1 January 2024 and gone
    // one second later. Owning it keeps it listed after that, and the June case shows that there
    // is no first day to wait for.
    struct Case {
        const char* clock;
        bool owned;
        bool listed;
    } cases[] = {
        {"2024-01-01T23:59:59", false, true},
        {"2024-01-02T00:00:00", false, false},
        {"2024-01-02T00:00:00", true, true},
        {"2023-06-01T12:00:00", false, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.clock) + (c.owned ? " owned" : ""));
        LaunchWith(c.owned ? OwnedMembers({{"mochlet2023", "discontinued"}}) : "", c.clock);
        auto listed = Listed("limitededition");
        EXPECT_EQ(std::count(listed.begin(), listed.end(), "mochlet2023"), c.listed ? 1 : 0);
        // The sparkler is listed in every case, so a missing mochlet2023 is due to its own date
        // and not to an empty tab.
        EXPECT_EQ(std::count(listed.begin(), listed.end(), "sparkler"), 1);
    }
}

TEST_F(StoreTest, AnUnreadableLastDayCountsAsPast) {
    // 31 February does not exist, so the date cannot be read. The clock is set to June 2023,
    // before any day in that month of 2024, which means the item is missing because of the failed
    // reading and not because time ran out.
    Catalogue broken = Catalogue::Load(R"({"items": [
      {"name": "mochlet2023", "displayName": "Mochlet 2023", "category": "discontinued", "tab": "limitededition", "carrots": 30,
       "carrotOnly": true, "availability": "dated", "lastDay": "2024-02-31", "picture": "emoji:1F430"}]})");
    // Set before the launch, so that the store builds its lists from this catalogue.
    storeCatalogue = &broken;
    LaunchWith("", "2023-06-01T12:00:00");
    EXPECT_TRUE(Listed("limitededition").empty());
    EXPECT_TRUE(Logged("mochlet2023 datetime check catched: "));
}

TEST_F(StoreTest, AlwaysOwnedItemsAreAddedOnceAndSaved) {
    // One of the two always owned items is in the save already and the other is not, so one launch
    // covers both keeping a record and adding one.
    LaunchWith(R"("ownedItems": [{"name": "januarySkin", "category": "buncolor", "visible": true}])");
    EXPECT_EQ(OwnedCount("januarySkin"), 1);
    EXPECT_EQ(OwnedCount("buddyPinkNormal"), 1);
    EXPECT_TRUE(St().ownedItems[0].visible);  // an existing record is left as it is
    State stored = Stored();
    // Asserted because the next lines index the second record. The added item goes after the
    // existing one.
    ASSERT_EQ(stored.ownedItems.size(), 2u);
    EXPECT_EQ(stored.ownedItems[1].name, "buddyPinkNormal");
    EXPECT_EQ(stored.ownedItems[1].category, "discontinued");
    EXPECT_FALSE(stored.ownedItems[1].visible);
    EXPECT_TRUE(Logged("[Saving owneditems]"));

    // Starts again from what was just stored. Both items are now present, so the launch must
    // neither add nor save anything.
    Relaunch();
    EXPECT_EQ(OwnedCount("januarySkin"), 1);
    EXPECT_EQ(OwnedCount("buddyPinkNormal"), 1);
    EXPECT_FALSE(Logged("Saving owneditems"));  // nothing was missing
    auto listed = Listed("limitededition");
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "buddyPinkNormal"), 1);
}

TEST_F(StoreTest, ForceStoreRefreshRebuildsTheListsOnTheNextOpening) {
    LaunchWith("");
    OpenStore();
    ASSERT_TRUE(Press("Store UI/Tabs/FoodCtgButton"));
    Shop().MenuButton();
    // Another part grants an owned-only item.
    St().ownedItems.push_back({.name = "phmug", .category = "discontinued"});

    OpenStore();  // without the flag the lists stay as they were
    EXPECT_EQ(Shop().recentCategorySelected, "food");
    auto before = Listed("food");
    EXPECT_EQ(std::count(before.begin(), before.end(), "phmug"), 0);
    EXPECT_FALSE(Logged("Force store refresh"));
    Shop().MenuButton();

    // The flag works once: the next opening rebuilds the lists, goes back to the bunny tab instead
    // of the last one, and clears the flag.
    Session().forceStoreRefresh = true;
    OpenStore();
    auto after = Listed("food");
    EXPECT_EQ(std::count(after.begin(), after.end(), "phmug"), 1);
    EXPECT_TRUE(Logged("Force store refresh"));
    EXPECT_EQ(Shop().recentCategorySelected, "bunny");
    EXPECT_TRUE(Visible("Store UI/Tabs/bunnyCtgButton/Selected"));
    EXPECT_FALSE(Session().forceStoreRefresh);
    EXPECT_FALSE(Visible(testing::kGrid + std::string("phmugButton")));  // shown with its tab, not before
}

// ---------------------------------------------------------------- currencies

TEST_F(StoreTest, HappyMeterCoinsArePaidOnlyWhileTheMeterIsShownAndFull) {
    // Both conditions must hold. At 500 points with the meter shown, 10 + 3 gives 13 coins; 499.9
    // points or a hidden meter leaves the 10 as they were.
    struct Case {
        bool shown;
        float points;
        int coinsAfter;
    } cases[] = {{true, 500, 13}, {true, 499.9f, 10}, {false, 500, 10}};
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.shown) + " " + std::to_string(c.points));
        LaunchWith(R"("coins": 10)");
        // Set after the launch and directly in the state, so the payment is tested without the
        // settings panel taking part.
        St().happyMeterToggle = c.shown;
        St().hmPoints = c.points;
        ShopManagerScript::AddHMCoins(3);
        EXPECT_EQ(St().coins, c.coinsAfter);
        EXPECT_EQ(Logged("[Saving added coins: 3]"), c.coinsAfter == 13);
    }
}

TEST_F(StoreTest, CurrencyChangesAreSavedWithoutBoundsAndShownEverywhere) {
    LaunchWith(R"("coins": 5, "carrots": 2)");
    // There is no floor at zero: 5 - 7 leaves -2 coins, and that is stored and shown as it is. The
    // carrots go from 2 to 42.
    ShopManagerScript::AddCoins(-7);
    ShopManagerScript::AddCarrots(40);
    EXPECT_EQ(ShopManagerScript::GetCoins(), -2);
    EXPECT_EQ(ShopManagerScript::GetCarrots(), 42);
    EXPECT_TRUE(Logged("[Saving added coins: -7]"));
    EXPECT_TRUE(Logged("[Saving added carrots: 40]"));
    EXPECT_EQ(Stored().coins, -2);
    // One call refreshes the texts in the menu as well as in the store, although the store has not
    // been opened here.
    ShopManagerScript::UpdateAllCurrencyText();
    for (const char* path : {"Menu UI/MenuCoinText", "Store UI/ShopCurrencyText"})
        EXPECT_EQ(Ui(path).GetComponent<vt::Text>()->text, "-2") << path;
    for (const char* path : {"Store UI/BillCurrencyText", "Menu UI/HappyMeterUI/CarrotCurrencyText"})
        EXPECT_EQ(Ui(path).GetComponent<vt::Text>()->text, "42") << path;
}

}  // namespace
}  // namespace vantorel
