// Friends' bunnies visiting and visits to friends' rooms: each user publishes on a data folder of their own,
// then the host invites or joins through the friend rows, against a real server.
#ifdef VT_CLOUD_BINARY
#include <gtest/gtest.h>

#include "core/Script.h"
#include "online/multiplayer_fixture.h"
#include "platform/engine/Controls.h"
#include "session/ScriptTimer.h"

namespace vantorel {
namespace {

// Members of a JSON object without the outer braces, the form LaunchUser takes. The items cover
// the groups a visit sorts them into: the join test finds the river among the wallpapers, the
// cushion behind the bunny and the duckfloaty in the other item group.
constexpr const char* kFriendRoom = R"("bunnyName": "Biscuit",
    "bunnyOrientation": {"x": 180, "y": -200, "scaleX": 0.8, "scaleY": 0.8, "rotation": 10},
    "ownedItems": [
      {"name": "sharkcostume", "x": 180, "y": -120, "scaleX": 0.8, "scaleY": 0.8, "visible": true, "category": "cosmetics"},
      {"name": "goldBun", "visible": true, "category": "buncolor"},
      {"name": "river", "visible": true, "category": "wallpaper"},
      {"name": "cushion", "x": 150, "y": -350, "scaleX": 1, "scaleY": 1, "visible": true, "category": "misc"},
      {"name": "duckfloaty", "x": 0, "y": 300, "scaleX": 1, "scaleY": 1, "visible": true, "category": "misc"}])";

// One item for each thing a join may do: clothes and wallpaper stay visible, the table is hidden
// and remembered, and the beachtowel is hidden already. The join test reaches the beachtowel by
// its position, 3, so keep the order.
constexpr const char* kOwnRoom = R"("ownedItems": [
      {"name": "flannelshirt", "visible": true, "category": "cosmetics"},
      {"name": "paris", "visible": true, "category": "wallpaper"},
      {"name": "tableandchair", "x": -150, "y": -300, "visible": true, "category": "misc"},
      {"name": "beachtowel", "visible": false, "category": "misc"}])";

struct Visits : testing::MultiplayerFixture {
    // A user who published this room (and, `isPrivate`, then made it private).
    void Published(const std::string& email, const std::string& members, bool isPrivate = false) {
        // This replaces the running app, so a test publishes its friends first and launches the
        // host last; from then on `app` and St() are the host's.
        LaunchUser(email, members);
        OpenMultiplayer();
        Press(kPage + "/SnapshotRoom");
        NetWait();
        Advance(1.05);
        ASSERT_EQ(Message(), "Refresh success") << email;
        if (isPrivate) {
            // Switched only after the snapshot succeeded, so the room exists on the server and a
            // later refusal is due to privacy, not to a room that was never published.
            Ask(R"({"cmd":"set","path":"Store UI/MultiplayerUI/PublicToggle","value":false})");
            NetWait();
            ASSERT_EQ(Message(), "Saving privacy settings success");
        }
    }
    // Friends are added in the order given, so FriendRow(i) and friendList[i] both belong to
    // friends[i].
    void Host(const std::string& email, const std::vector<std::string>& friends) {
        LaunchUser(email, kOwnRoom);
        OpenMultiplayer();
        for (const auto& f : friends) AddFriend(f);
        Step();
    }
    // Presses a row's button and lets its fetch and wait end.
    void Row(int i, const char* button) {
        // For presses that are checked after they finish. A test that needs the moment while a
        // fetch is still running, or a press that fetches nothing, calls Press directly.
        Press(FriendRow(i) + "/" + button);
        NetWait();
        Advance(0.35);
    }
    // The position among the children of the UI container, or -1 when there is no such child, so a
    // missing copy fails an index check instead of throwing.
    int Index(const std::string& name) {
        vt::Node& ui = app->World().Root().Require("Canvas/UIContainer");
        vt::Node* n = ui.FindChild(name);
        return n ? n->SiblingIndex() : -1;
    }
    // Looks the item up on every call and returns a reference into the live list, so use it at
    // once: a relaunch or a change to the list can leave it dangling. An unknown name throws,
    // which fails the test with that name.
    const PlayerOwnedItem& Own(const std::string& name) {
        for (const auto& i : St().ownedItems)
            if (i.name == name) return i;
        throw std::runtime_error(name);
    }
};

