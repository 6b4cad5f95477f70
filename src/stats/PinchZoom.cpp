/*
 * Zooms and pans a view by touch. Update keeps the fingers whose touch began on the view, then
 * hands two of them to Pinch or a single one to Pan. Both change the view's transform and finish
 * in ClampPosition, which ties the allowed offset to the scale.
 */
#include "stats/PinchZoom.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/PointerRouter.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"

namespace vantorel {
namespace {

float Distance(vt::Vec2 a, vt::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

bool Within(const vt::Node* n, const vt::Node& root) {
    for (; n; n = n->Parent())
        if (n == &root) return true;
    return false;
}

}  // namespace

void PinchZoom::Awake() {
    // Without an assigned view, the component moves its own node.
    if (!statsUI) statsUI = &GetNode();
}

vt::Vec3 PinchZoom::ToWorld(vt::Vec2 p) {
    return {p.x / kCanvasUnitsPerWorldUnit, p.y / kCanvasUnitsPerWorldUnit, 0};
}

// The room to move grows with the zoom: at scale 1 both limits are 0 and the view is centred, at
// scale 2 they are 360 and 665. A scale below 1 would turn the limits round, which std::clamp does
// not allow.
void PinchZoom::ClampPosition(vt::Node& view) {
    const float s = view.LocalScale().x;
    const float maxX = (s - 1) * 10 * 36, maxY = (s - 1) * 10 * 66.5f;
    const vt::Vec3 p = view.LocalPosition();
    view.SetLocalPosition({std::clamp(p.x, -maxX, maxX), std::clamp(p.y, -maxY, maxY), 0});
}

void PinchZoom::Update(float) {
    vt::Node* view = statsUI.Get();
    vt::World* world = GetWorld();
    if (!view || !world) return;
    const vt::Input& input = world->GetInput();
    std::vector<const vt::Touch*> ours;
    std::set<int> down;
    for (const vt::Touch& t : input.Touches()) {
        down.insert(t.fingerId);
        if (t.phase == vt::TouchPhase::Began &&
            Within(vt::PointerRouter::HitTest(world->Root(), t.position), *view))
            fingers_.insert(t.fingerId);
        if (t.phase != vt::TouchPhase::Ended && fingers_.count(t.fingerId)) ours.push_back(&t);
    }
    // Drops fingers that vanished without an Ended phase, so a reused id is not taken for one that
    // began on the view.
    std::erase_if(fingers_, [&](int id) { return !down.count(id); });
    for (const vt::Touch& t : input.Touches())
        if (t.phase == vt::TouchPhase::Ended) fingers_.erase(t.fingerId);

    if (ours.size() >= 2)
        Pinch(*view, *ours[0], *ours[1]);
    else if (ours.size() == 1)
        // A finger left over from a pinch starts a pan where it is, so the view does not jump.
        Pan(*view, *ours[0], ours[0]->phase == vt::TouchPhase::Began || lastCount_ != 1);
    lastCount_ = ours.size();
}

void PinchZoom::Pinch(vt::Node& view, const vt::Touch& a, const vt::Touch& b) {
    const vt::Vec2 aBefore{a.position.x - a.deltaPosition.x, a.position.y - a.deltaPosition.y};
    const vt::Vec2 bBefore{b.position.x - b.deltaPosition.x, b.position.y - b.deltaPosition.y};
    // Positive when the fingers close in: a gap going from 200 to 180 gives 20, which lowers the
    // scale; spreading raises it.
    const float delta = Distance(aBefore, bBefore) - Distance(a.position, b.position);
    const float adjusted = delta * zoomSpeed;
    const float scale = std::clamp(view.LocalScale().x - adjusted, kMinScale, kMaxScale);
    view.SetLocalScale({scale, scale, view.LocalScale().z});
    ClampPosition(view);
    vt::log::Info("delta: " + std::to_string(delta));
    vt::log::Info("delta adjusted after zoom speed: " + std::to_string(adjusted));
    vt::log::Info("new scale: " + std::to_string(scale));
}

void PinchZoom::Pan(vt::Node& view, const vt::Touch& t, bool starts) {
    const vt::Vec3 here = ToWorld(t.position);
    if (starts) touchStart = here;
    // Points from the finger back to the start, so subtracting it below moves the view the
    // finger's way.
    direction = {touchStart.x - here.x, touchStart.y - here.y, 0};
    const vt::Vec3 p = view.LocalPosition();
    const float k = static_cast<float>(panStrength);
    view.SetLocalPosition({p.x - direction.x * k, p.y - direction.y * k, 0});
    ClampPosition(view);
}

}  // namespace vantorel
