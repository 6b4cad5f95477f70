#include "store/RoomDrag.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "core/Script.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"

namespace vantorel {
namespace {

constexpr const char* kStudyBook = "StudyBook";
constexpr const char* kPreviewCopy = "clone";

std::string Num(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The study book's place is kept by the bunny's part of the main controller; the call is made once
// that part offers it, so the room does not depend on the order the parts are written in.
template <class S>
void SaveStudyBookPositionOf(S& script) {
    if constexpr (requires { script.SaveStudyBookPosition(); }) script.SaveStudyBookPosition();
}

}  // namespace

DragScript::DragScript(const DragScript& other)
    : vt::Cloneable<DragScript>(other),
      dragLimit(other.dragLimit),
      pinchLimit(other.pinchLimit),
      startingItemScaleX(other.startingItemScaleX),
      cachedDragOffset(other.cachedDragOffset) {}

DragScript::~DragScript() {
    // A held object that goes away must not leave every other object ungrabbable.
    if (dragging) Script::dragging = false;
}

float DragScript::SignedAngle(vt::Vec2 from, vt::Vec2 to) {
    double lengths = std::sqrt((double(from.x) * from.x + double(from.y) * from.y) *
                               (double(to.x) * to.x + double(to.y) * to.y));
    if (lengths < 1e-15) return 0;
    double cosine = std::clamp((double(from.x) * to.x + double(from.y) * to.y) / lengths, -1.0, 1.0);
    double degrees = std::acos(cosine) * 180.0 / 3.14159265358979323846;
    double cross = double(from.x) * to.y - double(from.y) * to.x;
    return static_cast<float>(cross < 0 ? -degrees : degrees);
}

void DragScript::OnPointerDown(const vt::PointerEvent& e) {
    if (Script::dragging) return;
    dragging = true;
    Script::dragging = true;
    pointerId_ = e.pointerId;
    if (GetNode().Name() == kPreviewCopy) return;
    if (Script* script = Script::Instance()) {
        script->CreateDragPreview();
        CachedDragPreviewInit();
    }
}

void DragScript::OnPointerUp(const vt::PointerEvent& e) {
    // A touch this object ignored (another was held, or a second finger on it) ends nothing.
    if (!dragging || e.pointerId != pointerId_) return;
    Release();
    countdown = kSaveDelay;
}

void DragScript::Release() {
    dragging = false;
    pinching = false;
    Script::dragging = false;
    cachedDragPreviewParent = {};
    cachedDragPreviewContainer = {};
    cachedDragPreviewDraggingItem = {};
    if (Script* script = Script::Instance()) script->ResetDragPreview();
}

void DragScript::OnDisable() {
    // Frozen, hidden or destroyed while held or before its save: let go and keep what was done.
    if (dragging) Release();
    if (countdown > 0) {
        countdown = 0;
        SaveDraggedItem();
    }
}

void DragScript::Update(float dt) {
    if (dragging) {
        vt::World* world = GetWorld();
        const vt::Input& input = world->GetInput();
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

bool DragScript::PinchStep(vt::Node& node, vt::Vec2 p0, vt::Vec2 p1, bool& pinching,
                           float& startingTouchDistance, float& startingItemScaleX, float& startingPinchAngle,
                           float& startingRotationZ) {
    float distance = (p0 - p1).Length();
    float angle = SignedAngle({0, 100}, p1 - node.ScreenPosition());
    if (!pinching) {
        if (distance < kMinPinchDistance) return false;  // wait for the fingers to part
        pinching = true;
        startingTouchDistance = distance;
        startingItemScaleX = node.LocalScale().x;
        startingPinchAngle = angle;
        startingRotationZ = node.Rotation();
        return false;
    }
    vt::Vec3 scale = node.LocalScale();
    float x = std::clamp(distance * startingItemScaleX / startingTouchDistance, kMinScale, kMaxScale);
    float proportion = std::fabs(scale.x) > 1e-6f ? scale.y / scale.x : 1.f;
    node.SetLocalScale({x, x * proportion, scale.z});
    node.SetRotation(startingRotationZ + (angle - startingPinchAngle));
    return true;
}

void DragScript::Pinch(vt::Vec2 p0, vt::Vec2 p1) {
    if (PinchStep(GetNode(), p0, p1, pinching, startingTouchDistance, startingItemScaleX, startingPinchAngle,
                  startingRotationZ))
        CachedDragPreviewPositioning();
}

void DragScript::CachedDragPreviewInit() {
    try {
        Script* script = Script::Instance();
        if (!script) throw std::runtime_error("the main controller is not there");
        vt::Node& preview = script->Find("DragPreview");
        vt::Node& container = preview.Require("container");
        vt::Node* copy = nullptr;
        for (const char* layer : {"dragItemsClone", "behindBunClone"})
            if (vt::Node* clone = container.FindChild(layer))
                if ((copy = clone->FindChild(GetNode().Name()))) break;
        if (!copy) throw std::runtime_error("no copy of " + GetNode().Name() + " in the drag preview");
        cachedDragPreviewParent = &preview;
        cachedDragPreviewContainer = &container;
        cachedDragPreviewDraggingItem = copy;
    } catch (const std::exception& e) {
        vt::log::Error(std::string("CachedDragPreviewInit() error catched: ") + e.what());
    }
}

void DragScript::CachedDragPreviewPositioning() {
    vt::Node* preview = cachedDragPreviewParent.Get();
    vt::Node* container = cachedDragPreviewContainer.Get();
    vt::Node* copy = cachedDragPreviewDraggingItem.Get();
    if (!preview || !container || !copy) return;
    const vt::Node& item = GetNode();
    vt::Vec3 p = item.LocalPosition();
    preview->SetLocalPosition({p.x, p.y + cachedDragOffset, preview->LocalPosition().z});
    copy->SetLocalPosition(p);
    copy->SetRotation(item.Rotation());
    copy->SetLocalScale(item.LocalScale());
    container->SetLocalPosition({-p.x, -p.y, container->LocalPosition().z});
}

void DragScript::SaveDraggedItem() {
    const vt::Node& node = GetNode();
    const std::string& name = node.Name();
    Script* script = Script::Instance();
    try {
        if (name == kStudyBook) {
            if (script) SaveStudyBookPositionOf(*script);
            return;
        }
        if (!Script::state) throw std::runtime_error("no saved state");
        vt::Vec3 p = node.LocalPosition();
        vt::Vec3 s = node.LocalScale();
        bool owned = false;
        for (PlayerOwnedItem& record : Script::state->ownedItems) {
            if (record.name != name) continue;
            record.x = p.x;
            record.y = p.y;
            record.scaleX = s.x;
            record.scaleY = s.y;
            record.rotation = node.Rotation();
            owned = true;
        }
        if (!owned) throw std::runtime_error("no owned item is named " + name);
        ScriptRoom::SavePlayerOwnedData();
        vt::log::Info("Saving dragged item: " + name + ", Pos: " + Num(p.x) + ", " + Num(p.y) +
                      " Scale/Rotation: " + Num(s.x) + ", " + Num(s.y) + ", " + Num(node.Rotation()));
    } catch (const std::exception& e) {
        vt::log::Info(std::string("Probably failed during preview because player does not own this item tag, "
                                  "perfectly normal: ") +
                      e.what());
    }
}

}  // namespace vantorel