TEST_F(Visits, InvitedBunniesArriveOnceAndTheRulesHold) {
    std::string b = NewEmail("bee"), c = NewEmail("cee"), a = NewEmail("host");
    // Both friends publish before the host exists; Clover's room has a name and no items, enough
    // for a bunny to arrive.
    Published(b, kFriendRoom);
    Published(c, R"("bunnyName": "Clover")");
    Host(a, {b, c});

    // A second press while the first fetch runs makes no second copy.
    Press(FriendRow(0) + "/InviteButton");
    // No NetWait between the two presses, so the first answer cannot have been handled yet and the
    // friend is not marked as invited.
    Press(FriendRow(0) + "/InviteButton");
    NetWait();
    Advance(0.35);
    Step();
    EXPECT_EQ(Message(), b + " has arrived! You can drag their bunny and items.");
    EXPECT_EQ(MessageColour(), "006A0C");
    EXPECT_EQ(CountNamed(b), 1);
    EXPECT_EQ(CountNamed(b + ",DraggableItems"), 1);
    // The bunny is followed directly by its items. The join test expects the same pair at 7 and 8,
    // because a join also puts a wallpaper group at 1 and a behind-the-bunny group at 3, moving 5
    // and 6 up by two.
    EXPECT_EQ(Index(b), 5);
    EXPECT_EQ(Index(b + ",DraggableItems"), 6);
    // One request for two presses: the second was dropped before it reached the server, not merely
    // ignored when its answer came.
    EXPECT_EQ(DatabaseRequests().size(), 1u);
    EXPECT_TRUE(St().friendList[0].invited);
    // The fetched room is kept in the friend's entry of the saved state, which is what lets a
    // visit be rebuilt later without the server.
    EXPECT_EQ(St().friendList[0].multiplayerData.bunnyName, "Biscuit");
    EXPECT_EQ(Text(FriendRow(0) + "/BunnyNameText"), "Biscuit");
    // Only the visitor's cosmetics come along.
    EXPECT_TRUE(Visible(b + ",DraggableItems/sharkcostume"));
    EXPECT_FALSE(Visible(b + ",DraggableItems/duckfloaty"));
    EXPECT_EQ(CountNamed(b + ",DraggableItemsBehindBun"), 0);
    EXPECT_TRUE(Visible(b + "/BunnyFriendName"));
    EXPECT_FLOAT_EQ(Ui(b).LocalPosition().x, 180);
    EXPECT_TRUE(Logged("Saving bunny friend multiplayer data and invited true flag into friendlist data"));

    // The first friend is here already, so this press only changes the message; the counts below
    // confirm that no second copy was made.
    Row(0, "InviteButton");
    EXPECT_EQ(Message(), b + " is already here!");
    Row(1, "InviteButton");
    EXPECT_EQ(Message(), c + " has arrived! You can drag their bunny and items.");
    EXPECT_EQ(CountNamed(b), 1);
    EXPECT_EQ(CountNamed(c), 1);
    // Inviting and joining exclude each other. Both friends are still here, so the join is refused
    // until they have left.
    Row(1, "JoinButton");
    EXPECT_EQ(Message(), "Please have all invited friend(s) leave if you want to join " + c + "'s room");

    // Leaving takes the copies away; the second leave says so.
    Press(FriendRow(0) + "/LeaveButton");
    Step();
    EXPECT_EQ(Message(), b + " has left your room");
    // The bunny and its items are separate nodes, so leaving has to remove both.
    EXPECT_EQ(CountNamed(b), 0);
    EXPECT_EQ(CountNamed(b + ",DraggableItems"), 0);
    Press(FriendRow(0) + "/LeaveButton");
    EXPECT_EQ(Message(), b + " already left");
    EXPECT_EQ(MessageColour(), "BA0004");

    // Deleting asks first; another row action in between starts it over.
    Press(FriendRow(1) + "/DeleteButton");
    EXPECT_EQ(Message(), "Are you sure you want to delete " + c + "? Tap delete again to confirm.");
    // The confirmation holds only for the next press. Delete asks, Leave cancels that, the next
    // Delete asks again and the list still has two friends; only the Delete after that removes
    // one.
    Press(FriendRow(1) + "/LeaveButton");
    Press(FriendRow(1) + "/DeleteButton");
    EXPECT_EQ(St().friendList.size(), 2u);
    Press(FriendRow(1) + "/DeleteButton");
    Step();
    EXPECT_EQ(Message(), "Deleted friend " + c);
    ASSERT_EQ(St().friendList.size(), 1u);
    // The remaining entry is checked by address, since a count of one would also fit the wrong
    // friend being deleted.
    EXPECT_EQ(St().friendList[0].email, b);
    EXPECT_EQ(CountNamed(c), 0);
}

