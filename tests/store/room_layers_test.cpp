// The layer screen: its rows, the stored order, dragging a row and the room's layers, also after a restart.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/ScrollView.h"
#include "room_fixture.h"
#include "store/RoomLayers.h"

namespace vantorel {
namespace {

using RoomLayersTest = testing::RoomFixture;
using testing::Owned;

// Rows hang here under the name of their item, so adding a slash and an item name gives the path
// of its row.
constexpr const char* kContent = "SortItemsUI/Panel/scrollable/content";

// Lists children in order, first row first, and passes over destroyed ones, since rebuilding the
// list can leave old rows behind for a moment.
std::vector<std::string> Names(const vt::Node& n) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < n.ChildCount(); ++i)
        if (!n.Child(i)->IsDestroyed()) names.push_back(n.Child(i)->Name());
    return names;
}

// Builds the expected text with the same serializer as the app, so the stored order can be
// compared as a plain string. The first name is the topmost item.
std::string StoredText(const std::vector<std::string>& order) {
    return ToJson(SortItemsData{order});
}

class RoomLayersFixture : public RoomLayersTest {
  protected:
    // Goes through the settings panel, where the button is. A failed ASSERT leaves only this
    // helper; the calling test carries on after it.
    void OpenLayers() {
        Shop().SettingsButton();
        ASSERT_TRUE(Press("Settings UI/Panel/SortItemOrderToggle"));
        ASSERT_TRUE(Visible("SortItemsUI"));
    }
    // The layer screen has a toggle of the same name as the one on the settings panel; the path
    // tells them apart.
    void CloseLayers() { ASSERT_TRUE(Press("SortItemsUI/Panel/SortItemOrderToggle")); }
    std::vector<std::string> Rows() { return Names(Ui(kContent)); }
    std::string StoredOrder() { return app->Prefs().GetString(SortItemsLayer::SORTITEMDATAKEY); }
    // Where each of these items stands among the room's front items.
    std::vector<int> Layers(const std::vector<std::string>& names) {
        // A higher sibling index is drawn later and so lies on top, which means a list that runs
        // from the top down must give falling numbers here.
        std::vector<int> at;
        for (auto& n : names) at.push_back(Front(n).SiblingIndex());
        return at;
    }
    // Drags a row by its handle to a screen height and lets go.
    void DragRow(const std::string& row, float toY) {
        vt::Node& handle = Ui(std::string(kContent) + "/" + row + "/Handle");
        // Copied before the touch, because the row moves with the finger and its position would no
        // longer be the start.
        vt::Vec2 from = At(handle);
        Down(0, from);
        // Four equal steps, the last exactly on toY: from 500 to 900 the finger passes 600, 700,
        // 800 and 900. Rows can thus be passed on the way, as with a real finger.
        for (int i = 1; i <= 4; ++i) Move(0, {from.x, from.y + (toY - from.y) * static_cast<float>(i) / 4});
        Up(0, {from.x, toY});
    }
};

TEST_F(RoomLayersFixture, TheFirstOpeningListsTheOwnedItemsTopmostFirstAndStoresThem) {
    LaunchWith(Owned({{"pizza", "food"},
                      {"laptop", "misc", 0, 0, 1, 1, 0, false},
                      {"cactus", "misc"},
                      {"window", "misc"},
                      {"beach", "wallpaper"}}));
    // Without a stored order the screen has to make the list from the room, the path tested first.
    ASSERT_FALSE(app->Prefs().HasKey(SortItemsLayer::SORTITEMDATAKEY));
    // Expected from the room itself: its owned front items, from the last child to the first.
    std::vector<std::string> expected;
    vt::Node& items = Ui("DraggableItems");
    // The test sits before the decrement, so the unsigned index runs from the last child down to 0
    // and an empty container gives no pass.
    for (std::size_t i = items.ChildCount(); i-- > 0;)
        if (ScriptRoom::IsItemOwned(items.Child(i)->Name())) expected.push_back(items.Child(i)->Name());
    // Guards the expected list itself. The laptop belongs in it although it is out of the room:
    // owning counts, not showing.
    for (const char* mine : {"pizza", "laptop", "cactus"})
        EXPECT_NE(std::find(expected.begin(), expected.end(), mine), expected.end()) << mine;
    EXPECT_EQ(std::find(expected.begin(), expected.end(), "window"), expected.end());  // behind the bunny

    OpenLayers();
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(StoredOrder(), StoredText(expected));
    EXPECT_TRUE(Logged("First time saving sort item layer data (first is highest): " + StoredText(expected)));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        vt::Node& row = Ui(std::string(kContent) + "/" + expected[i]);
        // The first row is 25 below the top and each next one 70 further down, so the third stands
        // at -165.
        EXPECT_EQ(row.LocalPosition(), (vt::Vec3{0, -25.f - 70.f * static_cast<float>(i), 0})) << expected[i];
        EXPECT_EQ(row.Require("name").GetComponent<vt::Text>()->text, expected[i]);
    }

    // Later openings read the stored order, and rebuild the rows rather than adding to them.
    CloseLayers();
    // Written while the screen is closed, with fewer names than before: rows left over from the
    // first opening would show up in the comparison.
    app->Prefs().SetString(SortItemsLayer::SORTITEMDATAKEY, StoredText({"cactus", "pizza"}));
    OpenLayers();
    Frames(1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"cactus", "pizza"}));
}

