/*
 * Keeps one offset, 0 at the start of the content, and derives the content's position from it.
 * Dragging, wheel scrolling and edge scrolling all go through ScrollBy, and Clamp then limits the
 * offset to the range and moves the content.
 */
#include "platform/engine/ScrollView.h"

#include <algorithm>

namespace vt {

void ScrollView::OnDrag(const PointerEvent& e) {
    // The pointer moves in canvas units; the content moves in the view's own (possibly scaled) units,
    // so that it stays under the finger.
    Vec2 scale = ViewportNode().WorldTransform().Scale();
    float s = vertical ? scale.y : scale.x;
    // The horizontal sign is flipped because dragging left must increase the offset.
    float delta = vertical ? e.delta.y : -e.delta.x;
    // In a view scaled by 2, a drag of 10 canvas units scrolls 5.
    ScrollBy(s > 1e-6f ? delta / s : delta);
}

float ScrollView::Range() const {
    Node* c = content.Get();
    if (!c) return 0;
    Vec2 view = ViewportNode().Size();
    return vertical ? std::max(0.f, c->Size().y - view.y) : std::max(0.f, c->Size().x - view.x);
}

float ScrollView::VerticalNormalizedPosition() const {
    float range = Range();
    return range <= 0 ? 1.f : 1.f - offset_ / range;
}

void ScrollView::SetVerticalNormalizedPosition(float v) {
    // With a range of 400, a position of 0.25 gives an offset of 300.
    offset_ = (1.f - std::clamp(v, 0.f, 1.f)) * Range();
    Clamp();
}

void ScrollView::ScrollBy(float units) {
    offset_ += units;
    Clamp();
}

void ScrollView::Clamp() {
    if (!HasNode()) return;
    offset_ = std::clamp(offset_, 0.f, Range());
    Node* c = content.Get();
    if (!c) return;
    Node& view = ViewportNode();
    Rect r = view.LocalRect();
    if (vertical) {
        c->SetPivot({c->Pivot().x, 1});
        // With its pivot at the top, the content meets the view's top edge at offset 0 and rises
        // as the offset grows.
        c->SetLocalPosition(c->LocalPosition().x, r.y + r.h + offset_);
    } else {
        c->SetPivot({0, c->Pivot().y});
        c->SetLocalPosition(r.x - offset_, c->LocalPosition().y);
    }
}

bool ScrollView::ScrollNearEdge(Vec2 pointer, float dt, float edge, float speed) {
    if (!HasNode()) return false;
    Node& view = ViewportNode();
    Affine toScreen = view.WorldTransform();
    Rect r = view.LocalRect();
    float top = toScreen.Apply({0, r.y + r.h}).y, bottom = toScreen.Apply({0, r.y}).y;
    float step = speed * dt;
    if (pointer.y > top - edge) {
        ScrollBy(-step);
    } else if (pointer.y < bottom + edge) {
        ScrollBy(step);
    } else {
        return false;
    }
    return true;
}

void ScrollView::RemapReferences(const NodeMap& map) {
    // A target outside the copied subtree is not in the map, so its reference stays as it was.
    if (auto it = map.find(content.Get()); it != map.end()) content = it->second;
    if (auto it = map.find(viewport.Get()); it != map.end()) viewport = it->second;
}

}  // namespace vt