TEST_F(Visits, AJoinHidesTheOwnFurnitureSurvivesARestartWithTheServerDownAndLeavingShowsItAgain) {
    std::string b = NewEmail("room"), d = NewEmail("other"), a = NewEmail("guest");
    // Only the first friend publishes. The second is refused on both buttons because of the visit
    // in progress, so no room of theirs is needed.
    Published(b, kFriendRoom);
    Host(a, {b, d});
    Row(0, "JoinButton");
    EXPECT_EQ(Message(), "You joined " + b + "'s room! You can drag their bunny and items.");
    EXPECT_TRUE(St().friendList[0].joined);
    // Of the host's own things only the furniture gives way to the friend's room; clothes and the
    // host's wallpaper keep their visible flag.
    EXPECT_FALSE(Own("tableandchair").visible);
    EXPECT_TRUE(Own("flannelshirt").visible);
    EXPECT_TRUE(Own("paris").visible);
    // Remembers what the join itself hid, so that leaving shows just that again. The beachtowel
    // was hidden before the join and is therefore not listed.
    EXPECT_EQ(St().ownedItemsHiddenInMultiplayer, std::vector<std::string>{"tableandchair"});
    // The wallpaper group at 1 and the group behind the bunny at 3 exist only for a join; an
    // invite makes neither, as the invite test checks for the second.
    EXPECT_EQ(Index("BunnyFriendWallpapers"), 1);
    EXPECT_EQ(Index(b + ",DraggableItemsBehindBun"), 3);
    EXPECT_EQ(Index(b), 7);
    EXPECT_EQ(Index(b + ",DraggableItems"), 8);
    EXPECT_TRUE(Visible("BunnyFriendWallpapers/river"));
    // Unlike an invite, a join brings the friend's furniture along, split between the groups in
    // front of and behind the bunny.
    EXPECT_TRUE(Visible(b + ",DraggableItems/duckfloaty"));
    EXPECT_TRUE(Visible(b + ",DraggableItemsBehindBun/cushion"));

    Row(1, "InviteButton");
    EXPECT_EQ(Message(), "Please leave " + b + "'s room if you want to invite " + d);
    // Joining the same room again has its own message and must not hide or record the furniture a
    // second time.
    Row(0, "JoinButton");
    EXPECT_EQ(Message(), "You're already in " + b + "'s room!");
    Row(1, "JoinButton");
    EXPECT_EQ(Message(), "Please leave " + b + "'s room if you want to join " + d + "'s room");

    // Shown again during the visit, hidden again by the rebuild, and not brought back by leaving.
    St().ownedItems[3].visible = true;  // beachtowel
    // The flag was changed directly in the state, so it has to be saved here for the relaunch to
    // read it.
    app->Session().Save("test");
    // Nothing is expected to listen there, so the visit can only be rebuilt from the room stored
    // with the friend.
    cloudUrl = "http://127.0.0.1:1";
    Relaunch();
    EXPECT_EQ(CountNamed(b), 1);
    EXPECT_EQ(CountNamed("BunnyFriendWallpapers"), 1);
    EXPECT_TRUE(Visible("BunnyFriendWallpapers/river"));
    // The rebuild hides furniture again but adds nothing to the remembered list, which is why the
    // beachtowel is still hidden after leaving.
    EXPECT_FALSE(Own("beachtowel").visible);
    // Not one request was tried: the room did not come from a fetch that happened to fail quietly.
    EXPECT_TRUE(DatabaseRequests().empty());

    // The relaunched app starts without the multiplayer page open, and the friend rows are on that
    // page.
    OpenMultiplayer();
    Press(FriendRow(0) + "/LeaveButton");
    Step();
    EXPECT_EQ(Message(), "You left " + b + "'s room");
    EXPECT_EQ(CountNamed(b), 0);
    EXPECT_EQ(CountNamed("BunnyFriendWallpapers"), 0);
    EXPECT_TRUE(Own("tableandchair").visible);
    EXPECT_FALSE(Own("beachtowel").visible);
    // Emptied on leaving, so a later visit starts its own list and cannot bring back items from
    // this one.
    EXPECT_TRUE(St().ownedItemsHiddenInMultiplayer.empty());
}

TEST_F(Visits, APrivateRoomOrOneNeverPublishedChangesNothing) {
    std::string p = NewEmail("private"), n = NewEmail("never"), a = NewEmail("knocker");
    Published(p, kFriendRoom, true);
    // An account without a snapshot: the server knows the user but has no room for them, which
    // must read differently from a private room.
    vtc::test::SignUp(*server, n, true);
    Host(a, {p, n});
    // A full copy, taken once the friends are in the list. Comparing it after the four refused
    // presses catches any change to the state, such as a flag set before the answer was known.
    State before = St();
    Row(0, "InviteButton");
    EXPECT_EQ(Message(), p + "'s public settings are set to private!");
    Row(0, "JoinButton");
    EXPECT_EQ(Message(), p + "'s public settings are set to private!");
    Row(1, "InviteButton");
    EXPECT_EQ(Message(), "Invite failed. " + n + " did not click 'Refresh'!");
    Row(1, "JoinButton");
    EXPECT_EQ(Message(), "Join failed. " + n + " did not click 'Refresh'!");
    EXPECT_EQ(St(), before);
    EXPECT_EQ(CountNamed(p), 0);
    EXPECT_EQ(CountNamed(n), 0);
}

