// Publishing the room, its privacy and the friend list against a real server: each user on a data folder
// of their own, driven through the automation driver.
#ifdef VT_CLOUD_BINARY
#include <gtest/gtest.h>

#include "online/RoomKey.h"
#include "online/multiplayer_fixture.h"
#include "platform/services/HttpClient.h"

namespace vantorel {
namespace {

using testing::MultiplayerFixture;

// A null key marks an address that must be refused: one with a slash, a hash or a control
// character, or an empty one. A hex escape in a C++ literal takes every hex digit that follows, so
// a new row whose next letter is a to f needs the literal split there.
TEST(RoomKey, DotsBecomeCommasAndOnlyAsciiLettersAreLowered) {
    struct Case {
        const char* email;
        const char* key;  // null: refused
    } cases[] = {
        {"Ann.Lee@Example.ORG", "ann,lee@example,org"},
        {"IRMAK@posta.com.tr", "irmak@posta,com,tr"},            // no dotless i, whatever the locale
        {"\xC3\x96zge@example.org", "\xC3\x96zge@example,org"},  // other letters stay
        {"a/b@example.org", nullptr},
        {"a#b@example.org", nullptr},
        {"", nullptr},
        {"bad\x01@example.org", nullptr},
    };
    for (const Case& c : cases) {
        auto key = online::RoomKey(c.email);
        if (c.key) {
            // Ends the test before an empty result is dereferenced below.
            ASSERT_TRUE(key) << c.email;
            EXPECT_EQ(*key, c.key);
        } else {
            EXPECT_FALSE(key) << c.email;
        }
    }
}

// The tests of this suite share one server, so a room or account made by one is still there for
// the next. Addresses from NewEmail or Serial keep them apart.
struct Multiplayer : MultiplayerFixture {};

TEST_F(Multiplayer, SignedOutOrUnverifiedEveryActionIsRefusedAndNothingIsSent) {
    LaunchOnline();
    OpenMultiplayer();
    Press(kPage + "/SnapshotRoom");
    EXPECT_EQ(Message(), "Please log in to your cloud account first!");
    EXPECT_EQ(MessageColour(), "BA0004");
    // No request was started, so the button is not locked as it is during a refresh.
    EXPECT_TRUE(Interactable(kPage + "/SnapshotRoom"));
    Press(kPage + "/AddFriendButton");
    EXPECT_EQ(Message(), "Please log in to your cloud account first!");
    EXPECT_FALSE(Visible(kPage + "/FriendList/AddFriendInputFieldHidden"));
    Ask(R"({"cmd":"set","path":"Store UI/MultiplayerUI/PublicToggle","value":false})");
    EXPECT_EQ(Message(), "Please log in to your cloud account first!");
    // The switch was set to false, but a refused change leaves the stored flag at true.
    EXPECT_TRUE(St().multiplayerSnapshot.publicToggle);
    EXPECT_TRUE(DatabaseRequests().empty());
}

TEST_F(Multiplayer, PublishingSendsTheVisibleItemsAndTheHoursUnderTheLowerCaseKey) {
    std::string typed = "Pub.Lisher" + std::to_string(Serial()) + "@Example.org";
    std::string email = online::AsciiLower(typed);
    std::string key = *online::RoomKey(typed);
    // Checks the expected key itself, so that the path comparison below really proves dots and
    // capitals are gone.
    ASSERT_EQ(key.find_first_of(".ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos);
    // Two sessions: 1.5 h and 20 min.
    LaunchUser(email, R"("ownedItems": [
        {"name": "flannelshirt", "x": 10, "y": 20, "scaleX": 1.5, "scaleY": 1.5, "rotation": 30, "visible": true, "category": "cosmetics"},
        {"name": "rainbow", "visible": false, "category": "misc"},
        {"name": "paris", "visible": true, "category": "wallpaper"}],
      "stats": {"sessionBlocks": [{"sessionStarted": 639000000000000000, "sessionEnded": 639000054000000000},
                                  {"sessionStarted": 639000100000000000, "sessionEnded": 639000112000000000}]})",
               typed);
    OpenMultiplayer();
    EXPECT_TRUE(Visible(kPage + "/PreviewNoDataMsg"));
    Ask(R"({"cmd":"set","path":"Store UI/MultiplayerUI/PublicToggle","value":false})");
    EXPECT_EQ(Message(), "Please click 'Refresh' before changing privacy settings!");
    EXPECT_TRUE(St().multiplayerSnapshot.publicToggle);
    // Puts the switch back in line with the stored flag, so that setting it to false after the
    // refresh is a real change.
    Ask(R"({"cmd":"set","path":"Store UI/MultiplayerUI/PublicToggle","value":true})");

    // The message and the lock on the button appear at once, before the server answers. The lock
    // outlasts the answer by a second, which is why the test first waits for the network and then
    // advances the clock by 1.05 s.
    Press(kPage + "/SnapshotRoom");
    EXPECT_EQ(Message(), "Refreshing scene...");
    EXPECT_EQ(MessageColour(), "006A0C");
    EXPECT_FALSE(Interactable(kPage + "/SnapshotRoom"));
    NetWait();
    EXPECT_FALSE(Interactable(kPage + "/SnapshotRoom"));  // one more second
    Advance(1.05);
    EXPECT_EQ(Message(), "Refresh success");
    EXPECT_TRUE(Interactable(kPage + "/SnapshotRoom"));
    // The key still contains "@" and commas, so the expected path is percent-encoded as in the
    // request.
    EXPECT_EQ(DatabaseRequests().back(), "PUT /v1/db/multiplayer/" + vt::PercentEncode(key) + " 204");
    EXPECT_FALSE(St().isFirstMultiplayerSnapshot);
    // Of the three owned items the invisible rainbow is left out, so paris moves up to index 1.
    ASSERT_EQ(St().multiplayerSnapshot.ownedItems.size(), 2u);
    EXPECT_EQ(St().multiplayerSnapshot.ownedItems[1].name, "paris");
    // The session times count 100 ns ticks: 54,000,000,000 of them are 5400 s or 1.5 h, and
    // 12,000,000,000 are 1200 s or a third of an hour. The sum, 1.8333, is logged as 1.83.
    EXPECT_DOUBLE_EQ(St().multiplayerSnapshot.studyHours, 1.5 + 1.0 / 3);
    EXPECT_TRUE(Logged("Lifetime study hours: 1.83"));
    EXPECT_TRUE(Logged("Saving last snapshot multiplayer"));
    Step(2);
    EXPECT_FALSE(Visible(kPage + "/PreviewNoDataMsg"));
    EXPECT_TRUE(Visible(kPage + "/Preview/DraggableItemsPreview/flannelshirt"));
    EXPECT_FLOAT_EQ(Ui(kPage + "/Preview/BunnyPreview").LocalScale().x, 0.28f);
    EXPECT_TRUE(Visible(kPage + "/Preview/WallpapersPreview/paris"));
    EXPECT_FALSE(Visible(kPage + "/Preview/WallpapersPreview/bgBedroom"));

    // What a friend reads is what was sent.
    std::string room = ReadRoom(email, key);
    // The quotes are part of the search text, so only a whole JSON string with that name matches.
    EXPECT_NE(room.find("\"flannelshirt\""), std::string::npos) << room;
    EXPECT_EQ(room.find("\"rainbow\""), std::string::npos) << room;

    // Moving an item afterwards changes nothing published until the next refresh.
    St().ownedItems[0].x = 99;
    Step();
    // The snapshot holds its own copy of the items: x is still the 10 given at launch while the
    // live item has 99.
    EXPECT_FLOAT_EQ(St().multiplayerSnapshot.ownedItems[0].x, 10);

    // The same change that was refused before the first refresh is now accepted.
    Ask(R"({"cmd":"set","path":"Store UI/MultiplayerUI/PublicToggle","value":false})");
    EXPECT_EQ(Message(), "Saving privacy settings...");
    NetWait();
    EXPECT_EQ(Message(), "Saving privacy settings success");
    EXPECT_FALSE(St().multiplayerSnapshot.publicToggle);
    EXPECT_EQ(Text(kPage + "/PrivacyDescription"),
              "Your room is private. Visitors cannot access your room or invite you.");
    // A privacy change writes just the flag's own path under the room and does not send the items
    // again.
    EXPECT_EQ(DatabaseRequests().back(),
              "PUT /v1/db/multiplayer/" + vt::PercentEncode(key) + "/publicToggle 204");
    // The owner's read above returned the items; another verified user gets nothing but the flag
    // once the room is private.
    EXPECT_EQ(ReadRoom(email, key, /*asOther=*/true), R"({"publicToggle":false})");
}

TEST_F(Multiplayer, AServerDownGivesTheFailureMessagesAndChangesNothing) {
    std::string email = NewEmail("down");
    // Signing in needs the working server, so the address is swapped only afterwards and takes
    // effect with the relaunch. The first-snapshot flag is preset to false because otherwise the
    // privacy change would be refused before any request is tried.
    LaunchUser(email, R"("isFirstMultiplayerSnapshot": false)");
    cloudUrl = "http://127.0.0.1:1";  // nothing answers there
    Relaunch();
    OpenMultiplayer();
    Press(kPage + "/SnapshotRoom");
    NetWait();
    // A failed refresh holds its result back for the same extra second as a successful one.
    Advance(1.05);
    EXPECT_EQ(Message(), "Refresh failed");
    EXPECT_EQ(MessageColour(), "BA0004");
    EXPECT_TRUE(Interactable(kPage + "/SnapshotRoom"));
    Ask(R"({"cmd":"set","path":"Store UI/MultiplayerUI/PublicToggle","value":false})");
    NetWait();
    EXPECT_EQ(Message(), "Saving privacy settings failed");
    EXPECT_TRUE(St().multiplayerSnapshot.publicToggle);
    // The switch shows what the user chose; the description, what is stored.
    EXPECT_FALSE(Ask(R"({"cmd":"node","path":"Store UI/MultiplayerUI/PublicToggle"})")["isOn"].GetBool());
    EXPECT_EQ(Text(kPage + "/PrivacyDescription"),
              "Your room is public. Visitors can access your room or invite you.");
}

// The rows run in order against one growing list, so their order matters: the duplicate is refused
// only because the row before it added that address, trimmed and lowercased. An empty message
// means the friend was accepted and no error is left on the page.
TEST_F(Multiplayer, AddingAFriendFollowsEveryRule) {
    std::string own = NewEmail("self");
    LaunchUser(own);
    OpenMultiplayer();
    Press(kPage + "/AddFriendButton");
    EXPECT_TRUE(Visible(kPage + "/FriendList/AddFriendInputFieldHidden"));
    struct Case {
        std::string typed, message;
    } cases[] = {
        {"   ", "Please enter valid email address"},
        {"friend.example.org", "Email address is missing @ symbol"},
        {"  Best.Friend@Example.ORG ", ""},
        {"best.friend@example.org", "Friend already added!"},
        {own, "You cannot add yourself as a friend!"},
        {"TEAM@vantorel.example", "Nice try, but you cannot add the devs :)!"},
        {"a/b@example.org", "Please enter valid email address"},
        {"second@example.org", ""},
        {"third@example.org", ""},
    };
    for (const Case& c : cases) {
        AddFriend(c.typed);
        EXPECT_EQ(Message(), c.message) << c.typed;
        // An accepted address leaves no text, so there is no colour to check.
        if (!c.message.empty()) {
            EXPECT_EQ(MessageColour(), "BA0004");
        }
    }
    // Three rows of the table are accepted. The assertion stops the test before a shorter list is
    // indexed.
    ASSERT_EQ(St().friendList.size(), 3u);
    EXPECT_EQ(St().friendList[0].email, "best.friend@example.org");
    EXPECT_TRUE(Logged("Saving new friend: best.friend@example.org"));
    Step();  // the rows of the earlier lists are gone at the end of a frame
    auto content = Ask(R"({"cmd":"node","path":"Store UI/MultiplayerUI/FriendList/Scrollable/Content"})");
    ASSERT_EQ(content["children"].Size(), 3u);
    // Each row takes 140 plus a gap of 10, so three rows give 450 and row 1 sits 150 below row 0.
    EXPECT_FLOAT_EQ(content["height"].GetFloat(), 3 * (140 + 10));
    EXPECT_EQ(Text(kPage + "/FriendList/Scrollable/Content/2/EmailText"), "third@example.org");
    EXPECT_EQ(Text(kPage + "/FriendList/Scrollable/Content/0/StudyHoursText"), "0 hrs");
    EXPECT_FLOAT_EQ(Ui(kPage + "/FriendList/Scrollable/Content/1").LocalPosition().y, -150);
    EXPECT_TRUE(DatabaseRequests().empty());  // the list is the device's own
}

TEST_F(Multiplayer, HelpOpensTheConfiguredVideo) {
    LaunchUser(NewEmail("help"));
    OpenMultiplayer();
    Press(kPage + "/HelpButton");
    // The document needs a name of its own because the array taken from it refers to its memory;
    // taken from a temporary, it would dangle.
    auto answer = Ask(R"({"cmd":"links"})");
    auto links = answer["links"].GetArray();
    ASSERT_EQ(links.Size(), 1u);
    EXPECT_EQ(std::string(links[0]["target"].GetString()), "https://vantorel.example/help/rooms");
    EXPECT_TRUE(Logged("Opening yt link"));
}

// For this account, neither the rule against adding oneself nor the one against adding the
// developers applies, though an ordinary user meets both. The address is fixed, so another test
// signing it up would meet the same account on the shared server.
TEST_F(Multiplayer, ADeveloperMayAddThemselves) {
    LaunchUser("art@vantorel.example");
    OpenMultiplayer();
    AddFriend("art@vantorel.example");
    AddFriend("team@vantorel.example");
    EXPECT_EQ(St().friendList.size(), 2u);
}

}  // namespace
}  // namespace vantorel
#endif
