#pragma once
// The gesture component of every room object: one finger drags it, two scale and turn it, and its
// place is saved a moment after the finger lifts.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/PinchGesture.h"

namespace vantorel {

class DragScript : public vt::Cloneable<DragScript> {
  public:
    static constexpr float kSaveDelay = 0.3f;

    DragScript() = default;
    // A copy starts idle: it must not hold the app-wide flag or a pending save of the original.
    DragScript(const DragScript& other);
    ~DragScript() override;

    std::string_view TypeName() const override { return "DragScript"; }
    unsigned PointerEventsTaken() const override { return vt::kPointerDown | vt::kPointerUp; }
    // The object's own picture decides what can be hit: a room-filling effect must not swallow touches.
    bool BlocksPointer() const override { return false; }
    void OnPointerDown(const vt::PointerEvent& e) override;
    void OnPointerUp(const vt::PointerEvent& e) override;
    void Update(float dt) override;
    void OnDisable() override;
    // Stores where the object now is, as after a drag (the keyboard moves it too).
    void SavePlace() { SaveDraggedItem(); }

    bool dragging = false;
    float countdown = 0;
    int dragLimit = 1;
    int pinchLimit = 2;
    vt::PinchGesture pinch;
    vt::NodeRef cachedDragPreviewParent;
    vt::NodeRef cachedDragPreviewContainer;
    vt::NodeRef cachedDragPreviewDraggingItem;
    float cachedDragOffset = 300;

  private:
    void Pinch(vt::Vec2 p0, vt::Vec2 p1);
    void Release();
    void CachedDragPreviewInit();
    void CachedDragPreviewPositioning();
    void SaveDraggedItem();

    int pointerId_ = 0;  // the finger that took the press; only its lifting ends the drag
};

}  // namespace vantorel
