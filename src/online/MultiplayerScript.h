#pragma once
// The multiplayer page `MultiplayerUI` of the store: publishing the room, its privacy, the preview of the
// last published room and the friend list; and the visits of friends' bunnies, which are rebuilt at
// start-up before the page is first shown (so those operations are static and need no page).
#include <set>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Node.h"

namespace vantorel {

struct Friend;
struct Multiplayer;

class MultiplayerScript final : public vt::Component {
  public:
    std::string_view TypeName() const override { return "MultiplayerScript"; }
    void Awake() override;
    void OnEnable() override;

    static constexpr float kPreviewScale = 0.28f;
    // The page's one message line: refusals and failures in red, progress and success in green.
    static constexpr const char* kRed = "BA0004";
    static constexpr const char* kGreen = "006A0C";
    // What the page says when an online action needs a signed-in hosted account.
    static constexpr const char* kLogInFirst = "Please log in to your cloud account first!";

    // ---- publishing and privacy
    void SnapshotRoomButton();
    vt::Task SaveSnapshot();
    void PublicToggleOnValueChanged(bool value);
    vt::Task SavePublicToggle();
    void DisplayPublicToggle();
    vt::Task ShowLastSnapshot();
    // Lifetime study hours: the sum over all recorded sessions, fractions kept.
    static double LifetimeStudyHours();

    // ---- friends
    void GenerateFriendList();
    void AddFriendButton();
    void AddFriendConfirm(const std::string& email);
    void HelpButton();

    // Gives a copy of the bunny (a visiting bunny, the preview's) the look of an emotion, an action and a
    // worn colour, without touching what the user's own bunny last did.
    static void SetBunAppearance(std::string_view emotion, std::string_view action, vt::Node& bunny,
                                 std::string_view bunnyColorState);

    // ---- visits (static: start-up and the session timer reach them before the page exists)
    static void DisplayBunnyFriends();
    static void SetAllBunAppearances(std::string_view emotion, std::string_view action);
    static void DisplayOwnedItems();
    static void CloneWallpapers(int siblingIndex);
    static void CloneDraggableItemsBehindBun(const std::string& email, int siblingIndex);
    static void CloneDraggableItems(const std::string& email, int siblingIndex);
    static void CloneBunny(int siblingIndex, const Friend& f);
    static void CloneBunny(int siblingIndex, const Multiplayer& multiplayerData, const std::string& email);

    // The page's controller, once the page has been shown; null before.
    static MultiplayerScript* Instance();
    // Writes the page's message line in one of the two colours ("" empties it).
    static void ShowMessage(std::string_view text, const char* hex);

    // Friends whose room is being fetched: a second press meanwhile starts nothing.
    std::set<std::string> fetching;

    // A row's invite or join: nothing starts while this friend's room is being fetched.
    void StartInvite(const std::string& email);
    void StartJoin(const std::string& email);
    vt::Task Invite(std::string email);
    vt::Task Join(std::string email);
    void Leave(const std::string& email);
    void Delete(const std::string& email, int rowIndex);

  private:
    void BindControls();
    void FillPreviewExceptions();
    void Run(vt::Task task);
    vt::NodeRef message_, rowTemplate_, content_;
};

}  // namespace vantorel
