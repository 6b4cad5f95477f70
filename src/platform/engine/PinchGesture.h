#pragma once
// Two fingers scaling and turning an object, as every pinchable thing of the app feels it: the scale
// follows the fingers' distance (clamped, proportions kept) and the turn follows the second finger around
// the object.
#include "platform/engine/Math.h"

namespace vt {

class Node;

struct PinchGesture {
    static constexpr float kMinScale = 0.35f;
    static constexpr float kMaxScale = 2.f;
    // Two touches closer than this give no usable ratio (a mouse's mirrored finger starts on the pointer).
    static constexpr float kMinPinchDistance = 1.f;

    bool pinching = false;
    float startingTouchDistance = 0;
    float startingItemScaleX = 1;
    float startingPinchAngle = 0;
    float startingRotationZ = 0;

    // The first call with the fingers apart notes where the gesture starts; later calls scale and turn
    // `node`. False while the gesture has not started.
    bool Step(Node& node, Vec2 p0, Vec2 p1);
    // The fingers lifted: the next step starts a new gesture.
    void End() { pinching = false; }

    // Degrees from `from` to `to`, counter-clockwise positive; 0 for vectors too short to have a direction.
    static float SignedAngle(Vec2 from, Vec2 to);
};

}  // namespace vt
