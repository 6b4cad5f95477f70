// Dragging, pinching and turning room items, the drag preview, and saving after the fingers lift.
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "room_fixture.h"

namespace vantorel {
namespace {

using RoomDragTest = testing::RoomFixture;
using testing::Owned;

// Screen points clear of the bunny's tap area and of the menu.
constexpr vt::Vec2 kLeft{125, 917};
// As far right of the middle as kLeft is left of it: the two become (250, 250) and (-250, 250) in
// the room, far enough apart for a finger on each item.
constexpr vt::Vec2 kRight{625, 917};

// Puts pizza under kLeft and apple under kRight by subtracting the screen's middle, (375, 667).
// The scale applies to pizza alone; apple keeps 1 by 1.
std::string Members(float scaleX = 1, float scaleY = 1) {
    return Owned({{"pizza", "food", kLeft.x - 375, kLeft.y - 667, scaleX, scaleY},
                  {"apple", "food", kRight.x - 375, kRight.y - 667}});
}

// Skips children already marked as destroyed, so a check made right after a teardown does not
// count nodes that are on their way out.
std::vector<std::string> Children(const vt::Node& n) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < n.ChildCount(); ++i)
        if (!n.Child(i)->IsDestroyed()) names.push_back(n.Child(i)->Name());
    return names;
}

// The whole life of the preview: it appears on touch with copies of the room, follows each move,
// and loses its copies on release. Node references taken here stay good only while the finger is
// down, as the copies go with it.
TEST_F(RoomDragTest, OneFingerDragsTheItemUnderAMagnifiedPreview) {
    LaunchWith(Members());
    MarkLog();
    vt::Node& pizza = Front("pizza");
    vt::Node& preview = Ui("DragPreview");
    EXPECT_FALSE(preview.ActiveSelf());

    // Lands off the item's middle on purpose. The moves below still expect the item's middle
    // exactly at the finger, so the offset of the grip is not kept.
    Down(0, kLeft + vt::Vec2{20, -10});
    EXPECT_TRUE(Session().dragging);
    EXPECT_TRUE(preview.ActiveSelf());
    // The comparison includes the order, since a later sibling is drawn over an earlier one: the
    // border lies over the shade, and both over the copied room.
    EXPECT_EQ(Children(preview), (std::vector<std::string>{"container", "whiteShade", "border"}));
    vt::Node& container = preview.Require("container");
    EXPECT_EQ(Children(container),
              (std::vector<std::string>{"wallpaperClone", "behindBunClone", "bunnyClone", "dragItemsClone"}));
    // The copies are pictures: only shown objects, nothing that drags.
    vt::Node& copies = container.Require("dragItemsClone");
    // Two items are in the room, so two copies: items that are present in the scene but hidden are
    // left out.
    EXPECT_EQ(Children(copies).size(), 2u);
    for (const char* name : {"pizza", "apple"}) EXPECT_FALSE(Drag(copies.Require(name)).Enabled()) << name;

    for (vt::Vec2 to : {vt::Vec2{300, 700}, vt::Vec2{200, 760}}) {
        Move(0, to);
        EXPECT_EQ(At(pizza), to);
        vt::Vec3 p = pizza.LocalPosition();
        // The preview stands 300 above the item and its content shifts the opposite way from the
        // item. For a finger at (300, 700) the item is at (-75, 33), the preview at (-75, 333) and
        // the container at (75, -33).
        EXPECT_EQ(preview.LocalPosition(), (vt::Vec3{p.x, p.y + 300, 0}));
        EXPECT_EQ(container.LocalPosition(), (vt::Vec3{-p.x, -p.y, 0}));
        EXPECT_EQ(copies.Require("pizza").LocalPosition(), p);
    }

    Up(0, {200, 760});
    EXPECT_FALSE(Session().dragging);
    EXPECT_FALSE(preview.ActiveSelf());
    // The container itself stays for the next drag; just its copies are cleared.
    EXPECT_TRUE(Children(container).empty());
    EXPECT_FALSE(Logged("catched"));
}

TEST_F(RoomDragTest, InAFriendsRoomThePreviewShowsTheFriendsWallpaper) {
    struct Case {
        const char* friendWallpapers;  // the friend's snapshot of owned wallpapers
        std::vector<std::string> shown;
    } cases[] = {
        {R"([{"name": "river", "category": "wallpaper", "visible": false},
             {"name": "beach", "category": "wallpaper", "visible": true}])",
         {"beach"}},
        {R"([{"name": "beach", "category": "wallpaper", "visible": false}])", {"bgBedroom"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.friendWallpapers);
        // Joined, the room shows only the user's own cosmetics: one of them is held.
        LaunchWith(Owned({{"flannelshirt", "cosmetics", kLeft.x - 375, kLeft.y - 667}}) +
                   R"(, "friendList": [{"email": "a@example.com", "joined": false},
                   {"email": "b@example.com", "joined": true, "multiplayerData": {"ownedItems": )" +
                   c.friendWallpapers + "}}]");
        Down(0, kLeft);
        vt::Node& container = Ui("DragPreview/container");
        EXPECT_EQ(Children(container),
                  (std::vector<std::string>{"wallpaperClone", "joinedUserWallpaperClone", "behindBunClone",
                                            "bunnyClone", "dragItemsClone"}));
        // Holds the friend's visible wallpaper alone. In the second case beach is out of the
        // friend's room, so the default stands in, as it does in the user's own room.
        EXPECT_EQ(Children(container.Require("joinedUserWallpaperClone")), c.shown);
        Up(0, kLeft);
        EXPECT_TRUE(Children(container).empty());
    }
}