TEST_F(Visits, ADeleteWhoseRowNoLongerMatchesFindsItsFriendByAddress) {
    // These friends need no accounts, since deleting works on the local list alone.
    Host(NewEmail("stale"), {"one@example.org", "two@example.org", "three@example.org"});
    // The first press asks about the third friend and remembers who was meant.
    Press(FriendRow(2) + "/DeleteButton");
    // The list changes under the rows (as a cloud load does) before the confirming press.
    St().friendList.erase(St().friendList.begin());
    // With the first friend gone, the list holds two and three at 0 and 1, while this row still
    // says 2, which is past the end. The friend meant is found by address at 1, and two is left.
    Press(FriendRow(2) + "/DeleteButton");
    ASSERT_EQ(St().friendList.size(), 1u);
    EXPECT_EQ(St().friendList[0].email, "two@example.org");
}

TEST_F(Visits, AVisitingBunnyDraggedKeepsItsPlaceInTheFriendsCopy) {
    std::string b = NewEmail("drag");
    Published(b, kFriendRoom);
    Host(NewEmail("dragger"), {b});
    Row(0, "InviteButton");
    Press("Store UI/MenuButton");
    Step(2);
    // The touch is given in screen coordinates, so the bunny's place on the screen is asked for
    // instead of being worked out from its stored position.
    auto at = Ask(R"({"cmd":"node","path":")" + b + R"("})");
    double x = at["screenX"].GetDouble(), y = at["screenY"].GetDouble();
    auto down = Ask(R"({"cmd":"touch","phase":"down","id":0,"x":)" + std::to_string(x) + R"(,"y":)" +
                    std::to_string(y) + "}");
    // Without a node that took the touch the moves below would do nothing, and the position checks
    // would fail for a misleading reason.
    ASSERT_TRUE(down["took"].IsString()) << "nothing took the touch";
    // 100 to the left and 50 up from the stored (180, -200) should give (80, -150). The result
    // passes through screen coordinates and text, hence the tolerance of 0.5.
    Ask(R"({"cmd":"touch","phase":"move","id":0,"x":)" + std::to_string(x - 100) + R"(,"y":)" +
        std::to_string(y + 50) + "}");
    Ask(R"({"cmd":"touch","phase":"up","id":0,"x":)" + std::to_string(x - 100) + R"(,"y":)" +
        std::to_string(y + 50) + "}");
    EXPECT_FLOAT_EQ(St().friendList[0].multiplayerData.bunnyOrientation.x, 180);  // not before 0.3 s
    // Just past the delay, so the new place is now written to the friend's copy of the room, which
    // a rebuild reads.
    Advance(0.35);
    EXPECT_NEAR(St().friendList[0].multiplayerData.bunnyOrientation.x, 80, 0.5);
    EXPECT_NEAR(St().friendList[0].multiplayerData.bunnyOrientation.y, -150, 0.5);
    EXPECT_TRUE(Logged("Saving bunny friend orientation in friendlist multiplayer data bunny orientation"));
    EXPECT_FALSE(app->Session().dragging);
}

TEST_F(Visits, VisitingBunniesStudyAlongWithTheirOwnBook) {
    std::string b = NewEmail("study");
    Published(b, kFriendRoom);
    Host(NewEmail("student"), {b});
    Row(0, "InviteButton");
    Press("Store UI/MenuButton");
    Script& s = *Script::Instance();
    // The session is started through the script's own button handlers, in the order a user meets
    // them: the study button, the timer mode with its confirmation, then start.
    s.StudyButton();
    s.TimerModeButton();
    Ui("Study Settings UI/TimerModePrompt/RadioButtons/" + std::string(ScriptTimer::STOPWATCH))
        .GetComponent<vt::Toggle>()
        ->Press();
    s.TimerModeOk();
    s.StartStudyButton();
    Step();
    EXPECT_TRUE(Visible(b + "/StudyAccessories"));
    // The friend's room lists no book, and the backup book is the one shown.
    EXPECT_TRUE(Visible(b + "/StudyAccessories/StudyBookBackup"));
    EXPECT_TRUE(Visible(b + "/SparkleEffect"));  // still in the friend's gold, not the user's colour
    // The host's room has no bun colour, so the host's own bunny does not sparkle; the friend's
    // sparkle comes from the goldBun in the published room.
    EXPECT_FALSE(Visible("Bunny/SparkleEffect"));
    // Stopping takes two calls, the request and its confirmation, and the visitors put their
    // things away only after the second.
    s.StopStudyingButton();
    s.StopStudyYes();
    Step();
    EXPECT_FALSE(Visible(b + "/StudyAccessories"));
    EXPECT_TRUE(Visible(b + "/MouthExpressions/HappySmile"));
}

}  // namespace
}  // namespace vantorel
#endif
