// The bunny's pose: the edit screen and its gestures, confirming and resetting, the pose applied to
// the bunny and its areas at every start, and the study book's stored place.
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "bunny/EditBunnyDragScript.h"
#include "bunny/feeding_fixture.h"
#include "platform/engine/Graphic.h"

namespace vantorel {
namespace {

// Local positions count from the middle of the screen at 375, 667, with y growing upwards, so the
// default local place (0, -23.6) comes out at 375, 643.4.
constexpr vt::Vec2 kBunnyAt{375, 667 - 23.6f};  // the default pose's pivot on the screen
// Deliberately distinct from the place a reset gives the book (-2.7, -233), so a test can tell a
// book that was left alone from one that was reset.
constexpr vt::Vec3 kBookInScene{-2, -167.6f, 0};

struct Pose {
    float x, y, scaleX, scaleY, rotation;
};

// With turned false the node must have no rotation at all, whatever p.rotation says. The angle is
// compared as it stands, not modulo 360, so a pose of 400 degrees does not match a node at 40.
void ExpectPose(const vt::Node& n, const Pose& p, bool turned) {
    SCOPED_TRACE(n.Name());
    EXPECT_NEAR(n.LocalPosition().x, p.x, 1e-3);
    EXPECT_NEAR(n.LocalPosition().y, p.y, 1e-3);
    EXPECT_NEAR(n.LocalScale().x, p.scaleX, 1e-4);
    EXPECT_NEAR(n.LocalScale().y, p.scaleY, 1e-4);
    EXPECT_NEAR(n.Rotation(), turned ? p.rotation : 0.f, 1e-3);
}

// Three things are kept apart here: the copy inside the edit screen, which gestures and Place
// change; the bunny in the room with its two areas, which take the pose on confirming or at start;
// and the stored state. The tests change one and check that the others follow, or stay as they
// were.
class EditBunny : public testing::FeedingFixture {
  protected:
    vt::Node& Copy() { return Ui("EditBunnyUI/Bunny"); }
    EditBunnyDragScript& Gesture() { return *Copy().GetComponent<EditBunnyDragScript>(); }
    vt::Node& Book() { return Ui("DraggableItems/StudyBook"); }
    // Opens the edit screen the way a person does: menu, settings, the pose button.
    void OpenEditor() {
        // Closing or confirming leads back to the settings, so a second opening in the same run
        // starts there. The hamburger button toggles its list, so it is pressed only when the list
        // is closed; another press would shut it. A failed ASSERT leaves just this helper, not the
        // calling test.
        if (!Visible("Settings UI")) {
            if (!S().Menu().hamburger) {
                ASSERT_TRUE(Press("Menu UI/Hamburger"));
            }
            ASSERT_TRUE(Press("Menu UI/Hamburger/Content/settingsButton"));
        }
        ASSERT_TRUE(Press("Settings UI/Panel/EditBunnyButton"));
        ASSERT_TRUE(Visible("EditBunnyUI"));
        ASSERT_FALSE(Visible("Settings UI"));
    }
    // Sets the pose directly and bypasses the gesture code, so neither its scale limits nor its
    // drag state play a part in tests that use this.
    void Place(vt::Node& n, const Pose& p) {
        n.SetLocalPosition(p.x, p.y);
        n.SetLocalScale({p.scaleX, p.scaleY, 1});
        n.SetRotation(p.rotation);
    }
    // The applied pose: the bunny turned, its tap and eating areas only moved and scaled.
    void ExpectApplied(const Pose& p) {
        ExpectPose(Ui("Bunny"), p, true);
        ExpectPose(Ui("BunnyAnimationTapArea"), p, false);
        ExpectPose(Ui("BunnyEatingArea"), p, false);
    }
    // Reads the preference itself rather than the node, so it shows what the next start would
    // find. A missing key gives nullopt, which lets a test tell a place that was not saved from a
    // saved one.
    std::optional<PlayerOwnedItem> StoredBook() {
        if (!app->Prefs().HasKey("bookPosition")) return std::nullopt;
        return FromJson<PlayerOwnedItem>(app->Prefs().GetString("bookPosition")).value;
    }
};

TEST_F(EditBunny, AFreshInstallShowsTheDefaultPoseAndTheBookWhereTheSceneHasIt) {
    LaunchWith("");
    ExpectApplied({0, -23.6f, 1, 1, 0});
    EXPECT_EQ(Book().LocalPosition(), kBookInScene);
    EXPECT_FALSE(app->Prefs().HasKey("bookPosition"));
    // The failure messages contain this word, so its absence shows that a missing bookPosition
    // counts as a normal first start and not as damaged data.
    EXPECT_FALSE(Logged("catched"));
}

TEST_F(EditBunny, OneFingerMovesTheCopyAndTwoScaleAndTurnItWithinLimits) {
    LaunchWith("");
    OpenEditor();
    // Compared again after all the gestures, to show that moving the copy does not touch the
    // stored state.
    std::string storedBefore = app->Prefs().GetString("STATE");

    // The finger lands 30, 40 away from the pivot, yet the pivot must end exactly under the finger
    // at 250, 800. The copy jumps to the finger and does not keep the offset of the first touch.
    Down(0, kBunnyAt + vt::Vec2{30, 40});
    Slide(0, kBunnyAt + vt::Vec2{30, 40}, {250, 800});
    EXPECT_EQ(Copy().ScreenPosition(), (vt::Vec2{250, 800}));
    Up(0, {250, 800});
    EXPECT_FALSE(Gesture().dragging);

    // The scale follows the ratio of the finger distances and is held between 0.35 and 2: a spread
    // of 4 gives 2, and a pinch to 0.1 gives 0.35. The turn follows the angle of the line between
    // the fingers.
    struct Case {
        const char* gesture;
        float spread;   // the fingers' distance at the end, as a multiple of the start
        float degrees;  // how far they turn about the copy, counter-clockwise
        float scaleX, rotation;
    } cases[] = {
        {"spread to one and a half", 1.5f, 0, 1.5f, 0},
        {"spread far: held at twice", 4, 0, 2, 0},
        {"pinch in: held at 0.35", 0.1f, 0, 0.35f, 0},
        {"turn a quarter", 1, 90, 1, 90},
        {"turn back a little while spreading", 1.2f, -30, 1.2f, -30},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.gesture);
        // Each case starts from the same pose, since the copy would otherwise keep the result of
        // the one before. The height scale of 0.8 differs from the width scale so that a lost
        // proportion shows.
        Place(Copy(), {-125, 133, 1, 0.8f, 0});
        vt::Vec2 centre = Copy().ScreenPosition();
        // Two fingers level with the copy's pivot, `r` to either side, turned `deg` about it.
        auto finger = [&](float r, float deg, float side) {
            // A side of -1 or 1 puts the fingers at opposite ends of a line through the copy, so
            // their midpoint stays on its pivot during the whole gesture.
            float rad = deg * 3.14159265f / 180;
            return centre + vt::Vec2{std::cos(rad), std::sin(rad)} * (r * side);
        };
        vt::Input& input = app->World().GetInput();
        // Both land in one frame, so that the first does not drag the copy to itself first.
        input.PushDown(0, finger(80, 0, -1));
        input.PushDown(1, finger(80, 0, 1));
        app->Frame(kDt);
        ASSERT_TRUE(Gesture().dragging);
        // Ten small steps from a radius of 80: for a spread of 1.5 it grows by 4 a step to 120,
        // and 120 / 80 = 1.5.
        for (int i = 1; i <= 10; ++i) {
            float r = 80 * (1 + (c.spread - 1) * i / 10.f), deg = c.degrees * i / 10.f;
            // The first finger's move is only queued, and Move then runs the frame for both. A
            // frame between them would see one finger ahead of the other, with a different
            // distance and angle.
            input.PushMove(0, finger(r, deg, -1));
            Move(1, finger(r, deg, 1));
        }
        EXPECT_TRUE(Gesture().pinch.pinching);
        EXPECT_NEAR(Copy().LocalScale().x, c.scaleX, 1e-3);
        // The limit applies to the scale as a whole, not to each axis: the full pinch gives 0.35 *
        // 0.8 = 0.28 for the height, below 0.35, and that is expected.
        EXPECT_NEAR(Copy().LocalScale().y, c.scaleX * 0.8f, 1e-3) << "keeps its proportions";
        EXPECT_NEAR(Copy().Rotation(), c.rotation, 0.05);
        EXPECT_EQ(Copy().ScreenPosition(), centre) << "two fingers do not move it";
        // Both fingers lift in the one frame that Up runs, so there is no frame in which a single
        // finger is left to drag the copy.
        input.PushUp(1, finger(80 * c.spread, c.degrees, 1));
        Up(0, finger(80 * c.spread, c.degrees, -1));
        EXPECT_FALSE(Gesture().dragging);
        EXPECT_FALSE(Gesture().pinch.pinching);
    }
    EXPECT_EQ(app->Prefs().GetString("STATE"), storedBefore) << "nothing is saved before confirming";
    ExpectApplied({0, -23.6f, 1, 1, 0});
}

TEST_F(EditBunny, TheCopyIsNotTakenWhileARoomObjectIsHeld) {
    LaunchWith("");
    OpenEditor();
    // The app-wide hold is set by hand to stand for a room object in another finger's grip. The
    // touch that begins meanwhile must leave the copy alone, and a new touch after the release
    // must take it.
    Session().dragging = true;
    Down(0, kBunnyAt);
    Slide(0, kBunnyAt, {200, 900});
    EXPECT_FALSE(Gesture().dragging);
    EXPECT_EQ(Copy().ScreenPosition(), kBunnyAt);
    Up(0, {200, 900});
    Session().dragging = false;
    Down(0, kBunnyAt);
    EXPECT_TRUE(Gesture().dragging);
    EXPECT_FALSE(Session().dragging) << "the copy does not take the app-wide hold itself";
    Up(0, kBunnyAt);
}

TEST_F(EditBunny, ConfirmingSavesThePoseAppliesItAndItSurvivesARestart) {
    // The second pose has unequal scales, which would show width and height being swapped. The
    // third turns by more than a full circle, so an angle reduced from 400 to 40 would fail.
    Pose poses[] = {{-120, 133, 1.625f, 1.625f, 30}, {80, -300, 0.5f, 0.4f, -45}, {0, -23.6f, 2, 2, 400}};
    for (const Pose& p : poses) {
        SCOPED_TRACE(p.rotation);
        LaunchWith("");
        OpenEditor();
        Place(Copy(), p);
        // Moves the start of the searched log to this point, so that the count below covers just
        // the confirming.
        MarkLog();
        ASSERT_TRUE(Press("EditBunnyUI/ConfirmEditBunnyButton"));
        EXPECT_EQ(LoggedCount("[Saving bunny orientation]"), 1);
        const PlayerOwnedItem& o = Stored().bunnyOrientation;
        EXPECT_FLOAT_EQ(o.x, p.x);
        EXPECT_FLOAT_EQ(o.y, p.y);
        EXPECT_FLOAT_EQ(o.scaleX, p.scaleX);
        EXPECT_FLOAT_EQ(o.scaleY, p.scaleY);
        EXPECT_FLOAT_EQ(o.rotation, p.rotation);
        // The pose is stored in the same type as an owned item, with the item fields left empty:
        // it must not look like something the player owns.
        EXPECT_EQ(o.name, "");
        EXPECT_EQ(o.category, "");
        EXPECT_FALSE(o.visible);
        ExpectApplied(p);
        EXPECT_FALSE(Visible("EditBunnyUI"));
        EXPECT_TRUE(Visible("Settings UI"));

        // LaunchWith empties the data folder before it starts, so the restart has to go through
        // Relaunch for the saved pose to be found again.
        Relaunch();
        ExpectApplied(p);
        // The copy starts from the scene's pose again in a new run.
        ExpectPose(Copy(), {0, -23.6f, 1, 1, 0}, true);
        EXPECT_FALSE(Logged("catched"));
    }
}

TEST_F(EditBunny, TheCopyKeepsItsPoseBetweenOpeningsAndShowsTheBunnyAsItLooks) {
    // An owned colour that is visible is what the bunny wears, so this gives it a look that
    // differs from a fresh install.
    LaunchWith(R"("ownedItems": [{"name": "goldBun", "category": "buncolor", "visible": true}])");
    OpenEditor();
    vt::Color gold = Ui("Bunny/Fill").GetComponent<vt::Image>()->color;
    // The expected colour comes from the bunny in the room rather than from a constant, so the
    // check holds whatever shade the colour has.
    EXPECT_EQ(Copy().Require("Picture/Fill").GetComponent<vt::Image>()->color, gold);
    EXPECT_TRUE(Copy().Require("Picture/Patterns/Shine").ActiveSelf());
    Place(Copy(), {60, 100, 1.2f, 1.2f, 10});
    ASSERT_TRUE(Press("EditBunnyUI/CloseEditBunnyButton"));
    EXPECT_FALSE(Visible("EditBunnyUI"));
    EXPECT_TRUE(Visible("Settings UI"));
    // The copy has been moved to 60, 100 by now, so a close that applied its pose would show here.
    ExpectApplied({0, -23.6f, 1, 1, 0});  // closing confirms nothing

    ASSERT_TRUE(Press("Settings UI/Panel/EditBunnyButton"));
    Frames(1);
    ExpectPose(Copy(), {60, 100, 1.2f, 1.2f, 10}, true);
    // One picture at a time, however often the screen opens.
    int pictures = 0;
    // The comparison adds 1 for each direct child with that name. A second opening that added a
    // picture without removing the earlier one would give 2.
    for (std::size_t i = 0; i < Copy().ChildCount(); ++i) pictures += Copy().Child(i)->Name() == "Picture";
    EXPECT_EQ(pictures, 1);
}

TEST_F(EditBunny, ResetPutsTheCopyAndTheBookBackAndStoresOnlyTheBook) {
    // The stored pose, the copy's pose below and the default all differ, so each check can tell
    // which of the three was applied.
    LaunchWith(R"("bunnyOrientation": {"x": 90, "y": 50, "scaleX": 0.7, "scaleY": 0.7, "rotation": 15})");
    ExpectApplied({90, 50, 0.7f, 0.7f, 15});
    OpenEditor();
    Place(Copy(), {-150, 200, 1.8f, 1.8f, -60});
    // Moved on the node alone and not stored, so the place found in the preferences afterwards can
    // come only from the reset.
    Book().SetLocalPosition(120, -400);
    std::string storedBefore = app->Prefs().GetString("STATE");

    ASSERT_TRUE(Press("EditBunnyUI/ResetEditBunnyButton"));
    ExpectPose(Copy(), {0, -23.6f, 1, 1, 0}, true);
    std::optional<PlayerOwnedItem> book = StoredBook();
    ASSERT_TRUE(book);
    EXPECT_FLOAT_EQ(book->x, -2.7f);
    EXPECT_FLOAT_EQ(book->y, -233);
    EXPECT_FLOAT_EQ(book->scaleX, 1);
    EXPECT_FLOAT_EQ(book->scaleY, 1);
    EXPECT_FLOAT_EQ(book->rotation, 0);
    ExpectPose(Book(), {-2.7f, -233, 1, 1, 0}, true);
    EXPECT_TRUE(Logged("Updated book position"));
    // The reset treats its two targets differently: the book's place is written at once, while the
    // copy's default pose waits for the confirm button.
    EXPECT_EQ(app->Prefs().GetString("STATE"), storedBefore) << "the pose is stored only on confirming";

    // Closing without confirming: the bunny keeps its stored pose, the book stays reset.
    ASSERT_TRUE(Press("EditBunnyUI/CloseEditBunnyButton"));
    ExpectApplied({90, 50, 0.7f, 0.7f, 15});
    Relaunch();
    ExpectApplied({90, 50, 0.7f, 0.7f, 15});
    // The restart reads the book's place from its own preference, so the reset holds although the
    // pose was not confirmed.
    ExpectPose(Book(), {-2.7f, -233, 1, 1, 0}, true);

    // Reset and confirm: the default pose.
    OpenEditor();
    ASSERT_TRUE(Press("EditBunnyUI/ResetEditBunnyButton"));
    ASSERT_TRUE(Press("EditBunnyUI/ConfirmEditBunnyButton"));
    ExpectApplied({0, -23.6f, 1, 1, 0});
    // Before this confirm the stored y was 50, so the value proves that the default pose was
    // written and not just shown.
    EXPECT_FLOAT_EQ(Stored().bunnyOrientation.y, -23.6f);
}

TEST_F(EditBunny, TheNamePlateFollowsTheBunnyAndNeverCoversIt) {
    // The plate belongs below the bunny, and goes above it when the bunny stands so low that the
    // plate would run into the meter.
    struct Case {
        Pose pose;
        bool below;
    } cases[] = {
        {{0, -23.6f, 1, 1, 0}, true},  // where the main screen has it at rest
        {{-200, 260, 0.6f, 0.6f, 0}, true},
        {{150, -480, 1, 1, 0}, false},  // no room below: above it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pose.x);
        LaunchWith("");
        // Taken before any pose is confirmed, as the reference for the case that confirms the
        // default pose.
        const vt::Vec2 rest = Ui("Menu UI/BunnyName").ScreenPosition();
        OpenEditor();
        Place(Copy(), c.pose);
        ASSERT_TRUE(Press("EditBunnyUI/ConfirmEditBunnyButton"));
        vt::Node& bunny = Ui("Bunny");
        vt::Node& plate = Ui("Menu UI/BunnyName");
        // Half the bunny's height at its present scale, the distance from its pivot to its upper
        // and lower edges. This holds because no pose here is turned.
        const float reach = bunny.Size().y / 2 * bunny.LocalScale().y;
        const vt::Vec2 at = bunny.ScreenPosition(), p = plate.ScreenPosition();
        EXPECT_NEAR(p.x, at.x, 0.5);
        if (c.below) {
            EXPECT_LT(p.y + plate.Size().y / 2, at.y - reach);
        } else {
            EXPECT_GT(p.y - plate.Size().y / 2, at.y + reach);
        }
        vt::Node& meter = Ui("Menu UI/HappyMeterUI");
        // The plate's lower edge may touch the meter's upper edge but not pass it, on whichever
        // side of the bunny the plate is.
        EXPECT_GE(p.y - plate.Size().y / 2,
                  meter.ScreenPosition().y + meter.Size().y / 2);  // clear of the bar
        // Of the three cases just the default pose has x at 0, and confirming it must leave the
        // plate where the launch had put it.
        if (c.pose.x == 0) {
            EXPECT_NEAR(p.y, rest.y, 0.5);
        }
    }
}

TEST_F(EditBunny, TheCarrotIsEatenWhereTheBunnyNowStands) {
    LaunchWith(R"("carrots": 3, "hmPoints": 100)");
    // Has to be read before the pose changes, because Mouth() looks up the area's present bounds
    // and would then give the new place.
    vt::Vec2 oldMouth = Mouth();
    OpenEditor();
    Place(Copy(), {-180, 250, 0.6f, 0.6f, 20});
    ASSERT_TRUE(Press("EditBunnyUI/ConfirmEditBunnyButton"));
    ASSERT_TRUE(Press("Settings UI/Panel/SettingsExitButton"));
    ASSERT_TRUE(Press("Menu UI/Hamburger"));  // the menu's list no longer covers the room

    // The old place comes first, while the count is still 3, so a bite there cannot be mistaken
    // for the one at the new place.
    DropCarrotAt(oldMouth);
    EXPECT_EQ(St().carrots, 3) << "nothing where the bunny was";
    DropCarrotAt(Mouth());
    EXPECT_EQ(St().carrots, 2);
    EXPECT_FLOAT_EQ(St().hmPoints, 150);
}

TEST_F(EditBunny, AMouthPlacedOverTheRestingCarrotFeedsNothingByItself) {
    LaunchWith(R"("carrots": 3, "hmPoints": 100)");
    OpenEditor();
    vt::Vec2 carrot = Carrot().ScreenPosition();
    // The mouth sits 40 units below the bunny's pivot.
    Place(Copy(), {carrot.x - 375, carrot.y - 667 + 40, 1, 1, 0});
    ASSERT_TRUE(Press("EditBunnyUI/ConfirmEditBunnyButton"));
    // Here the area moves onto a carrot that nobody holds. The overlap alone must not feed,
    // neither in this half second nor in the two seconds watched after it.
    Frames(30);
    EXPECT_EQ(St().carrots, 3);
    EXPECT_TRUE(Watch(2).empty());
}

TEST_F(EditBunny, TheBookKeepsTheStoredPlaceAndADamagedOneKeepsTheScenePlace) {
    // The damaged entries fail at different stages: some are not JSON, some are JSON of the wrong
    // shape or type, and one parses well but has a scale that would make the book vanish.
    struct Case {
        const char* what;
        std::function<void(vt::PreferenceStore&)> write;
        std::optional<Pose> place;  // none: the scene's place
    } cases[] = {
        {"a stored place",
         [](vt::PreferenceStore& p) {
             p.SetString("bookPosition",
                         R"({"name":"","x":40,"y":-260,"scaleX":1.5,"scaleY":1.25,"rotation":12})");
         },
         Pose{40, -260, 1.5f, 1.25f, 12}},
        {"not JSON", [](vt::PreferenceStore& p) { p.SetString("bookPosition", "{x: 40, y: oops"); },
         std::nullopt},
        {"empty text", [](vt::PreferenceStore& p) { p.SetString("bookPosition", ""); }, std::nullopt},
        {"a list", [](vt::PreferenceStore& p) { p.SetString("bookPosition", "[40, -260]"); }, std::nullopt},
        {"a wrong-typed field",
         [](vt::PreferenceStore& p) { p.SetString("bookPosition", R"({"x": "left", "y": -260})"); },
         std::nullopt},
        {"a zero scale",
         [](vt::PreferenceStore& p) { p.SetString("bookPosition", R"({"x": 40, "scaleX": 0})"); },
         std::nullopt},
        {"a number instead of text", [](vt::PreferenceStore& p) { p.SetInt("bookPosition", 7); },
         std::nullopt},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        LaunchWith("", c.write);
        if (c.place) {
            ExpectPose(Book(), *c.place, true);
            EXPECT_TRUE(Logged("Updated book position"));
            EXPECT_FALSE(Logged("catched"));
        } else {
            // A bad entry is refused as a whole: the zero-scale case also holds a usable x of 40,
            // and even that must not reach the book.
            EXPECT_EQ(Book().LocalPosition(), kBookInScene);
            EXPECT_EQ(Book().LocalScale(), (vt::Vec3{1, 1, 1}));
            EXPECT_EQ(Book().Rotation(), 0);
            EXPECT_TRUE(Logged("UpdateStudyBookPosition catched "));
            EXPECT_TRUE(app->Prefs().HasKey("bookPosition")) << "the stored text is kept, not lost";
        }
        // Trouble with the book's place must not keep the bunny's pose from being applied in the
        // same start.
        ExpectApplied({0, -23.6f, 1, 1, 0});
    }
}

TEST_F(EditBunny, ADraggedBookSavesItsPlaceForTheNextStart) {
    LaunchWith("");
    S().SetBunAppearance(Session().mostRecentEmotionalState, "study1");  // the book shows while studying
    ASSERT_TRUE(Visible("DraggableItems/StudyBook"));
    vt::Vec2 from = Book().ScreenPosition();
    Down(0, from);
    Slide(0, from, {200, 300});
    Up(0, {200, 300});
    EXPECT_FALSE(StoredBook()) << "saved a moment after the finger lifts";
    MarkLog();
    // Half a second of frames, enough for the delayed save to run. The count further down shows
    // that it ran once and not on each frame.
    Frames(30);
    std::optional<PlayerOwnedItem> book = StoredBook();
    ASSERT_TRUE(book);
    // Stored as a local position: the finger's 200, 300 on the screen becomes -175, -367 from the
    // middle.
    EXPECT_FLOAT_EQ(book->x, 200 - 375);
    EXPECT_FLOAT_EQ(book->y, 300 - 667);
    EXPECT_EQ(LoggedCount("Saved book position"), 1);

    Relaunch();
    EXPECT_EQ(Book().ScreenPosition(), (vt::Vec2{200, 300}));
}

TEST_F(EditBunny, FailuresAreLoggedAndLeaveTheScreenAsItWas) {
    LaunchWith("");
    OpenEditor();
    Place(Copy(), {50, 60, 1, 1, 0});
    // Renaming the area makes the lookup by name fail while the pose is being applied. The save
    // comes earlier, so x is already 50 in the stored state.
    Ui("BunnyEatingArea").SetName("Elsewhere");
    ASSERT_TRUE(Press("EditBunnyUI/ConfirmEditBunnyButton"));
    EXPECT_TRUE(Logged("Move Bunny Orientation catched: "));
    EXPECT_FLOAT_EQ(Stored().bunnyOrientation.x, 50) << "the pose was saved before it was applied";
    Ui("Elsewhere").SetName("BunnyEatingArea");

    OpenEditor();
    // Now the copy itself cannot be found, so confirming fails before there is a pose to apply.
    // Copy() would fail too from here on, which is why the name is put back through the new path.
    Copy().SetName("Lost");
    ASSERT_TRUE(Press("EditBunnyUI/ConfirmEditBunnyButton"));
    EXPECT_TRUE(Logged("Edit Bunny Confirm catched: "));
    EXPECT_TRUE(Visible("EditBunnyUI")) << "the screen stays open";
    Ui("EditBunnyUI/Lost").SetName("Bunny");
}

}  // namespace
}  // namespace vantorel
