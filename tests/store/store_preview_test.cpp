/*
 * Checks what the store's preview and room buttons do to the room and to the saved state. Each
 * test launches with a saved state, opens the store, opens an item's card, presses one of its
 * buttons and, for previews, lets Frames pass the time. A previewed room item shows up as a node
 * named clone and a previewed colour as a changed bunnyColorState; both must end by themselves
 * after 30 seconds. The room buttons instead change the visible flag of owned items, and that is
 * saved.
 */
#include <string>
#include <vector>

#include "store_fixture.h"

namespace vantorel {
namespace {

using StorePreviewTest = testing::StoreFixture;
using testing::kCard;
using testing::OwnedMembers;

std::vector<vt::Node*> Clones(vt::Node& root) {
    std::vector<vt::Node*> found;
    root.FindAllNamed("clone", found);
    return found;
}

TEST_F(StorePreviewTest, APreviewShowsACopyForThirtySecondsAndSavesNothing) {
    struct Case {
        const char* item;
        const char* button;
        const char* container;
        bool onTop;
    } cases[] = {
        {"rainbow", "PreviewButton", "DraggableItemsBehindBun", false},
        {"beach", "PreviewButton", "Wallpapers", true},
        {"pizza", "PreviewButton", "DraggableItems", false},
        {"sparkler", "ANIMATED_PreviewButton", "DraggableItems", false},
        {"rain", "ANIMATED_PreviewButton", "DraggableItems", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.item);
        // Three coins are less than the price of any item in the table, so a preview must not
        // depend on being able to pay.
        LaunchWith(R"("coins": 3)");
        OpenStore();
        ASSERT_TRUE(OpenItem(c.item));
        // Read with the card already open, just before the press, so the comparison at the end
        // catches only what came of the preview itself.
        std::string storedBefore = app->Prefs().GetString("STATE");
        auto ownedBefore = St().ownedItems;
        ASSERT_TRUE(Press(kCard + std::string("genericPopupButtons/") + c.button));

        EXPECT_FALSE(Visible("Store UI"));
        EXPECT_TRUE(Visible("Menu UI/PreviewShameText"));
        auto clones = Clones(app->World().Root());
        ASSERT_EQ(clones.size(), 1u);
        vt::Node& clone = *clones[0];
        vt::Node& original = Ui(std::string(c.container) + "/" + c.item);
        EXPECT_EQ(clone.Parent(), &Ui(c.container));
        EXPECT_TRUE(clone.ActiveInHierarchy());
        EXPECT_FALSE(original.ActiveSelf());  // the item itself stays out of the room
        EXPECT_EQ(clone.LocalPosition(), original.LocalPosition());
        EXPECT_EQ(clone.LocalScale(), original.LocalScale());
        if (c.onTop) {
            EXPECT_EQ(clone.SiblingIndex(), static_cast<int>(Ui(c.container).ChildCount()) - 1);
        }
        if (std::string(c.item) == "rain") {
            // The previewed effect moves as it will in the room.
            vt::Node* drop = clone.FindChild("particle");
            ASSERT_NE(drop, nullptr);
            float y = drop->LocalPosition().y;
            Frames(0.1);
            EXPECT_LT(drop->LocalPosition().y, y);
        }

        // The copy has to be there at 29.5 s and gone at 30.5 s. For rain the 0.1 s above is
        // added, which makes 29.6 and 30.6, still one on each side of the limit.
        Frames(29.5);
        EXPECT_EQ(Clones(app->World().Root()).size(), 1u);
        EXPECT_TRUE(Visible("Menu UI/PreviewShameText"));
        Frames(1);
        EXPECT_TRUE(Clones(app->World().Root()).empty());
        EXPECT_FALSE(Visible("Menu UI/PreviewShameText"));
        EXPECT_EQ(app->Prefs().GetString("STATE"), storedBefore);
        EXPECT_EQ(St().ownedItems, ownedBefore);
    }
}

TEST_F(StorePreviewTest, ANewPreviewGivesTheNoteItsFullThirtySeconds) {
    LaunchWith("");
    OpenStore();
    ASSERT_TRUE(OpenItem("pizza"));
    ASSERT_TRUE(Press(kCard + std::string("genericPopupButtons/PreviewButton")));
    Frames(20);
    // The second preview starts at 20 s, so its copy and the note last until 50 s. The checks fall
    // at 30.5 s, when only the first copy is over, and at 50.5 s, when nothing is left.
    OpenStore();
    ASSERT_TRUE(OpenItem("apple"));
    ASSERT_TRUE(Press(kCard + std::string("genericPopupButtons/PreviewButton")));
    EXPECT_EQ(Clones(app->World().Root()).size(), 2u);
    Frames(10.5);  // the first copy's time is over, the note's is not
    EXPECT_EQ(Clones(app->World().Root()).size(), 1u);
    EXPECT_TRUE(Visible("Menu UI/PreviewShameText"));
    Frames(20);
    EXPECT_TRUE(Clones(app->World().Root()).empty());
    EXPECT_FALSE(Visible("Menu UI/PreviewShameText"));
}

TEST_F(StorePreviewTest, AColourPreviewReturnsTheColourWornBeforeTheFirstOfThem) {
    LaunchWith(OwnedMembers({{"blueBun", "buncolor"}}));
    Script& script = *Script::Instance();
    // Set directly, so that the colour to come back to is known and differs from both previewed
    // ones.
    script.Bunny().bunnyColorState = "blueBun";
    // A failed ASSERT in here leaves only the lambda; the loop below still goes on to its own
    // check.
    auto preview = [&](const char* item, const char* button) {
        OpenStore();
        ASSERT_TRUE(OpenItem(item));
        ASSERT_TRUE(Press(kCard + std::string("genericPopupButtons/") + button));
    };
    // The checks fall at 0, 10, 29.5, 30.5, 40.5, 41.5 and 72 s. If the second preview kept a
    // restore of its own, it would put redBun back at 40 s and the check at 40.5 s would see it.
    // The preview at 41.5 s shows that a restore can start again once the earlier one is done.
    struct Step {
        double afterSeconds;
        const char* previewItem;  // null: only time passes
        const char* button;
        const char* worn;
    } steps[] = {
        {0, "redBun", "PreviewButton", "redBun"},
        {10, "goldBun", "BUNNYSKIN_PreviewButton", "goldBun"},  // restarts no restore of its own
        {19.5, nullptr, nullptr, "goldBun"},
        {1, nullptr, nullptr, "blueBun"},   // 30 s after the first preview
        {10, nullptr, nullptr, "blueBun"},  // and no second restore after the second
        {1, "redBun", "PreviewButton", "redBun"},
        {30.5, nullptr, nullptr, "blueBun"},
    };
    double t = 0;
    for (auto& s : steps) {
        t += s.afterSeconds;
        SCOPED_TRACE("at " + std::to_string(t) + " s");
        Frames(s.afterSeconds);
        if (s.previewItem) preview(s.previewItem, s.button);
        EXPECT_EQ(script.Bunny().bunnyColorState, s.worn);
    }
    EXPECT_TRUE(Clones(app->World().Root()).empty());  // colours are worn, not copied
    EXPECT_EQ(Stored().ownedItems.size(), St().ownedItems.size());
    EXPECT_EQ(OwnedCount("redBun"), 0);
}

// ---------------------------------------------------------------- the room buttons

TEST_F(StorePreviewTest, PuttingItemsIntoTheRoomKeepsOneWallpaperAndOneColour) {
    // The order matters, because the saved state is checked by index below: beach is 0, river 1,
    // redBun 2 and pizza 3.
    LaunchWith(OwnedMembers(
        {{"beach", "wallpaper"}, {"river", "wallpaper"}, {"redBun", "buncolor"}, {"pizza", "food"}}));
    Script& script = *Script::Instance();
    auto visible = [&](const char* name) {
        for (auto& i : St().ownedItems)
            if (i.name == name) return i.visible;
        return false;
    };
    auto act = [&](const char* item, const char* button) {
        OpenStore();
        ASSERT_TRUE(OpenItem(item));
        ASSERT_TRUE(Press(kCard + std::string("genericPopupButtons/") + button));
        EXPECT_FALSE(Visible("Store UI/Transaction UI"));
    };
    act("beach", "AddToRoomButton");
    EXPECT_TRUE(visible("beach"));
    EXPECT_TRUE(Ui("Wallpapers/beach").ActiveSelf());
    // Nothing takes beach out by hand: putting river in must clear both the flag and the node of
    // the wallpaper before it.
    act("river", "AddToRoomButton");
    EXPECT_FALSE(visible("beach"));
    EXPECT_FALSE(Ui("Wallpapers/beach").ActiveSelf());
    EXPECT_TRUE(Ui("Wallpapers/river").ActiveSelf());
    act("pizza", "AddToRoomButton");
    EXPECT_TRUE(Ui("DraggableItems/pizza").ActiveSelf());
    act("redBun", "AddToRoomButton");
    EXPECT_EQ(script.Bunny().bunnyColorState, "redBun");
    EXPECT_TRUE(Stored().ownedItems[2].visible);

    act("river", "RemoveFromRoomButton");
    EXPECT_FALSE(visible("river"));
    EXPECT_FALSE(Ui("Wallpapers/river").ActiveSelf());
    act("redBun", "RemoveFromRoomButton");
    EXPECT_EQ(script.Bunny().bunnyColorState, "");
    // Read back from the preferences and not from the live state, so it shows that both removals
    // were saved and that pizza was left in the room.
    State stored = Stored();
    EXPECT_FALSE(stored.ownedItems[1].visible);
    EXPECT_FALSE(stored.ownedItems[2].visible);
    EXPECT_TRUE(stored.ownedItems[3].visible);
    EXPECT_TRUE(Logged("[Saving owneditems]"));
}

}  // namespace
}  // namespace vantorel
