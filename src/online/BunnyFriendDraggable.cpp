/*
 * Lets the user drag and pinch a visiting friend's bunny and its items, then stores where they
 * ended up. A press claims the session-wide `dragging` flag, so one object is held at a time;
 * Update moves the held node, and release starts a delay after which SavePlacement runs. The two
 * SavePlacement versions differ in how they find the record: by the node's own name for the bunny,
 * by the parent's name and then the item's for an item.
 */
#include "online/BunnyFriendDraggable.h"

#include <algorithm>

#include "core/AppSession.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/World.h"

namespace vantorel {
namespace {

// The pointer leads into the session's own list, so changes through it are what Save writes; use
// it at once and do not keep it. Null when no state is loaded or nobody matches.
Friend* FriendNamed(const std::string& email) {
    if (!Session().state) return nullptr;
    for (Friend& f : Session().state->friendList)
        if (f.email == email) return &f;
    return nullptr;
}

// Only x and y of position and scale are stored; z is dropped.
void Place(PlayerOwnedItem& item, const vt::Node& node) {
    vt::Vec3 p = node.LocalPosition(), s = node.LocalScale();
    item.x = p.x;
    item.y = p.y;
    item.scaleX = s.x;
    item.scaleY = s.y;
    item.rotation = node.Rotation();
}

}  // namespace

BunnyFriendDrag::~BunnyFriendDrag() {
    // A held copy that goes away (the visit ended) must not leave every other object ungrabbable.
    if (AppSession* session = AppSession::TryCurrent(); session && dragging) session->dragging = false;
}

void BunnyFriendDrag::OnPointerDown(const vt::PointerEvent& e) {
    AppSession& session = Session();
    if (session.dragging) return;
    dragging = true;
    session.dragging = true;
    pointerId_ = e.pointerId;
}

void BunnyFriendDrag::OnPointerUp(const vt::PointerEvent& e) {
    // Only the pointer that began the hold can end it, so lifting the second finger of a pinch
    // does not drop the object.
    if (!dragging || e.pointerId != pointerId_) return;
    Release();
    // A further release before the delay runs out restarts it, so quick adjustments share one
    // save.
    countdown = kSaveDelay;
}

void BunnyFriendDrag::Release() {
    dragging = false;
    pinch.End();
    Session().dragging = false;
}

void BunnyFriendDrag::OnDisable() {
    if (dragging) Release();
    // Writes a save that is still waiting now rather than leaving it to an Update that a disabled
    // object may not get. The countdown is zeroed first so the same placement is not saved twice.
    if (countdown > 0) {
        countdown = 0;
        SavePlacement();
    }
}

void BunnyFriendDrag::Update(float dt) {
    if (dragging) {
        const vt::Input& input = GetWorld()->GetInput();
        // The pinch reads touches 0 and 1, so `pinchLimit` must be at least 2. Dragging needs the
        // exact count `dragLimit`, so extra fingers do not also pull the object about.
        int touches = input.TouchCount();
        if (touches >= pinchLimit)
            pinch.Step(GetNode(), input.GetTouch(0).position, input.GetTouch(1).position);
        if (touches == dragLimit) GetNode().SetScreenPosition(input.GetTouch(0).position);
    }
    if (countdown > 0) {
        countdown -= dt;
        if (countdown <= 0) {
            countdown = 0;
            SavePlacement();
        }
    }
}

void BunnyFriendDraggable::SavePlacement() {
    vt::Guarded(vt::GuardPolicy::Prefixed("Friend bunny drag catched: "), [&] {
        Friend* f = FriendNamed(GetNode().Name());
        if (!f) return;
        Place(f->multiplayerData.bunnyOrientation, GetNode());
        Session().Save("Saving bunny friend orientation in friendlist multiplayer data bunny orientation");
    });
}

void BunnyFriendDraggableItem::SavePlacement() {
    vt::Guarded(vt::GuardPolicy::Prefixed("BunnyFriendDraggableItem saving position catched: "), [&] {
        const vt::Node* container = GetNode().Parent();
        if (!container) return;
        // The suffix after the last comma names the layer; an address may hold commas itself.
        const std::string& name = container->Name();
        // A container named "first,last,shelf" gives "first,last". Without a comma, rfind returns
        // npos and the whole name is used.
        Friend* f = FriendNamed(name.substr(0, name.rfind(',')));
        if (!f) return;
        auto& items = f->multiplayerData.ownedItems;
        auto it = std::find_if(items.begin(), items.end(),
                               [&](const PlayerOwnedItem& i) { return i.name == GetNode().Name(); });
        // An item no longer in the friend's list ends here, with nothing changed or saved.
        if (it == items.end()) return;
        Place(*it, GetNode());
        Session().Save("Saving bunny friend item drag position");
    });
}

}  // namespace vantorel