// Height is 70 per row plus 25, but at least 1076.395. Fifteen rows need 1075 and get the minimum;
// sixteen need 1145 and are the first to grow the content.
TEST_F(RoomLayersFixture, TheContentIsAtLeastAScreenTall) {
    struct Case {
        int rows;
        float height;
    } cases[] = {{0, 1076.395f}, {5, 1076.395f}, {15, 1076.395f}, {16, 1145}, {20, 1425}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.rows);
        // These names have no objects in the room; the rows come from the stored order alone.
        std::vector<std::string> order;
        for (int i = 0; i < c.rows; ++i) order.push_back("item" + std::to_string(i));
        LaunchWith("", [&](vt::PreferenceStore& p) {
            p.SetString(SortItemsLayer::SORTITEMDATAKEY, StoredText(order));
        });
        OpenLayers();
        EXPECT_EQ(Rows().size(), static_cast<std::size_t>(c.rows));
        vt::Node& content = Ui(kContent);
        EXPECT_FLOAT_EQ(content.Size().y, c.height);
        EXPECT_FLOAT_EQ(content.Size().x, 750);
        // 1 is the top of the list, so the screen opens on the topmost items.
        EXPECT_FLOAT_EQ(
            Ui("SortItemsUI/Panel/scrollable").GetComponent<vt::ScrollView>()->VerticalNormalizedPosition(),
            1);
        EXPECT_EQ(Visible("SortItemsUI/Panel/Empty"), c.rows == 0);
    }
}

// Releasing a row does it all, with no further button: the order is stored, the rows settle into
// their places and the room is layered anew.
TEST_F(RoomLayersFixture, LettingGoOfARowStoresTheOrderAndLayersTheRoom) {
    const std::vector<std::string> start{"cactus", "laptop", "pizza"};  // C, B, A
    LaunchWith(
        Owned({{"pizza", "food"}, {"laptop", "misc"}, {"cactus", "misc"}}),
        [&](vt::PreferenceStore& p) { p.SetString(SortItemsLayer::SORTITEMDATAKEY, StoredText(start)); });
    OpenLayers();
    ASSERT_EQ(Rows(), start);
    MarkLog();
    // Screen heights grow upwards, so 30 above the middle of the first row puts pizza before it.
    DragRow("pizza", At(Ui(std::string(kContent) + "/cactus")).y + 30);  // A above C

    const std::vector<std::string> expected{"pizza", "cactus", "laptop"};
    EXPECT_EQ(StoredOrder(), StoredText(expected));
    EXPECT_TRUE(Logged("Updating sort item layer data (first is highest): " + StoredText(expected)));
    EXPECT_TRUE(Logged("Sort item data (first is toppest): " + StoredText(expected)));
    // The dropped row does not stay where the finger left it: pizza ends at -25, cactus at -95 and
    // laptop at -165.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(Ui(std::string(kContent) + "/" + expected[i]).LocalPosition(),
                  (vt::Vec3{0, -25.f - 70.f * static_cast<float>(i), 0}))
            << expected[i];
    std::vector<int> layers = Layers(expected);
    // Neighbours are compared instead of fixed indexes, as the room holds other items that may
    // take layers of their own.
    EXPECT_GT(layers[0], layers[1]);
    EXPECT_GT(layers[1], layers[2]);

    // Dragging a row down moves it below the ones it passed.
    DragRow("pizza", At(Ui(std::string(kContent) + "/laptop")).y - 30);
    // Pizza goes from first to last while cactus and laptop keep their order between them: it
    // passes the rows and does not trade places with one.
    EXPECT_EQ(StoredOrder(), StoredText({"cactus", "laptop", "pizza"}));
    layers = Layers({"cactus", "laptop", "pizza"});
    EXPECT_GT(layers[0], layers[1]);
    EXPECT_GT(layers[1], layers[2]);
    EXPECT_FALSE(Logged("catched"));
}

