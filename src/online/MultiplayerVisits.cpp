// Friends' bunnies visiting this room (invite) and this bunny visiting a friend's room (join): the copies
// of the friend's bunny and room under `UIContainer`, kept in the saved state and rebuilt at start-up.
// Objects named after an address are found by name among `UIContainer`'s children, never as a path.
#include <algorithm>
#include <memory>
#include <stdexcept>

#include "bunny/BunnyLook.h"
#include "core/AppSession.h"
#include "core/state/StateJson.h"
#include "online/BunnyFriendDraggable.h"
#include "online/MultiplayerScript.h"
#include "online/OnlineUi.h"
#include "online/RoomKey.h"
#include "platform/Platform.h"
#include "platform/engine/Guarded.h"
#include "platform/log/Log.h"
#include "platform/services/AuthService.h"
#include "platform/services/CloudDatabase.h"
#include "store/Catalogue.h"
#include "store/RoomDrag.h"
#include "store/ScriptRoom.h"
#include "store/ShopManagerScript.h"

namespace vantorel {
namespace {

// Carries no address, unlike the other copies: JoinRefusal lets one room be joined at a time, so
// there is at most one such wallpaper copy in use.
constexpr const char* kFriendWallpapers = "BunnyFriendWallpapers";
// Appended to the friend's address to name the layer copy. The bunny's copy bears the bare
// address, so the suffix keeps the three apart among the same siblings.
constexpr const char* kBehind = ",DraggableItemsBehindBun";
constexpr const char* kItems = ",DraggableItems";

// For code inside a Guarded block, where the exception ends the operation; the static entry points
// that may run early test FindUI themselves first.
vt::Node& UI() {
    vt::Node* ui = Session().FindUI();
    if (!ui) throw std::runtime_error("the main scene is not there");
    return *ui;
}

// Nested calls, first the layer and then the item, name in the error the level at which the
// look-up failed.
vt::Node& Named(vt::Node& parent, const std::string& name) {
    vt::Node* n = parent.FindChild(name);
    if (!n) throw std::runtime_error(parent.Name() + " has no child \"" + name + "\"");
    return *n;
}

// A name that is not there is no error. Leave relies on this when it ends an invite, which made no
// layer behind the bunny.
void DestroyNamed(const std::string& name) {
    if (vt::Node* n = UI().FindChild(name)) {
        n->SetName("");  // gone for every later look-up, also before the end of the frame
        n->Destroy();
    }
}

vt::Node& Insert(std::unique_ptr<vt::Node> copy, int siblingIndex) {
    vt::Node& ui = UI();
    // With four children, an index of 7 becomes 4, which puts the copy at the end.
    int at = std::clamp(siblingIndex, 0, static_cast<int>(ui.ChildCount()));
    return ui.AddChild(std::move(copy), at);
}

// The pointer goes into the friend list, so adding or erasing a friend or loading a state makes it
// invalid. Do not keep it across a co_await; look the friend up again.
Friend* FriendNamed(const std::string& email) {
    for (Friend& f : Session().state->friendList)
        if (f.email == email) return &f;
    return nullptr;
}

// Uses the published position and scale as they are, for the copies stand in a room of full size;
// the preview shrinks them instead.
void Show(vt::Node& node, const PlayerOwnedItem& item, float depthScale) {
    node.SetLocalPosition({item.x, item.y, 0});
    node.SetLocalScale({item.scaleX, item.scaleY, depthScale});
    node.SetRotation(item.rotation);
    node.SetActive(item.visible);
}

const vt::CloudUser* CurrentUser() {
    vt::AuthService* auth = vt::Platform::Current().auth;
    return auth ? auth->CurrentUser() : nullptr;
}

// Both refusals come back as failed tasks, so FetchVisitRoom handles them in the same branch as a
// failed read.
std::shared_ptr<vt::CloudTask> FetchRoom(const std::string& email) {
    auto refused = [](const char* why) {
        auto t = std::make_shared<vt::CloudTask>();
        t->Fail("", why);
        return t;
    };
    vt::CloudDatabase* db = vt::Platform::Current().database;
    if (!db) return refused("the cloud services are not set up");
    std::optional<std::string> key = online::RoomKey(email);
    if (!key) return refused("the address gives no room key");
    return db->GetValue("multiplayer/" + *key);
}

// A read that succeeds may still bring nothing: no text, blanks, null or an empty object all count
// as a room never published.
bool EmptyJson(const std::optional<std::string>& json) {
    if (!json) return true;
    std::string t = online::Trim(*json);
    return t.empty() || t == "null" || t == "{}";
}

// Where a visit's own-room rule refuses, the red line that says why; empty when the visit may start.
std::string InviteRefusal(const std::string& email) {
    const auto& friends = Session().state->friendList;
    // Two passes, so that "already here" wins over a joined room wherever the two friends stand in
    // the list. Other invited friends are no obstacle: several may visit at once, but none while
    // the user is in a joined room.
    for (const Friend& f : friends)
        if (f.email == email && f.invited) {
            vt::log::Info("Invite - invited friend is already here, do nothing");
            return email + " is already here!";
        }
    for (const Friend& f : friends)
        if (f.joined) {
            vt::log::Info("Invite - currently in a joined room, don't invite");
            return "Please leave " + f.email + "'s room if you want to invite " + email;
        }
    return "";
}

std::string JoinRefusal(const std::string& email) {
    // Stricter than an invite: one invited or joined friend is enough to refuse. The first such
    // friend in the list decides which of the three messages is shown.
    for (const Friend& f : Session().state->friendList) {
        if (!f.invited && !f.joined) continue;
        vt::log::Info("Join - somebody is invited or joined already, do nothing");
        if (f.invited)
            return "Please have all invited friend(s) leave if you want to join " + email + "'s room";
        if (f.email == email) return "You're already in " + email + "'s room!";
        return "Please leave " + f.email + "'s room if you want to join " + email + "'s room";
    }
    return "";
}

// Null means the account may go on. The caller supplies the words for an unverified address, since
// they name the action.
const char* AccountRefusal(const char* unverified) {
    const vt::CloudUser* user = CurrentUser();
    if (!user) return MultiplayerScript::kLogInFirst;
    if (!user->emailVerified) return unverified;
    return nullptr;
}

// The room's controller may be missing, as visits are also rebuilt at start-up; then there is
// nothing to redraw.
void RedisplayOwnRoom() {
    if (ScriptRoom* room = Session().controllers.room) room->DisplayOwnedItems();
}

// Already hidden items do not qualify, so Join does not list them and Leave does not bring them
// out. Wallpaper, cosmetics and bunny colour keep their flags during a visit.
bool HiddenWhileJoined(const PlayerOwnedItem& item) {
    return item.visible && item.category != "wallpaper" && item.category != "cosmetics" &&
           item.category != "buncolor";
}

}  // namespace

// ---- the look of a copy

void MultiplayerScript::SetBunAppearance(std::string_view emotion, std::string_view action, vt::Node& bunny,
                                         std::string_view bunnyColorState) {
    // A copy does not eat; studying shows its own book, not the room's.
    std::string_view a = action == "munch1" || action == "munch2" ? std::string_view() : action;
    // The book is looked up inside the copy, so the room's own book is left as it is.
    bunny::Apply(bunny, bunny.Find("StudyAccessories/StudyBookBackup"), emotion, a, bunnyColorState);
}

// Gives the same emotion and action to the bunny of each friend who is invited or joined, in that
// friend's own colour. It does nothing until both the state and the interface exist.
void MultiplayerScript::SetAllBunAppearances(std::string_view emotion, std::string_view action) {
    if (!Session().state || !Session().FindUI()) return;
    vt::Guarded(vt::GuardPolicy::Prefixed("SetAllBunAppearances catched: "), [&] {
        for (const Friend& f : Session().state->friendList) {
            if (!f.invited && !f.joined) continue;
            // Stays empty when the friend's room holds no bunny colour. The first one found is
            // taken without a look at its flag, since SaveSnapshot publishes visible items only.
            std::string colour;
            for (const PlayerOwnedItem& item : f.multiplayerData.ownedItems)
                if (item.category == "buncolor") {
                    colour = item.name;
                    break;
                }
            // A friend flagged as visiting must already have a bunny copy: a missing one throws,
            // and the friends after it are not updated.
            SetBunAppearance(emotion, action, Named(UI(), f.email), colour);
        }
    });
}

// ---- the copies

void MultiplayerScript::CloneWallpapers(int siblingIndex) {
    std::unique_ptr<vt::Node> copy = Named(UI(), "Wallpapers").Clone();
    copy->SetName(kFriendWallpapers);
    // The copy starts as the bare bedroom, whatever the user's own wallpaper; DisplayOwnedItems
    // then puts up the friend's.
    for (std::size_t i = 0; i < copy->ChildCount(); ++i) copy->Child(i)->SetActive(false);
    Named(*copy, "bgBedroom").SetActive(true);
    Insert(std::move(copy), siblingIndex);
}

namespace {

// Copies one of the user's own item layers to serve as the friend's. What is shown in it is
// decided later by DisplayOwnedItems from the friend's record.
void CloneItemLayer(const char* layer, const std::string& name, int siblingIndex) {
    std::unique_ptr<vt::Node> copy = Named(UI(), layer).Clone();
    copy->SetName(name);
    for (std::size_t i = 0; i < copy->ChildCount(); ++i) {
        vt::Node& child = *copy->Child(i);
        // The copied drag script belongs to the user's own items, so it is switched off and the
        // friend's variant is added in its place.
        if (auto* drag = child.GetComponent<DragScript>()) drag->SetEnabled(false);
        child.AddComponent<BunnyFriendDraggableItem>();
        child.SetActive(false);
    }
    Insert(std::move(copy), siblingIndex);
}

}  // namespace

void MultiplayerScript::CloneDraggableItemsBehindBun(const std::string& email, int siblingIndex) {
    CloneItemLayer("DraggableItemsBehindBun", email + kBehind, siblingIndex);
}

void MultiplayerScript::CloneDraggableItems(const std::string& email, int siblingIndex) {
    CloneItemLayer("DraggableItems", email + kItems, siblingIndex);
}

void MultiplayerScript::CloneBunny(int siblingIndex, const Friend& f) {
    CloneBunny(siblingIndex, f.multiplayerData, f.email);
}

// Takes the record apart from the friend, because Invite and Join build the bunny before they
// store the record in the list.
void MultiplayerScript::CloneBunny(int siblingIndex, const Multiplayer& data, const std::string& email) {
    vt::Node& ui = UI();
    std::unique_ptr<vt::Node> copy = Named(ui, "Bunny").Clone();
    const PlayerOwnedItem& o = data.bunnyOrientation;
    copy->SetLocalScale({o.scaleX, o.scaleY, 0});
    copy->SetRotation(o.rotation);
    copy->SetLocalPosition({o.x, o.y, 0});
    // The address is the key by which SetAllBunAppearances and Leave find this bunny again.
    copy->SetName(email);
    copy->SetActive(true);
    copy->AddComponent<BunnyFriendDraggable>();
    std::unique_ptr<vt::Node> label = Named(ui, "BunnyFriendNameTemplate").Clone();
    label->SetName("BunnyFriendName");
    label->SetActive(true);
    // The label becomes a child of the bunny, so it moves and goes with it.
    vt::Node& placedLabel = copy->AddChild(std::move(label));
    if (vt::Node* text = placedLabel.Find("Text")) online::SetText(*text, data.bunnyName);
    // Inserted last, when the bunny is complete with its drag script and label.
    Insert(std::move(copy), siblingIndex);
}

// Applies the friends' published items to the copies, which must exist by now. A joined room is
// shown whole; an invited friend brings just the cosmetics, and not those drawn behind the bunny,
// as an invite makes no layer for them.
void MultiplayerScript::DisplayOwnedItems() {
    if (!Session().state) return;
    vt::Guarded(vt::GuardPolicy::Prefixed("Multiplayer DisplayOwnedItems catched: "), [&] {
        const Catalogue& catalogue = ShopManagerScript::StoreCatalogue();
        vt::Node& ui = UI();
        for (const Friend& f : Session().state->friendList) {
            if (!f.invited && !f.joined) continue;
            for (const PlayerOwnedItem& item : f.multiplayerData.ownedItems) {
                if (catalogue.DrawnBehindBunny(item.name)) {
                    if (f.joined) Show(Named(Named(ui, f.email + kBehind), item.name), item, 1);
                } else if (item.category == "wallpaper") {
                    // An invited friend's wallpaper does not change this room, and no wallpaper
                    // copy exists for an invite.
                    if (!f.joined) continue;
                    vt::Node& walls = Named(ui, kFriendWallpapers);
                    Named(walls, item.name).SetActive(item.visible);
                    // The bedroom backdrop gives way to a visible wallpaper and comes back for a
                    // hidden one.
                    Named(walls, "bgBedroom").SetActive(!item.visible);
                } else if (item.category == "buncolor") {
                } else if (item.category == "animated_undraggable") {
                    // Bunny colours fall into the empty branch above: SetAllBunAppearances applies
                    // them, and without that branch a joined friend's colour would be looked for
                    // as an item.
                    if (!f.joined) continue;
                    vt::Node& n = Named(Named(ui, f.email + kItems), item.name);
                    n.SetActive(item.visible);
                    // These effects have no place of their own to be dragged to, so the script
                    // that CloneItemLayer gave them is switched off.
                    if (auto* drag = n.GetComponent<BunnyFriendDraggableItem>()) drag->SetEnabled(false);
                } else if (item.category == "cosmetics" || f.joined) {
                    // Cosmetics are shown for invited and joined friends alike; other items for a
                    // joined friend alone.
                    Show(Named(Named(ui, f.email + kItems), item.name), item, 1);
                }
            }
        }
    });
}

// Recreates the visits from the flags and records in the saved state, without asking the cloud.
// The copies come first, then their looks and items, since both of those steps look the copies up
// by name.
void MultiplayerScript::DisplayBunnyFriends() {
    if (!Session().state || !Session().FindUI()) return;
    vt::Guarded(vt::GuardPolicy::Prefixed("Display bunny friends catched: "), [&] {
        State& s = *Session().state;
        for (const Friend& f : s.friendList) {
            if (f.joined) {
                // Each insertion pushes back what stands at or after its index. With enough
                // children, this layer goes in at 2 and moves to 3 when the wallpapers enter at 1;
                // the items go in at 7 and move to 8 when the bunny takes 7. So the bunny stands
                // between the friend's two item layers.
                CloneDraggableItemsBehindBun(f.email, 2);
                CloneWallpapers(1);
                CloneDraggableItems(f.email, 7);
                CloneBunny(7, f);
                // Hides the user's items again for the joined room. The list of names that Leave
                // restores is not touched here; it stays as Join saved it.
                for (PlayerOwnedItem& item : s.ownedItems)
                    if (HiddenWhileJoined(item)) item.visible = false;
                ScriptRoom::SavePlayerOwnedData();
                RedisplayOwnRoom();
            } else if (f.invited) {
                // Both go in at 5, so the bunny ends at 5 and its items at 6, above it.
                CloneDraggableItems(f.email, 5);
                CloneBunny(5, f);
            }
        }
        // Runs once after the loop, when each flagged friend has a bunny; inside the loop it would
        // throw on friends not yet copied.
        SetAllBunAppearances("happy", "");
        DisplayOwnedItems();
    });
}

// ---- the row operations

namespace {

// The friend's published room for an invite or a join, read once: `json` stays empty when there is none
// to use (a failed read only logs; a room never published says so).
vt::Task FetchVisitRoom(std::string kind, std::string email, std::optional<std::string>& json) {
    // `json` refers to a variable of the waiting caller, so this task has to be awaited while that
    // variable lives. `kind` and `email` are taken by value and survive the waits.
    vt::log::Info(kind + " - fetching bunny friend data");
    auto task = FetchRoom(email);
    co_await vt::Until([&task] { return task->IsCompleted(); });
    co_await vt::Wait(0.3);
    if (task->IsFaulted()) {
        vt::log::Info(kind + " - fetch fail");
        vt::log::Error(kind + " fetch: " + task->ErrorMessage());
        co_return;
    }
    // Reached by a read that worked; whether it found a room is decided by the text it brought.
    std::optional<std::string> read = task->RawJson();
    if (EmptyJson(read)) {
        vt::log::Info(kind + " - no bunny friend data exists");
        MultiplayerScript::ShowMessage(kind + " failed. " + email + " did not click 'Refresh'!",
                                       MultiplayerScript::kRed);
        co_return;
    }
    vt::log::Info(kind + " - fetch bunny friend data success");
    // The one place where `json` is set, so a caller that finds it empty can stop without a
    // message of its own.
    json = std::move(read);
}

}  // namespace

void MultiplayerScript::StartInvite(const std::string& email) {
    // The insert fails when the address is already in the set. Invite and join share it, so a join
    // pressed while the same friend's invite is loading starts nothing, while another friend's may
    // run.
    if (!fetching.insert(email).second) return;
    Run(Invite(email));
}

void MultiplayerScript::StartJoin(const std::string& email) {
    if (!fetching.insert(email).second) return;
    Run(Join(email));
}

// Checks the account and the rules, fetches the room, then checks the rules again before anything
// is copied. The address is taken by value because the caller's string may be gone by the time the
// coroutine resumes.
vt::Task MultiplayerScript::Invite(std::string email) {
    // Its destructor takes the address out of `fetching` on each way out, early returns included.
    // Without that, the friend could not be invited or joined again while the page lives.
    struct Done {
        std::set<std::string>& set;
        std::string email;
        ~Done() { set.erase(email); }
    } done{fetching, email};
    if (const char* refusal = AccountRefusal("Please verify your email before inviting a friend")) {
        ShowMessage(refusal, kRed);
        co_return;
    }
    // Tested before the fetch, so a visit that cannot start costs no read.
    if (std::string why = InviteRefusal(email); !why.empty()) {
        ShowMessage(why, kRed);
        co_return;
    }
    std::optional<std::string> json;
    co_await FetchVisitRoom("Invite", email, json);
    if (!json) co_return;
    // The rules again: the list may have changed while the room was on its way (a join, a delete, a load).
    if (std::string why = InviteRefusal(email); !why.empty()) {
        ShowMessage(why, kRed);
        co_return;
    }
    // The friend may have been deleted from the list while the room was loading.
    if (!FriendNamed(email)) co_return;
    vt::Guarded(
        vt::GuardPolicy::Prefixed("Invite - applying bunny friend data to clone bunny failed: "), [&] {
            ParseResult<Multiplayer> parsed = FromJson<Multiplayer>(*json);
            // Thrown, so that a record that cannot be read ends in the guard like any other
            // failure here and nothing has been copied yet.
            if (!parsed) throw std::runtime_error(parsed.error);
            // The flag is part of the friend's record, so privacy can be judged only after the
            // fetch.
            if (!parsed.value->publicToggle) {
                ShowMessage(email + "'s public settings are set to private!", kRed);
                return;
            }
            CloneDraggableItems(email, 5);
            // Built from `parsed` before the record is moved into the friend below; afterwards it
            // would be read empty.
            CloneBunny(5, *parsed.value, email);
            if (Friend* f = FriendNamed(email)) {
                f->multiplayerData = std::move(*parsed.value);
                // Set before the next two calls, because they pass over friends who are neither
                // invited nor joined.
                f->invited = true;
                SetAllBunAppearances("happy", "");
                DisplayOwnedItems();
                Session().Save(
                    "Saving bunny friend multiplayer data and invited true flag into friendlist data");
                ShowMessage(email + " has arrived! You can drag their bunny and items.", kGreen);
                GenerateFriendList();
            }
        });
}

// Follows the same steps as Invite under stricter rules, and copies the friend's whole room. It
// then hides the user's own items and notes which ones, so that Leave can undo it.
vt::Task MultiplayerScript::Join(std::string email) {
    struct Done {
        std::set<std::string>& set;
        std::string email;
        ~Done() { set.erase(email); }
    } done{fetching, email};
    if (const char* refusal = AccountRefusal("Please verify your email before joining your friend's room")) {
        ShowMessage(refusal, kRed);
        co_return;
    }
    if (std::string why = JoinRefusal(email); !why.empty()) {
        ShowMessage(why, kRed);
        co_return;
    }
    std::optional<std::string> json;
    co_await FetchVisitRoom("Join", email, json);
    if (!json) co_return;
    if (std::string why = JoinRefusal(email); !why.empty()) {
        ShowMessage(why, kRed);
        co_return;
    }
    if (!FriendNamed(email)) co_return;
    vt::Guarded(vt::GuardPolicy::Prefixed("Join - cloning failed: "), [&] {
        ParseResult<Multiplayer> parsed = FromJson<Multiplayer>(*json);
        if (!parsed) throw std::runtime_error(parsed.error);
        if (!parsed.value->publicToggle) {
            ShowMessage(email + "'s public settings are set to private!", kRed);
            return;
        }
        // The same order and indices as in DisplayBunnyFriends, so the room looks alike now and
        // after a restart. Change both together.
        CloneDraggableItemsBehindBun(email, 2);
        CloneWallpapers(1);
        CloneDraggableItems(email, 7);
        CloneBunny(7, *parsed.value, email);
        Friend* f = FriendNamed(email);
        if (!f) return;
        f->multiplayerData = std::move(*parsed.value);
        f->joined = true;
        SetAllBunAppearances("happy", "");
        DisplayOwnedItems();
        State& s = *Session().state;
        // Emptied first, so names from an earlier visit cannot be restored by the next Leave.
        s.ownedItemsHiddenInMultiplayer.clear();
        for (PlayerOwnedItem& item : s.ownedItems)
            if (HiddenWhileJoined(item)) {
                // With a visible lamp and a hidden rug, only the lamp is hidden and noted; Leave
                // then shows the lamp and the rug stays hidden.
                item.visible = false;
                s.ownedItemsHiddenInMultiplayer.push_back(item.name);
            }
        // The flags must be changed before the room is redrawn, and both come before the save,
        // which then holds the visit complete.
        RedisplayOwnRoom();
        Session().Save("Saving friend/multiplayer/invited/hiddenitems data");
        ShowMessage("You joined " + email + "'s room! You can drag their bunny and items.", kGreen);
        GenerateFriendList();
    });
}

// Ends a visit of either kind: clears the flag, removes the copies and saves. The friend's record
// stays in the list, but without a flag the display methods pass over it.
void MultiplayerScript::Leave(const std::string& email) {
    if (!Session().state) return;
    Friend* f = FriendNamed(email);
    if (!f) return;
    vt::Guarded("Leave Button", [&] {
        if (f->invited) {
            f->invited = false;
            // The name is enough to find each copy, since the names are built from the address in
            // the same way as when they were made.
            DestroyNamed(email);
            DestroyNamed(email + kBehind);
            DestroyNamed(email + kItems);
            Session().Save("Saving bunny friend exiting data: " + email);
            ShowMessage(email + " has left your room", kGreen);
        } else if (f->joined) {
            f->joined = false;
            DestroyNamed(kFriendWallpapers);
            DestroyNamed(email);
            DestroyNamed(email + kBehind);
            DestroyNamed(email + kItems);
            State& s = *Session().state;
            // Restores by name the items that Join hid. One that was already hidden before the
            // visit is not in the list and stays so.
            for (PlayerOwnedItem& item : s.ownedItems)
                if (std::find(s.ownedItemsHiddenInMultiplayer.begin(), s.ownedItemsHiddenInMultiplayer.end(),
                              item.name) != s.ownedItemsHiddenInMultiplayer.end())
                    item.visible = true;
            // Cleared after use, so the saved state does not go on naming items that are no longer
            // hidden by a visit.
            s.ownedItemsHiddenInMultiplayer.clear();
            RedisplayOwnRoom();
            Session().Save("Saving leaving bunny friend's room data: " + email);
            ShowMessage("You left " + email + "'s room", kGreen);
        } else {
            ShowMessage(email + " already left", kRed);
        }
    });
}

// Ends any visit, removes the friend, then saves and redraws the list.
void MultiplayerScript::Delete(const std::string& email, int rowIndex) {
    if (!Session().state) return;
    // Must come before the erase, as Leave finds the friend in the list; otherwise the copies
    // would stay and the user's hidden items would not return. For a friend who is not visiting,
    // its "already left" message is replaced by the one at the end.
    Leave(email);
    auto& friends = Session().state->friendList;
    // The row's index, unless the list changed under it: then the friend is found by address.
    std::size_t at = friends.size();
    // The sign is tested before the cast, since a negative index would turn into a huge one. An
    // index of 2 in a list that has shrunk to two friends fails the range test and falls to the
    // search.
    if (rowIndex >= 0 && static_cast<std::size_t>(rowIndex) < friends.size() &&
        friends[rowIndex].email == email) {
        at = static_cast<std::size_t>(rowIndex);
    } else {
        // AddFriendConfirm refuses duplicates, so an address it added has a single match here.
        for (std::size_t i = 0; i < friends.size(); ++i)
            if (friends[i].email == email) at = i;
    }
    // `at` still has its starting value when no friend matched, so nothing is erased.
    if (at == friends.size()) return;
    friends.erase(friends.begin() + static_cast<std::ptrdiff_t>(at));
    Session().Save("Saving deleted friend: " + email);
    // The rows after the erased one are now off by one, so the list is redrawn to number them
    // afresh.
    GenerateFriendList();
    ShowMessage("Deleted friend " + email, kGreen);
}

}  // namespace vantorel