// The release frame lasts 0.1 s, short of the 0.3 s pause, so the save is still pending when the
// app goes down and has to be written on the way out.
TEST_F(RoomDragTest, AnItemLetGoJustBeforeQuittingKeepsItsNewPlace) {
    LaunchWith(Members());
    Down(0, kLeft);
    Move(0, {300, 700});
    Up(0, {300, 700}, 0.1f);  // well inside the pause before the save
    Relaunch();
    auto saved = Record(Stored(), "pizza");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->x, 300 - 375);
    EXPECT_EQ(saved->y, 700 - 667);
}

TEST_F(RoomDragTest, ThePlaceIsSavedThreeTenthsOfASecondAfterRelease) {
    for (float dt : {1.f / 60.f, 0.02f, 0.05f, 0.125f, 0.1f}) {
        SCOPED_TRACE(dt);
        LaunchWith(Members());
        Down(0, kLeft);
        Move(0, {300, 700});
        // Taken after the move and before the release, so the first change in this text marks the
        // moment of the save.
        std::string before = app->Prefs().GetString("STATE");
        MarkLog();
        Up(0, {300, 700}, dt);
        // Up has already run one frame of this length.
        double elapsed = dt;
        while (app->Prefs().GetString("STATE") == before && elapsed < 1) {
            EXPECT_EQ(Record(Stored(), "pizza")->x, kLeft.x - 375);
            Frames(1, dt);
            elapsed += dt;
        }
        // The save may come up to one frame late but never early. The small tolerance absorbs the
        // rounding from adding up steps such as 0.1f.
        EXPECT_GE(elapsed, 0.3 - 1e-6);
        EXPECT_LE(elapsed, 0.3 + dt + 1e-6);
        auto saved = Record(Stored(), "pizza");
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->x, 300 - 375);
        EXPECT_EQ(saved->y, 700 - 667);
        EXPECT_EQ(LoggedCount("Saving dragged item: pizza, Pos: -75, 33 Scale/Rotation: 1, 1, 0"), 1);
        // At the shortest step thirty frames are half a second, longer than the pause, so a second
        // save would have shown up by now.
        Frames(30, dt);
        EXPECT_EQ(LoggedCount("Saving dragged item"), 1);  // once per release
    }
}

// The limits of 0.35 and 2 apply to x, and y follows by the starting proportion. From 1.5 a ratio
// of 2 would give 3 and stops at 2; from 0.5 by 0.7 a ratio of 3 gives 1.5 by 2.1, so y may pass
// 2.
TEST_F(RoomDragTest, APinchScalesWithinItsLimitsKeepingProportionsAndTurns) {
    struct Case {
        float scaleX, scaleY;
        float fingerRatio;  // final finger distance over the starting one
        float expectX;
    } cases[] = {
        {1.5f, 1.5f, 2, 2},     // stops at 2
        {0.9f, 0.8f, 2, 1.8f},  // y follows in proportion
        {1, 1, 0.1f, 0.35f},    // stops at 0.35
        {0.5f, 0.7f, 3, 1.5f}, {0.4f, 0.4f, 0.25f, 0.35f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.scaleX << " x " << c.fingerRatio);
        LaunchWith(Members(c.scaleX, c.scaleY));
        vt::Node& pizza = Front("pizza");
        const vt::Vec2 centre = At(pizza);
        Down(0, centre);
        // The second finger starts to the right of the item and ends above it: a quarter turn left.
        Down(1, centre + vt::Vec2{100, 0});
        EXPECT_EQ(pizza.LocalScale().x, c.scaleX);  // the first pinch frame only measures
        // The fingers start 100 apart, so the new distance is 100 times the ratio, and going from
        // right of the item to above it adds 90 degrees.
        Move(1, centre + vt::Vec2{0, 100 * c.fingerRatio});
        EXPECT_NEAR(pizza.LocalScale().x, c.expectX, 1e-5);
        EXPECT_NEAR(pizza.LocalScale().y, c.expectX * c.scaleY / c.scaleX, 1e-5);
        EXPECT_NEAR(pizza.Rotation(), 90, 1e-3);
        EXPECT_EQ(At(pizza), centre);  // two fingers never move it
        Up(1, centre + vt::Vec2{0, 100 * c.fingerRatio});
        Up(0, centre);
        // A third of a second, just enough to get past the pause before the save.
        Frames(20);
        auto saved = Record(Stored(), "pizza");
        ASSERT_TRUE(saved);
        EXPECT_NEAR(saved->scaleX, c.expectX, 1e-5);
        EXPECT_NEAR(saved->rotation, 90, 1e-3);
    }
}

