/*
 * Keeps the room's objects in step with the owned-item records in the session state. Adding,
 * removing and clearing change the records first, save them, and then call DisplayOwnedItems,
 * which carries the records over to the objects in the wallpaper, behind and front containers. The
 * bunny's colour is a record too, but it is shown through ScriptBunny, and a reset of it has to be
 * done by hand. The drag preview is a set of clones of the room's layers, added by
 * CreateDragPreview and taken away by ResetDragPreview.
 */
#include "store/ScriptRoom.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "bunny/ScriptBunny.h"
#include "core/ControlBinder.h"
#include "platform/engine/Guarded.h"
#include "platform/log/Log.h"
#include "store/Catalogue.h"
#include "store/RoomAlarmClock.h"
#include "store/RoomDrag.h"
#include "store/RoomLayers.h"
#include "store/ShopManagerScript.h"
#include "store/StoreFormat.h"

namespace vantorel {
namespace {

constexpr const char* kDefaultWallpaper = "bgBedroom";

// Where an item first stands when put into the room: big furniture stands on the floor.
float StartY(std::string_view itemName) {
    // Matched by exact item name, in the container's local units; an item without a line here
    // starts at height 0.
    if (itemName == "tableandchair") return -292;
    if (itemName == "bigdesk") return -567;
    return 0;
}

// Data goes from record to object here, not back. Position and scale are local to the container,
// and depth stays at 0 with a depth scale of 1.
void Place(vt::Node& object, const PlayerOwnedItem& record) {
    object.SetLocalPosition({record.x, record.y, 0});
    object.SetLocalScale({record.scaleX, record.scaleY, 1});
    object.SetRotation(record.rotation);
}

// A container's objects by name, looked up once per display instead of once per record.
std::unordered_map<std::string_view, vt::Node*> ByName(const vt::Node& container) {
    std::unordered_map<std::string_view, vt::Node*> map;
    map.reserve(container.ChildCount());
    for (std::size_t i = 0; i < container.ChildCount(); ++i) {
        vt::Node* child = container.Child(i);
        // Of two children with the same name the first is kept, since emplace does not overwrite.
        // The keys are views of the names, so the map must not outlive the nodes or a renaming.
        if (!child->IsDestroyed()) map.emplace(child->Name(), child);
    }
    return map;
}

// Throws rather than returning null, so that the guard around a single record in DisplayOwnedItems
// can report the missing object and go on with the next record.
vt::Node& Object(const std::unordered_map<std::string_view, vt::Node*>& map, const vt::Node& container,
                 const std::string& name) {
    auto it = map.find(name);
    if (it == map.end()) throw std::runtime_error("object not found: " + name + " under " + container.Path());
    return *it->second;
}

// Visits the node itself, then its children depth first, whether or not they are active or
// enabled; unfreezing depends on reaching disabled components. The callback must not add or remove
// components or children, as both lists are being walked.
template <class F>
void ForEachDragScript(vt::Node& node, const F& f) {
    for (const auto& c : node.Components())
        if (auto* drag = dynamic_cast<DragScript*>(c.get())) f(*drag);
    for (std::size_t i = 0; i < node.ChildCount(); ++i) ForEachDragScript(*node.Child(i), f);
}

// A picture of a room layer for the drag preview: a copy without its hidden objects and with its
// drag components off, so that nothing in it can be grabbed or saved.
std::unique_ptr<vt::Node> PictureOf(const vt::Node& layer, const char* name) {
    std::unique_ptr<vt::Node> copy = layer.Clone();
    copy->SetName(name);
    copy->SetActive(true);
    // Collected first and destroyed afterwards, because removing children during the index loop
    // would shift the rest and skip some. Direct children alone are checked.
    std::vector<vt::Node*> hidden;
    for (std::size_t i = 0; i < copy->ChildCount(); ++i)
        if (!copy->Child(i)->ActiveSelf()) hidden.push_back(copy->Child(i));
    for (vt::Node* h : hidden) h->Destroy();  // detached from any world: gone at once
    ForEachDragScript(*copy, [](DragScript& d) { d.SetEnabled(false); });
    return copy;
}

// Gives the first joined friend, or null without a state or a joined friend. The pointer leads
// into friendList, so it must not be kept across a change of that list.
const Friend* JoinedFriend(const State* state) {
    if (!state) return nullptr;
    for (const Friend& f : state->friendList)
        if (f.joined) return &f;
    return nullptr;
}

// The wallpaper of the friend whose room is being visited, from that friend's snapshot.
std::unique_ptr<vt::Node> FriendWallpaper(const vt::Node& wallpapers, const Friend& host) {
    // Works on a clone, so the player's own wallpapers keep their state. The clone starts with the
    // player's choice showing, which is why its children are all switched off first.
    std::unique_ptr<vt::Node> copy = wallpapers.Clone();
    for (std::size_t i = 0; i < copy->ChildCount(); ++i) copy->Child(i)->SetActive(false);
    bool shown = false;
    for (const PlayerOwnedItem& item : host.multiplayerData.ownedItems)
        if (item.category == "wallpaper" && item.visible)
            if (vt::Node* w = copy->FindChild(item.name)) {
                w->SetActive(true);
                shown = true;
            }
    // A visible wallpaper without an object here leaves `shown` false, so the default stands in
    // for it as it does for a friend with no wallpaper.
    if (vt::Node* bg = copy->FindChild(kDefaultWallpaper)) bg->SetActive(!shown);
    // Must come after the switching above: PictureOf drops whatever is inactive at this moment.
    return PictureOf(*copy, "joinedUserWallpaperClone");
}

}  // namespace

// ---- the owned list and the room

void ScriptRoom::SavePlayerOwnedData() {
    Session().Save("Saving owneditems");
}

// Counts an item as owned whether or not it is in the room; without a loaded state the answer is
// no.
bool ScriptRoom::IsItemOwned(std::string_view itemName) {
    const State* state = Session().state.get();
    if (!state) return false;
    for (const PlayerOwnedItem& item : state->ownedItems)
        if (item.name == itemName) return true;
    return false;
}

// A missing container ends the whole pass through the outer guard, while a missing item object
// ends just its own record through the inner one.
void ScriptRoom::DisplayOwnedItems() {
    if (!session_.state) return;
    vt::Guarded("Display Owned Items", [&] {
        vt::Node& ui = UI();
        vt::Node& wallpapers = ui.Require("Wallpapers");
        vt::Node& behind = ui.Require("DraggableItemsBehindBun");
        vt::Node& front = ui.Require("DraggableItems");
        auto wallpaperObjects = ByName(wallpapers), behindObjects = ByName(behind),
             frontObjects = ByName(front);
        const Catalogue& catalogue = ShopManagerScript::StoreCatalogue();
        bool wallpaperShown = false;
        for (const PlayerOwnedItem& record : state().ownedItems) {
            // One record without its object (an item the installed catalogue lost) spoils only itself.
            vt::Guarded("Display Owned Items", [&] {
                // Asked before the category, because it decides which container holds the object;
                // looking in the wrong one would throw.
                if (catalogue.DrawnBehindBunny(record.name)) {
                    vt::Node& object = Object(behindObjects, behind, record.name);
                    Place(object, record);
                    object.SetActive(record.visible);
                } else if (record.category == "wallpaper") {
                    Object(wallpaperObjects, wallpapers, record.name).SetActive(record.visible);
                    // Reached only if the object was found, so a visible wallpaper that lacks its
                    // object still lets the default wallpaper appear below.
                    wallpaperShown = wallpaperShown || record.visible;
                } else if (record.category == "buncolor") {
                    // A hidden colour record changes nothing here. Going back to the plain bunny
                    // is therefore left to RemoveItemFromRoom and ClearRoom.
                    if (record.visible) {
                        bunny_.bunnyColorState = record.name;
                        bunny_.SetBunAppearance(session_.mostRecentEmotionalState, "");
                    }
                } else if (record.category == "animated_undraggable") {
                    // Takes visibility alone from the record; the object keeps its own place and
                    // scale.
                    Object(frontObjects, front, record.name).SetActive(record.visible);
                } else {
                    vt::Node& object = Object(frontObjects, front, record.name);
                    Place(object, record);
                    object.SetActive(record.visible);
                }
            });
        }
        wallpapers.Require(kDefaultWallpaper).SetActive(!wallpaperShown);
    });
    // The room keeps the layers the user gave it across restarts: the first display applies them.
    if (!savedLayersApplied_) {
        // Set before the call, so a failing or nested display does not apply the layers again.
        // Without a state the method has returned earlier, and the flag waits for the first
        // display that has one.
        savedLayersApplied_ = true;
        SortItemsLayer::UpdateOwnedItemsOrder();
    }
}

void ScriptRoom::AddItemToRoom(const std::string& itemName) {
    if (!session_.state) return;
    State& st = state();
    const Catalogue& catalogue = ShopManagerScript::StoreCatalogue();
    bool changed = false;
    for (PlayerOwnedItem& record : st.ownedItems) {
        if (record.name != itemName) continue;
        // One wallpaper and one colour at a time.
        if (record.category == "wallpaper" || record.category == "buncolor")
            for (PlayerOwnedItem& other : st.ownedItems)
                if (other.category == record.category) other.visible = false;
        // The loop above has also hidden this record, so `visible = true` has to follow it. With
        // two records of one wallpaper name, the second pass hides the first again and one stays
        // visible.
        vt::Vec2 scale = catalogue.InitialScale(itemName).value_or(vt::Vec2{1, 1});
        record.x = 0;
        // An item put back starts afresh: "bigdesk" returns to x 0, y -567 and rotation 0,
        // whatever place was saved before.
        record.y = StartY(itemName);
        record.scaleX = scale.x;
        record.scaleY = scale.y;
        record.rotation = 0;
        record.visible = true;
        changed = true;
    }
    // A name that is not owned causes neither a save nor a redraw.
    if (!changed) return;
    SavePlayerOwnedData();
    DisplayOwnedItems();
}

void ScriptRoom::RemoveItemFromRoom(const std::string& itemName) {
    if (!session_.state) return;
    bool changed = false;
    for (PlayerOwnedItem& record : state().ownedItems) {
        if (record.name != itemName) continue;
        // DisplayOwnedItems settles the default wallpaper again at the end, so it goes back off if
        // another wallpaper is still visible.
        if (record.category == "wallpaper")
            vt::Guarded("Remove From Room",
                        [&] { Find("Wallpapers").Require(kDefaultWallpaper).SetActive(true); });
        // The display pass sets a colour for a visible record but does not clear one, so the
        // colour is emptied here first.
        if (record.category == "buncolor") {
            bunny_.bunnyColorState = "";
            bunny_.SetBunAppearance(session_.mostRecentEmotionalState, session_.mostRecentBunAction);
        }
        // The record stays in the list, so the item is still owned; it just leaves the room.
        record.visible = false;
        changed = true;
    }
    if (!changed) return;
    SavePlayerOwnedData();
    DisplayOwnedItems();
}

void ScriptRoom::ClearRoom() {
    if (!session_.state) return;
    for (PlayerOwnedItem& record : state().ownedItems) record.visible = false;
    SavePlayerOwnedData();
    DisplayOwnedItems();
    vt::Guarded("Clear Room", [&] { Find("Wallpapers").Require(kDefaultWallpaper).SetActive(true); });
    // With every record hidden, DisplayOwnedItems has left the last colour in place, so it is
    // cleared here. The separate guards let this run even if the wallpaper step fails.
    bunny_.bunnyColorState = "";
    bunny_.SetBunAppearance(session_.mostRecentEmotionalState, "");
    vt::Guarded("Clear Room", [&] { Find("Settings UI").SetActive(false); });
}

void ScriptRoom::FreezeRoomLogicToggle(bool flag) {
    vt::Guarded("Freeze Room Logic Toggle", [&] {
        for (const char* container : {"DraggableItems", "DraggableItemsBehindBun"})
            ForEachDragScript(Find(container), [flag](DragScript& d) { d.SetEnabled(!flag); });
    });
}

// ---- the drag preview

void ScriptRoom::CreateDragPreview() {
    vt::Guarded(vt::GuardPolicy::Prefixed("CreateDragPreview() error catched: "), [&] {
        vt::Node& ui = UI();
        vt::Node& preview = ui.Require("DragPreview");
        vt::Node& container = preview.Require("container");
        preview.SetActive(true);
        // The pictures are added from back to front: wallpaper, items behind the bunny, the bunny,
        // then the front items. Each call adds a new set, so ResetDragPreview belongs between two
        // calls.
        container.AddChild(PictureOf(ui.Require("Wallpapers"), "wallpaperClone"));
        if (const Friend* host = JoinedFriend(session_.state.get()))
            container.AddChild(FriendWallpaper(ui.Require("Wallpapers"), *host));
        container.AddChild(PictureOf(ui.Require("DraggableItemsBehindBun"), "behindBunClone"));
        container.AddChild(PictureOf(ui.Require("Bunny"), "bunnyClone"));
        container.AddChild(PictureOf(ui.Require("DraggableItems"), "dragItemsClone"));
        // The clones were added after these two, so both move to the end to stay above them, with
        // the border last.
        preview.Require("whiteShade").SetAsLastSibling();
        preview.Require("border").SetAsLastSibling();
    });
}

void ScriptRoom::ResetDragPreview() {
    vt::Guarded("Reset Drag Preview", [&] {
        vt::Node& preview = Find("DragPreview");
        vt::Node& container = preview.Require("container");
        // These names must match the ones given in CreateDragPreview and FriendWallpaper. The
        // search repeats until a name is no longer found, so several sets go in one call; it
        // relies on FindChild passing over destroyed children.
        for (const char* name :
             {"wallpaperClone", "behindBunClone", "bunnyClone", "dragItemsClone", "joinedUserWallpaperClone"})
            while (vt::Node* copy = container.FindChild(name)) copy->Destroy();
        preview.SetActive(false);
    });
}

// ---- the alarm clock and the layer screen

void ScriptRoom::AlarmClockItemToggle(bool twentyfourhour) {
    if (!session_.state) return;
    state().alarmClock24HrToggle = twentyfourhour;
    Save(std::string("Saving alarm clock 24 hr toggle: ") + store::TrueFalse(twentyfourhour));
    // The clock shows the new form at once rather than up to a second later.
    vt::Guarded("Alarm Clock Item Toggle", [&] {
        std::vector<vt::Node*> clocks;
        UI().FindAllNamed("alarmclock", clocks);
        // The search may also bring up clocks that are hidden, so those not active in the scene
        // are passed over.
        for (vt::Node* clock : clocks)
            if (auto* script = clock->GetComponent<AlarmClockScript>(); script && clock->ActiveInHierarchy())
                script->WriteTime();
    });
}

void ScriptRoom::SortItemOrderToggle() {
    vt::Guarded("Sort Item Order Toggle", [&] {
        vt::Node& screen = Find("SortItemsUI");
        screen.SetActive(!screen.ActiveSelf());
    });
}

void ScriptRoom::BindControls(ControlBinder& bind) {
    // The handlers hold `this`, so this object must live as long as the controls. Two buttons
    // share one toggle: the one in the settings opens the layer screen and the one on that screen
    // closes it.
    bind.Click("Settings UI/Panel/ClearRoom", [this] { ClearRoom(); });
    bind.Click("Settings UI/Panel/SortItemOrderToggle", [this] { SortItemOrderToggle(); });
    bind.Click("SortItemsUI/Panel/SortItemOrderToggle", [this] { SortItemOrderToggle(); });
}

}  // namespace vantorel
