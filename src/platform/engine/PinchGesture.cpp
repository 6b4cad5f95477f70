/*
 * Measures every frame of a pinch against values captured at its start, not against the previous
 * frame, so rounding does not build up in the distance ratio or turn.
 */
#include "platform/engine/PinchGesture.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Node.h"

namespace vt {

float PinchGesture::SignedAngle(Vec2 from, Vec2 to) {
    double lengths = std::sqrt((double(from.x) * from.x + double(from.y) * from.y) *
                               (double(to.x) * to.x + double(to.y) * to.y));
    if (lengths < 1e-15) return 0;
    // Rounding can push the cosine just past 1, where acos would return NaN.
    double cosine = std::clamp((double(from.x) * to.x + double(from.y) * to.y) / lengths, -1.0, 1.0);
    double degrees = std::acos(cosine) * 180.0 / 3.14159265358979323846;
    double cross = double(from.x) * to.y - double(from.y) * to.x;
    return static_cast<float>(cross < 0 ? -degrees : degrees);
}

bool PinchGesture::Step(Node& node, Vec2 p0, Vec2 p1) {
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
    Vec3 scale = node.LocalScale();
    // Fingers going from 100 to 150 apart take a starting scale of 1 to 1.5; at 300 the result 3
    // is held to 2. Y follows through the current y to x ratio.
    float x = std::clamp(distance * startingItemScaleX / startingTouchDistance, kMinScale, kMaxScale);
    float proportion = std::fabs(scale.x) > 1e-6f ? scale.y / scale.x : 1.f;
    node.SetLocalScale({x, x * proportion, scale.z});
    node.SetRotation(startingRotationZ + (angle - startingPinchAngle));
    return true;
}

}  // namespace vt
