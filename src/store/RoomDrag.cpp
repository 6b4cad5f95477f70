/*
 * Moves a room object with the touches on it and records where it ends up. A press claims an
 * app-wide flag, so one object is held at a time, and looks up the object's copy in a preview.
 * While held, Update reads the world's touch input itself, moves or pinches the node and repeats
 * the change on the preview. The lifted finger starts a short countdown, at whose end the place is
 * written to the saved state. Disabling the object carries out a save still pending.
 */
#include "store/RoomDrag.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "bunny/ScriptEditBunny.h"
#include "core/AppSession.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "store/ScriptRoom.h"

namespace vantorel {
namespace {

constexpr const char* kStudyBook = "StudyBook";
constexpr const char* kPreviewCopy = "clone";

// to_chars writes no terminating null, so the string is cut at r.ptr. The shortest form of a
// float, such as -1.1754944e-38, fits easily into 32 characters.
std::string Num(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace

// Members missing from this list take their defaults: no drag, no countdown, null preview
// references.
DragScript::DragScript(const DragScript& other)
    : vt::Cloneable<DragScript>(other),
      dragLimit(other.dragLimit),
      pinchLimit(other.pinchLimit),
      pinch{.startingItemScaleX = other.pinch.startingItemScaleX},
      cachedDragOffset(other.cachedDragOffset) {}

DragScript::~DragScript() {
    // A held object that goes away must not leave every other object ungrabbable.
    if (AppSession* session = AppSession::TryCurrent(); session && dragging) session->dragging = false;
}

void DragScript::OnPointerDown(const vt::PointerEvent& e) {
    AppSession& session = Session();
    // Also turns away a second finger on this same object, so pointerId_ stays that of the first.
    if (session.dragging) return;
    dragging = true;
    session.dragging = true;
    pointerId_ = e.pointerId;
    // An object with this name can be dragged but gets no preview: its references stay null and
    // the positioning returns early.
    if (GetNode().Name() == kPreviewCopy) return;
    if (ScriptRoom* room = session.controllers.room) {
        // The preview has to exist before the next call searches it for this object's copy.
        room->CreateDragPreview();
        CachedDragPreviewInit();
    }
}

void DragScript::OnPointerUp(const vt::PointerEvent& e) {
    // A touch this object ignored (another was held, or a second finger on it) ends nothing.
    if (!dragging || e.pointerId != pointerId_) return;
    Release();
    countdown = kSaveDelay;
}

// Saves nothing itself; saving is left to the caller's countdown.
void DragScript::Release() {
    dragging = false;
    pinch.End();
    Session().dragging = false;
    // Once these are null, CachedDragPreviewPositioning does nothing until the next press fills
    // them.
    cachedDragPreviewParent = {};
    cachedDragPreviewContainer = {};
    cachedDragPreviewDraggingItem = {};
    if (ScriptRoom* room = Session().controllers.room) room->ResetDragPreview();
}

void DragScript::OnDisable() {
    // Frozen, hidden or destroyed while held or before its save: let go and keep what was done.
    if (dragging) Release();
    if (countdown > 0) {
        // Cleared first, so the same save does not run again if Update resumes later.
        countdown = 0;
        SaveDraggedItem();
    }
}

void DragScript::Update(float dt) {
    if (dragging) {
        vt::World* world = GetWorld();
        const vt::Input& input = world->GetInput();
        // Counts the touches of the whole world, not just those on this object. With the default
        // limits, one touch drags and two or more pinch, never both; pinchLimit must stay at least
        // 2 because touch 1 is read.
        int touches = input.TouchCount();
        if (touches >= pinchLimit) Pinch(input.GetTouch(0).position, input.GetTouch(1).position);
        if (touches == dragLimit) {
            GetNode().SetScreenPosition(input.GetTouch(0).position);
            CachedDragPreviewPositioning();
        }
    }
    if (countdown > 0) {
        countdown -= dt;
        // Reaching exactly 0 counts: a frame time that divides the delay must still save.
        if (countdown <= 0) {
            countdown = 0;
            SaveDraggedItem();
        }
    }
}

void DragScript::Pinch(vt::Vec2 p0, vt::Vec2 p1) {
    if (pinch.Step(GetNode(), p0, p1)) CachedDragPreviewPositioning();
}

void DragScript::CachedDragPreviewInit() {
    vt::Guarded(vt::GuardPolicy::Prefixed("CachedDragPreviewInit() error catched: "), [&] {
        vt::Node& preview = Session().Find("DragPreview");
        vt::Node& container = preview.Require("container");
        vt::Node* copy = nullptr;
        // The first layer holding a child of this name wins.
        for (const char* layer : {"dragItemsClone", "behindBunClone"})
            if (vt::Node* clone = container.FindChild(layer))
                if ((copy = clone->FindChild(GetNode().Name()))) break;
        if (!copy) throw std::runtime_error("no copy of " + GetNode().Name() + " in the drag preview");
        // Assigned only after every lookup has succeeded, so a throw above leaves none of them
        // half set.
        cachedDragPreviewParent = &preview;
        cachedDragPreviewContainer = &container;
        cachedDragPreviewDraggingItem = copy;
    });
}

void DragScript::CachedDragPreviewPositioning() {
    vt::Node* preview = cachedDragPreviewParent.Get();
    vt::Node* container = cachedDragPreviewContainer.Get();
    vt::Node* copy = cachedDragPreviewDraggingItem.Get();
    if (!preview || !container || !copy) return;
    const vt::Node& item = GetNode();
    vt::Vec3 p = item.LocalPosition();
    // An item at (100, -200) puts the preview at (100, 100) with the default offset of 300. The
    // copy keeps (100, -200) and the container takes (-100, 200), so the two cancel out and the
    // preview stays centred on the copy.
    preview->SetLocalPosition({p.x, p.y + cachedDragOffset, preview->LocalPosition().z});
    copy->SetLocalPosition(p);
    copy->SetRotation(item.Rotation());
    copy->SetLocalScale(item.LocalScale());
    container->SetLocalPosition({-p.x, -p.y, container->LocalPosition().z});
}

void DragScript::SaveDraggedItem() {
    const vt::Node& node = GetNode();
    const std::string& name = node.Name();
    AppSession& session = Session();
    vt::Guarded(vt::GuardPolicy::Noted("Probably failed during preview because player does not own this item "
                                       "tag, perfectly normal: "),
                [&] {
                    if (name == kStudyBook) {
                        // The study book's place is not kept in ownedItems, so it leaves before
                        // the saved state is needed.
                        if (ScriptEditBunny* pose = session.controllers.editBunny)
                            pose->SaveStudyBookPosition();
                        return;
                    }
                    if (!session.state) throw std::runtime_error("no saved state");
                    vt::Vec3 p = node.LocalPosition();
                    vt::Vec3 s = node.LocalScale();
                    bool owned = false;
                    for (PlayerOwnedItem& record : session.state->ownedItems) {
                        // There is no break after a match: records sharing a name all get the same
                        // place.
                        if (record.name != name) continue;
                        record.x = p.x;
                        record.y = p.y;
                        record.scaleX = s.x;
                        record.scaleY = s.y;
                        record.rotation = node.Rotation();
                        owned = true;
                    }
                    // Leaves before the save below, so an object without a record causes no write.
                    if (!owned) throw std::runtime_error("no owned item is named " + name);
                    ScriptRoom::SavePlayerOwnedData();
                    vt::log::Info("Saving dragged item: " + name + ", Pos: " + Num(p.x) + ", " + Num(p.y) +
                                  " Scale/Rotation: " + Num(s.x) + ", " + Num(s.y) + ", " +
                                  Num(node.Rotation()));
                });
}

}  // namespace vantorel
