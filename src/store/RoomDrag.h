#pragma once
// The gesture component of every room object: one finger drags it, two scale and turn it, and its
// place is saved a moment after the finger lifts.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"

namespace vantorel {

class DragScript : public vt::Cloneable<DragScript> {
  public:
    static constexpr float kMinScale = 0.35f;
    static constexpr float kMaxScale = 2.f;
    static constexpr float kSaveDelay = 0.3f;
    // Two touches closer than this give no usable ratio (a mouse's mirrored finger starts on the pointer).
    static constexpr float kMinPinchDistance = 1.f;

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

    bool dragging = false;
    bool pinching = false;
    float countdown = 0;
    int dragLimit = 1;
    int pinchLimit = 2;
    float startingTouchDistance = 0;
    float startingItemScaleX = 1;
    float startingRotationZ = 0;
    float startingPinchAngle = 0;
    vt::NodeRef cachedDragPreviewParent;
    vt::NodeRef cachedDragPreviewContainer;
    vt::NodeRef cachedDragPreviewDraggingItem;
    float cachedDragOffset = 300;

    // Degrees from `from` to `to`, counter-clockwise positive; 0 for vectors too short to have a direction.
    static float SignedAngle(vt::Vec2 from, vt::Vec2 to);
    // The two-finger step shared by everything that pinches: the first call with the fingers apart
    // notes where the gesture starts; later calls scale (clamped, proportions kept) and turn `node`.
    // False while the gesture has not started.
    static bool PinchStep(vt::Node& node, vt::Vec2 p0, vt::Vec2 p1, bool& pinching,
                          float& startingTouchDistance, float& startingItemScaleX, float& startingPinchAngle,
                          float& startingRotationZ);

  private:
    void Pinch(vt::Vec2 p0, vt::Vec2 p1);
    void Release();
    void CachedDragPreviewInit();
    void CachedDragPreviewPositioning();
    void SaveDraggedItem();

    int pointerId_ = 0;  // the finger that took the press; only its lifting ends the drag
};

}  // namespace vantorel