// Twenty rows are taller than the view, so item19 can reach the top only if the list scrolls under
// a finger that holds still.
TEST_F(RoomLayersFixture, HoldingARowAtTheEdgeScrollsTheListToFarRows) {
    std::vector<std::string> order;
    for (int i = 0; i < 20; ++i) order.push_back("item" + std::to_string(i));
    LaunchWith(
        "", [&](vt::PreferenceStore& p) { p.SetString(SortItemsLayer::SORTITEMDATAKEY, StoredText(order)); });
    OpenLayers();
    auto* view = Ui("SortItemsUI/Panel/scrollable").GetComponent<vt::ScrollView>();
    // Has to come before the positions are read, since scrolling moves the rows on the screen.
    view->SetVerticalNormalizedPosition(0);  // the last rows in sight
    vt::Node& handle = Ui(std::string(kContent) + "/item19/Handle");
    vt::Vec2 from = At(handle);
    float top = At(Ui(std::string(kContent) + "/item5")).y + 200;
    Down(0, from);
    Move(0, {from.x, (from.y + top) / 2});
    Move(0, {from.x, top});
    // The moves alone must not bring the list to its top; otherwise the wait below would prove
    // nothing.
    EXPECT_LT(view->VerticalNormalizedPosition(), 1);
    // Two seconds with no new touch event, so the scrolling has to go on from frame to frame by
    // itself.
    Frames(120);  // held still at the top edge
    EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 1);
    Up(0, {from.x, top});
    std::vector<std::string> expected{"item19"};
    // Leaves out the last name, already placed in front: the result is item19, then item0 to
    // item18.
    expected.insert(expected.end(), order.begin(), order.end() - 1);
    EXPECT_EQ(StoredOrder(), StoredText(expected));
}

// The new start never opens the layer screen, so the layers can come only from the stored order
// being applied at launch.
TEST_F(RoomLayersFixture, TheOrderSurvivesARestart) {
    LaunchWith(Owned({{"pizza", "food"}, {"laptop", "misc"}, {"cactus", "misc"}}));
    // A fresh room draws these in catalogue order; the user turns it around.
    std::vector<int> fresh = Layers({"pizza", "laptop", "cactus"});
    OpenLayers();
    std::vector<std::string> rows = Rows();
    // Aims at whichever row is first, as the starting order comes from the room and is not fixed
    // here.
    DragRow("pizza", At(Ui(std::string(kContent) + "/" + rows.front())).y + 30);
    std::vector<int> arranged = Layers({"pizza", "laptop", "cactus"});
    // If the drag had changed nothing, a start that ignores the stored order would pass as well.
    ASSERT_NE(arranged, fresh);

    Relaunch();
    EXPECT_EQ(Layers({"pizza", "laptop", "cactus"}), arranged);
    EXPECT_TRUE(Logged("Sort item data (first is toppest): "));
}

// Three ways to be unreadable: no JSON, a list where an object is expected, and text where the
// member should be a list. Each must give the same layers as a room with no stored order.
TEST_F(RoomLayersFixture, ABadStoredOrderNeitherBreaksNorReordersTheRoom) {
    LaunchWith(Owned({{"pizza", "food"}, {"laptop", "misc"}}));
    std::vector<int> fresh = Layers({"pizza", "laptop"});
    for (const char* stored :
         {"not json at all", R"(["pizza", "laptop"])", R"({"sortOrderList": "pizza"})"}) {
        SCOPED_TRACE(stored);
        LaunchWith(Owned({{"pizza", "food"}, {"laptop", "misc"}}),
                   [&](vt::PreferenceStore& p) { p.SetString(SortItemsLayer::SORTITEMDATAKEY, stored); });
        EXPECT_EQ(Layers({"pizza", "laptop"}), fresh);
        OpenLayers();
        // The key exists, so opening does not count as the first time and must not write a fresh
        // list over it.
        EXPECT_EQ(StoredOrder(), stored);  // kept until the user makes a new order
        EXPECT_FALSE(Logged("catched"));
    }
}

TEST_F(RoomLayersFixture, AListedItemWithoutAnObjectLeavesTheOthersInOrder) {
    // The name without an object stands between the other two, so one of them is handled after the
    // failure whichever end the work starts from.
    const std::vector<std::string> order{"laptop", "gone", "pizza"};
    LaunchWith(Owned({{"pizza", "food"}, {"laptop", "misc"}}), [&](vt::PreferenceStore& p) {
        p.SetString(SortItemsLayer::SORTITEMDATAKEY, StoredText(order));
    });
    EXPECT_TRUE(Logged("Sort order catched: object not found: gone"));
    std::vector<int> layers = Layers({"laptop", "pizza"});
    EXPECT_GT(layers[0], layers[1]);
    // The listed items come first, bottommost first; the rest stay above them.
    EXPECT_EQ(layers[1], 0);
    // The failed name takes up no layer: pizza is at 0 and laptop directly above it at 1.
    EXPECT_EQ(layers[0], 1);
}

}  // namespace
}  // namespace vantorel
