#pragma once
// The gestures on the pose editor's bunny copy: the room items' gestures (one finger moves it, two
// scale and turn it), without a drag preview, without the app-wide hold and without saving.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/PinchGesture.h"

namespace vantorel {

class EditBunnyDragScript final : public vt::Cloneable<EditBunnyDragScript> {
  public:
    std::string_view TypeName() const override { return "EditBunnyDragScript"; }
    unsigned PointerEventsTaken() const override { return vt::kPointerDown | vt::kPointerUp; }
    void OnPointerDown(const vt::PointerEvent& e) override;
    void OnPointerUp(const vt::PointerEvent& e) override;
    void Update(float dt) override;
    void OnDisable() override;

    bool dragging = false;
    int dragLimit = 1;
    int pinchLimit = 2;
    // The room's pinch, with its angle measure and limits, so that both gestures feel the same.
    vt::PinchGesture pinch;

  private:
    int pointerId_ = 0;  // the finger that took the press; only its lifting ends the gesture
};

}  // namespace vantorel