TEST_F(RoomDragTest, LiftingOneFingerOfAPinchTurnsItIntoADrag) {
    LaunchWith(Members());
    vt::Node& pizza = Front("pizza");
    Down(0, kLeft);
    Down(1, kLeft + vt::Vec2{80, 0});
    Move(1, kLeft + vt::Vec2{120, 0});
    // Read while both fingers are down, at 120 over 80 of the starting size; the drag that follows
    // must leave it alone.
    float scale = pizza.LocalScale().x;
    Up(1, kLeft + vt::Vec2{120, 0});
    EXPECT_TRUE(Session().dragging);  // the second finger's lifting does not end the drag
    Move(0, {300, 600});
    EXPECT_EQ(At(pizza), (vt::Vec2{300, 600}));
    EXPECT_EQ(pizza.LocalScale().x, scale);
    // The pinch flag outlasts the second finger and is cleared when the first one lifts, together
    // with the drag.
    EXPECT_TRUE(Drag(pizza).pinch.pinching);
    Up(0, {300, 600});
    EXPECT_FALSE(Drag(pizza).pinch.pinching);
}

TEST_F(RoomDragTest, TwoFingersOnTwoItemsMoveOnlyTheFirst) {
    LaunchWith(Members());
    vt::Node& pizza = Front("pizza");
    vt::Node& apple = Front("apple");
    Down(0, kLeft);
    Down(1, kRight);
    // Each item has its own flag, while the session's flag only says that something is held.
    EXPECT_TRUE(Drag(pizza).dragging);
    EXPECT_FALSE(Drag(apple).dragging);
    Move(1, kRight + vt::Vec2{-60, -80});
    EXPECT_EQ(At(apple), kRight);
    Up(1, kRight + vt::Vec2{-60, -80});  // the ignored finger lifts: the first item is still held
    EXPECT_TRUE(Session().dragging);
    Move(0, {250, 650});
    EXPECT_EQ(At(pizza), (vt::Vec2{250, 650}));
    EXPECT_EQ(At(apple), kRight);
    Up(0, {250, 650});
    EXPECT_FALSE(Session().dragging);

    // Once the first is let go the second can be held.
    Down(1, kRight);
    Move(1, {500, 600});
    EXPECT_EQ(At(apple), (vt::Vec2{500, 600}));
    Up(1, {500, 600});
}

// Nothing is owned here, so the copy has no record to write to. It moves like any item, but shows
// no magnified preview, and its release ends in one log line.
TEST_F(RoomDragTest, AStorePreviewCopyDragsButSavesNothing) {
    LaunchWith("");
    vt::Node& clone = PreviewClone("pizza");
    std::string before = app->Prefs().GetString("STATE");
    MarkLog();

    Down(0, At(clone));
    EXPECT_TRUE(Session().dragging);
    EXPECT_FALSE(Ui("DragPreview").ActiveSelf());
    Move(0, {250, 650});
    EXPECT_EQ(At(clone), (vt::Vec2{250, 650}));
    Up(0, {250, 650});
    // Half a second, so the delayed save has had its turn before the state is compared.
    Frames(30);
    EXPECT_EQ(app->Prefs().GetString("STATE"), before);
    EXPECT_EQ(
        LoggedCount("Probably failed during preview because player does not own this item tag, perfectly "
                    "normal: "),
        1);
    EXPECT_FALSE(Logged("Saving dragged item"));
}

TEST_F(RoomDragTest, ACopyThatGoesAwayWhileHeldLetsGo) {
    LaunchWith("");
    Down(0, At(PreviewClone("pizza")));
    ASSERT_TRUE(Session().dragging);
    // 31 seconds at 60 frames each, one second past the preview's end.
    Frames(31 * 60);  // the preview's 30 seconds end with the finger still down
    std::vector<vt::Node*> clones;
    Ui("DraggableItems").FindAllNamed("clone", clones);
    EXPECT_TRUE(clones.empty());
    // With its item gone no release can end the drag, so the copy has to clear the session's flag
    // as it goes.
    EXPECT_FALSE(Session().dragging);
    // The late lift must find nothing to act on and pass without harm.
    Up(0, {250, 650});
}

// Measured from straight up: left is 90, right is -90, and straight down is 180 rather than -180.
// Length plays no part, except that a vector of zero or nearly zero length counts as no turn.
TEST(SignedAngle, CountsCounterClockwiseFromTheFirstVector) {
    struct Case {
        vt::Vec2 to;
        float degrees;
    } cases[] = {
        {{0, 5}, 0},   {{-3, 0}, 90},   {{3, 0}, -90}, {{0, -2}, 180},
        {{-1, 1}, 45}, {{1, -1}, -135}, {{0, 0}, 0},   {{1e-20f, 0}, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.to.x << ", " << c.to.y);
        EXPECT_NEAR(vt::PinchGesture::SignedAngle({0, 100}, c.to), c.degrees, 1e-4);
    }
}

}  // namespace
}  // namespace vantorel
