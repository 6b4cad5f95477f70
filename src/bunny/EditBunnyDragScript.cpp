#include "bunny/EditBunnyDragScript.h"

#include "core/AppSession.h"
#include "platform/engine/World.h"

namespace vantorel {

void EditBunnyDragScript::OnPointerDown(const vt::PointerEvent& e) {
    // A held room object keeps the hand; a second finger on the copy joins the gesture, not a new one.
    if (Session().dragging || dragging) return;
    dragging = true;
    pointerId_ = e.pointerId;
}

void EditBunnyDragScript::OnPointerUp(const vt::PointerEvent& e) {
    if (!dragging || e.pointerId != pointerId_) return;
    dragging = false;
    pinch.End();
}

void EditBunnyDragScript::OnDisable() {
    dragging = false;
    pinch.End();
}

void EditBunnyDragScript::Update(float) {
    if (!dragging) return;
    const vt::Input& input = GetWorld()->GetInput();
    int touches = input.TouchCount();
    if (touches >= pinchLimit) pinch.Step(GetNode(), input.GetTouch(0).position, input.GetTouch(1).position);
    if (touches == dragLimit) GetNode().SetScreenPosition(input.GetTouch(0).position);
}

}  // namespace vantorel
