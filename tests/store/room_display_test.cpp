// The room shows the owned list: start-up, putting items in and taking them out, clearing, freezing.
#include <string>
#include <vector>

#include "room_fixture.h"
#include "store/Catalogue.h"

namespace vantorel {
namespace {

using RoomDisplayTest = testing::RoomFixture;
using testing::Owned;
using testing::Placed;

// Position, size and turn compared as one value. The defaulted == compares the floats exactly, so
// a node passes only if it carries the recorded numbers with no rounding or normalising.
struct Transform {
    vt::Vec3 position, scale;
    float rotation;
    bool operator==(const Transform&) const = default;
};
// Reads local values, so a place is relative to the container the node hangs in, the same form the
// records use.
Transform Of(const vt::Node& n) {
    return {n.LocalPosition(), n.LocalScale(), n.Rotation()};
}
// A record has no depth: z is filled in as 0 for the position and 1 for the scale, so a comparison
// checks the node's z as well. The window below becomes position (-200, 300, 0), scale (0.9, 0.8,
// 1), rotation 15.
Transform Of(const Placed& p) {
    return {{p.x, p.y, 0}, {p.scaleX, p.scaleY, 1}, p.rotation};
}

TEST_F(RoomDisplayTest, StartUpShowsEveryRecordInItsContainerAtItsPlace) {
    // The scene's own transforms, for the effect whose place the records never change.
    LaunchWith("");
    // Copied by value, because the next launch replaces the scene it was read from.
    Transform sceneSnow = Of(Ui("DraggableItems/snow"));

    const Placed window{"window", "misc", -200, 300, 0.9f, 0.8f, 15, true};
    const Placed pizza{"pizza", "food", -250, 250, 1.2f, 1.1f, -30, true};
    // Turned past a full circle: the node is expected to report 400, not 40.
    const Placed laptop{"laptop", "misc", 100, -400, 0.7f, 0.7f, 400, false};
    // The record has a place, size and turn of its own, yet the case below expects the scene's.
    const Placed snow{"snow", "animated_undraggable", 50, 50, 2, 2, 10, true};
    LaunchWith(Owned({window,
                      pizza,
                      laptop,
                      snow,
                      {"beach", "wallpaper"},
                      {"river", "wallpaper", 0, 0, 1, 1, 0, false},
                      {"pinkBun", "buncolor"}}));
    struct Case {
        const char* path;
        bool shown;
        Transform transform;
    } cases[] = {
        {"DraggableItemsBehindBun/window", true, Of(window)},
        {"DraggableItems/pizza", true, Of(pizza)},
        {"DraggableItems/laptop", false, Of(laptop)},  // placed even while out of the room
        {"DraggableItems/snow", true, sceneSnow},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Ui(c.path).ActiveSelf(), c.shown);
        EXPECT_EQ(Of(Ui(c.path)), c.transform);
    }
    EXPECT_TRUE(Ui("Wallpapers/beach").ActiveSelf());
    EXPECT_FALSE(Ui("Wallpapers/river").ActiveSelf());
    // One wallpaper in the room is enough to put the default away; river, owned but out of the
    // room, has no say.
    EXPECT_FALSE(Ui("Wallpapers/bgBedroom").ActiveSelf());
    EXPECT_EQ(S().Bunny().bunnyColorState, "pinkBun");
    // A failure on one record is logged with this word and does not stop the launch, so the log
    // has to be searched for it.
    EXPECT_FALSE(Logged("catched"));
}

// Owning a wallpaper does not replace the default; its record must also be visible. The second
// case owns beach but keeps it out, so bgBedroom stays; the third has river in, so bgBedroom goes.
TEST_F(RoomDisplayTest, TheDefaultWallpaperShowsExactlyWhileNoWallpaperIsInTheRoom) {
    struct Case {
        std::string owned;
        bool bedroom;
    } cases[] = {
        {"", true},
        {Owned({{"beach", "wallpaper", 0, 0, 1, 1, 0, false}}), true},
        {Owned({{"beach", "wallpaper", 0, 0, 1, 1, 0, false}, {"river", "wallpaper"}}), false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.owned);
        LaunchWith(c.owned);
        EXPECT_EQ(Ui("Wallpapers/bgBedroom").ActiveSelf(), c.bedroom);
    }
}

TEST_F(RoomDisplayTest, ARecordWithoutItsObjectSpoilsOnlyItself) {
    // The bad record comes first, so pizza appears only if the display goes on after the failure.
    LaunchWith(Owned({{"notInTheCatalogue", "misc"}, {"pizza", "food", -250, 250}}));
    EXPECT_TRUE(Logged("Display Owned Items catched: object not found: notInTheCatalogue"));
    EXPECT_TRUE(Front("pizza").ActiveSelf());
    EXPECT_EQ(Front("pizza").LocalPosition(), (vt::Vec3{-250, 250, 0}));
}

// Each item starts with a record at (120, 80), scaled 1.7 by 1.3 and turned 45, and both the node
// and the stored record must then take the starting values. For cellphone that is the origin at
// 0.9 by 0.8, for bigdesk y = -567 at full size.
TEST_F(RoomDisplayTest, AddingPutsAnItemAtItsStartingPlaceAndSize) {
    struct Case {
        const char* item;
        const char* category;
        const char* container;
        vt::Vec3 position, scale;
    } cases[] = {
        {"bigdesk", "misc", "DraggableItemsBehindBun", {0, -567, 0}, {1, 1, 1}},
        {"tableandchair", "misc", "DraggableItemsBehindBun", {0, -292, 0}, {1, 1, 1}},
        {"cellphone", "misc", "DraggableItems", {0, 0, 0}, {0.9f, 0.8f, 1}},
        {"tennisball", "misc", "DraggableItems", {0, 0, 0}, {0.35f, 0.35f, 1}},
        {"pizza", "food", "DraggableItems", {0, 0, 0}, {1, 1, 1}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.item);
        // Already in the room, moved, turned and resized: adding again starts it over.
        LaunchWith(Owned({{c.item, c.category, 120, 80, 1.7f, 1.3f, 45, true}}));
        // Leaves the launch's own lines out, so the save found below comes from the add.
        MarkLog();
        // AddToRoom takes no argument: the last clicked item in the session tells it what to add,
        // so this has to be set before the call.
        Session().recentStoreItemClicked = c.item;
        Shop().AddToRoom();
        vt::Node& object = Ui(std::string(c.container) + "/" + c.item);
        EXPECT_TRUE(object.ActiveSelf());
        EXPECT_EQ(object.LocalPosition(), c.position);
        EXPECT_EQ(object.LocalScale(), c.scale);
        EXPECT_EQ(object.Rotation(), 0);
        auto stored = Record(Stored(), c.item);
        // Stops here when the record is absent, since the lines below dereference the optional.
        ASSERT_TRUE(stored);
        EXPECT_TRUE(stored->visible);
        EXPECT_EQ((vt::Vec3{stored->x, stored->y, 0}), c.position);
        EXPECT_EQ((vt::Vec3{stored->scaleX, stored->scaleY, 1}), c.scale);
        EXPECT_TRUE(Logged("[Saving owneditems]"));
    }
}

// The room is launched once and each step starts from what the previous one left, so the order of
// the rows matters: river can only hide beach because beach was added just before.
TEST_F(RoomDisplayTest, OneWallpaperAndOneColourAtATime) {
    LaunchWith(Owned({{"beach", "wallpaper", 0, 0, 1, 1, 0, false},
                      {"river", "wallpaper", 0, 0, 1, 1, 0, false},
                      {"pinkBun", "buncolor", 0, 0, 1, 1, 0, false},
                      {"blueBun", "buncolor", 0, 0, 1, 1, 0, false}}));
    struct Step {
        const char* item;
        bool add;
        std::vector<const char*> wallpapersShown;  // bgBedroom included
        const char* worn;
    } steps[] = {
        {"beach", true, {"beach"}, ""},
        {"river", true, {"river"}, ""},   // the second wallpaper hides the first
        {"beach", false, {"river"}, ""},  // taking out a wallpaper not shown changes nothing
        {"river", false, {"bgBedroom"}, ""},
        {"pinkBun", true, {"bgBedroom"}, "pinkBun"},
        {"blueBun", true, {"bgBedroom"}, "blueBun"},
        {"blueBun", false, {"bgBedroom"}, ""},
    };
    for (auto& s : steps) {
        SCOPED_TRACE(std::string(s.add ? "add " : "remove ") + s.item);
        Session().recentStoreItemClicked = s.item;
        if (s.add) {
            Shop().AddToRoom();
        } else {
            Shop().RemoveFromRoom();
        }
        // Gathers the name of each active child, so a second wallpaper left showing would fail the
        // comparison as surely as a wrong one.
        std::vector<std::string> shown;
        vt::Node& wallpapers = Ui("Wallpapers");
        for (std::size_t i = 0; i < wallpapers.ChildCount(); ++i)
            if (wallpapers.Child(i)->ActiveSelf()) shown.push_back(wallpapers.Child(i)->Name());
        EXPECT_EQ(shown, std::vector<std::string>(s.wallpapersShown.begin(), s.wallpapersShown.end()));
        EXPECT_EQ(S().Bunny().bunnyColorState, s.worn);
        // Counts the visible records in the saved state, because the screen could be right while
        // two records of one category are still marked as in the room.
        int wallpapersIn = 0, coloursIn = 0;
        for (const PlayerOwnedItem& r : Stored().ownedItems) {
            wallpapersIn += r.visible && r.category == "wallpaper";
            coloursIn += r.visible && r.category == "buncolor";
        }
        // Building a std::string makes this compare the text and not two pointers. bgBedroom has
        // no owned record, so showing it means a count of 0; showing beach or river means 1.
        EXPECT_EQ(wallpapersIn, s.wallpapersShown[0] == std::string("bgBedroom") ? 0 : 1);
        EXPECT_EQ(coloursIn, *s.worn ? 1 : 0);
    }
}

TEST_F(RoomDisplayTest, ClearingTheRoomAfterWearingAColourRestoresTheDefault) {
    LaunchWith(
        Owned({{"pinkBun", "buncolor", 0, 0, 1, 1, 0, false}, {"beach", "wallpaper"}, {"pizza", "food"}}));
    vt::Node& fill = Ui("Bunny/Fill");
    // Read before pinkBun is put on, as its record starts out of the room; later there would be no
    // default left to read.
    vt::Color defaultColour = fill.GetComponent<vt::Image>()->color;
    Session().recentStoreItemClicked = "pinkBun";
    Shop().AddToRoom();
    ASSERT_EQ(S().Bunny().bunnyColorState, "pinkBun");

    // The clear button sits on the settings panel, so the panel is opened first. Clearing also
    // closes it, as checked below.
    Shop().SettingsButton();
    ASSERT_TRUE(Press("Settings UI/Panel/ClearRoom"));
    EXPECT_EQ(S().Bunny().bunnyColorState, "");
    EXPECT_EQ(fill.GetComponent<vt::Image>()->color, defaultColour);
    EXPECT_FALSE(Visible("Settings UI"));
    EXPECT_TRUE(Ui("Wallpapers/bgBedroom").ActiveSelf());
    EXPECT_FALSE(Ui("Wallpapers/beach").ActiveSelf());
    EXPECT_FALSE(Front("pizza").ActiveSelf());
    for (const PlayerOwnedItem& r : Stored().ownedItems) EXPECT_FALSE(r.visible) << r.name;

    // Starting again from the saved state shows that the clearing was stored and not merely drawn.
    Relaunch();
    EXPECT_EQ(S().Bunny().bunnyColorState, "");
    EXPECT_FALSE(Front("pizza").ActiveSelf());
}

// Each press of the freeze button flips the state, so the outcome depends on the start and the
// number of presses together: frozen at start with one press moves again.
TEST_F(RoomDisplayTest, AFrozenRoomIgnoresTouchesOnEveryItem) {
    const vt::Vec2 pizzaAt{125, 917};
    struct Case {
        bool frozenAtStart;
        int freezePresses;
        bool moves;
    } cases[] = {
        {false, 0, true},
        {false, 1, false},
        {true, 0, false},
        {true, 1, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "frozen at start " << c.frozenAtStart << ", presses " << c.freezePresses);
        // Records count from the middle of the screen, which is at (375, 667), so the touch point
        // (125, 917) is stored as (-250, 250).
        LaunchWith(Owned({{"pizza", "food", pizzaAt.x - 375, pizzaAt.y - 667}}) +
                   (c.frozenAtStart ? R"(, "freezeDraggables": true)" : ""));
        Shop().SettingsButton();
        for (int i = 0; i < c.freezePresses; ++i) ASSERT_TRUE(Press("Settings UI/Panel/freezeButton"));
        Shop().SettingsExitButton();
        bool frozen = !c.moves;
        // Hidden objects and the study book are frozen alike.
        for (const char* path : {"DraggableItems/pizza", "DraggableItems/laptop", "DraggableItems/StudyBook",
                                 "DraggableItemsBehindBun/bigdesk"})
            EXPECT_EQ(Drag(Ui(path)).Enabled(), !frozen) << path;

        Down(0, pizzaAt);
        Move(0, pizzaAt + vt::Vec2{40, 60});
        Up(0, pizzaAt + vt::Vec2{40, 60});
        vt::Vec2 now = At(Front("pizza"));
        // Compares two truths: the item is still exactly at its old point when frozen, and
        // anywhere else when free.
        EXPECT_EQ(now == pizzaAt, !c.moves);
        EXPECT_FALSE(Session().dragging);
    }
}

}  // namespace
}  // namespace vantorel
