#include "bunny/EditBunnyDragScript.h"

#include <algorithm>
#include <cmath>

#include "core/Script.h"
#include "platform/engine/World.h"
#include "store/RoomDrag.h"

namespace vantorel {

void EditBunnyDragScript::OnPointerDown(const vt::PointerEvent& e) {
    // A held room object keeps the hand; a second finger on the copy joins the gesture, not a new one.
    if (Script::dragging || dragging) return;
    dragging = true;
    pointerId_ = e.pointerId;
}

void EditBunnyDragScript::OnPointerUp(const vt::PointerEvent& e) {
    if (!dragging || e.pointerId != pointerId_) return;
    dragging = false;
    pinching = false;
}

void EditBunnyDragScript::OnDisable() {
    dragging = false;
    pinching = false;
}

void EditBunnyDragScript::Update(float) {
    if (!dragging) return;
    const vt::Input& input = GetWorld()->GetInput();
    int touches = input.TouchCount();
    if (touches >= pinchLimit) Pinch(input.GetTouch(0).position, input.GetTouch(1).position);
    if (touches == dragLimit) GetNode().SetScreenPosition(input.GetTouch(0).position);
}

// The room's pinch, with its angle measure and limits, so that both gestures feel the same.
void EditBunnyDragScript::Pinch(vt::Vec2 p0, vt::Vec2 p1) {
    DragScript::PinchStep(GetNode(), p0, p1, pinching, startingTouchDistance, startingItemScaleX,
                          startingPinchAngle, startingRotationZ);
}

}  // namespace vantorel
