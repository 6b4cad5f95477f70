/*
 * Routes each pointer by finding the topmost node under it, then climbing the parents to the
 * nearest one whose components take the event. Down fixes the press and drag targets under the
 * pointer's id, and later moves and the release use those even when the pointer has left them.
 * Moves and releases for an unknown id are ignored.
 */
#include "platform/engine/PointerRouter.h"

namespace vt {
namespace {

bool TakesPointer(const Node& n) {
    for (auto& c : n.Components())
        if (c->IsActiveAndEnabled() && c->BlocksPointer()) return true;
    return false;
}

Node* HitRecursive(Node& n, Vec2 p) {
    if (!n.ActiveSelf() || n.IsDestroyed()) return nullptr;
    // Without clipping, children are searched even when the point lies outside this node, since
    // they may extend beyond it.
    if (n.ClipsChildren() && !n.HitTest(p)) return nullptr;  // outside the clip: nothing inside can be hit
    // Later siblings are drawn on top, so they are asked first.
    for (std::size_t i = n.ChildCount(); i-- > 0;)
        if (Node* hit = HitRecursive(*n.Child(i), p)) return hit;
    if (TakesPointer(n) && n.HitTest(p)) return &n;
    return nullptr;
}

template <class F>
void Send(Node* target, unsigned event, F&& call) {
    if (!target) return;
    NodeRef guard(target);
    auto& comps = target->Components();
    // The guard and the size are read again each turn, because a hook may destroy the node or add
    // components.
    for (std::size_t i = 0; i < comps.size() && guard; ++i) {
        Component& c = *comps[i];
        if (c.IsActiveAndEnabled() && (c.PointerEventsTaken() & event)) call(c);
    }
}

}  // namespace

Node* PointerRouter::HitTest(Node& root, Vec2 p) {
    return HitRecursive(root, p);
}

Node* PointerRouter::HandlerFor(Node* from, unsigned event) {
    for (Node* n = from; n; n = n->Parent())
        for (auto& c : n->Components())
            if (c->IsActiveAndEnabled() && (c->PointerEventsTaken() & event)) return n;
    return nullptr;
}

void PointerRouter::Down(Node& root, int id, Vec2 p) {
    Pointer ptr;
    Node* hit = HitTest(root, p);
    ptr.hit = hit;
    ptr.pressPosition = ptr.last = p;
    Node* press = HandlerFor(hit, kPointerDown);
    // A node that takes only clicks still becomes the press target; Send's mask check then keeps
    // the down event from it.
    if (!press) press = HandlerFor(hit, kPointerClick);
    ptr.press = press;
    ptr.drag = HandlerFor(hit, kPointerDrag);
    lastPressed_ = press ? press : hit;
    PointerEvent ev{id, p, {}, p, press};
    Send(press, kPointerDown, [&](Component& c) { c.OnPointerDown(ev); });
    pointers_[id] = ptr;
}

void PointerRouter::Move(int id, Vec2 p) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer& ptr = it->second;
    PointerEvent ev{id, p, p - ptr.last, ptr.pressPosition, ptr.press.Get()};
    ptr.last = p;
    // Going from (0, 0) to (6, 8) is exactly 10 and starts a drag. With no drag target the flag
    // stays false, so a long move can still end in a click.
    if (!ptr.dragging && (p - ptr.pressPosition).Length() >= kDragThreshold && ptr.drag) {
        ptr.dragging = true;
        Send(ptr.drag.Get(), kPointerDrag, [&](Component& c) { c.OnBeginDrag(ev); });
    }
    if (ptr.dragging) Send(ptr.drag.Get(), kPointerDrag, [&](Component& c) { c.OnDrag(ev); });
}

void PointerRouter::Up(Node& root, int id, Vec2 p) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // Copied before the erase, which would leave a reference dangling, and removed before hooks
    // run.
    Pointer ptr = it->second;
    pointers_.erase(it);
    PointerEvent ev{id, p, p - ptr.last, ptr.pressPosition, ptr.press.Get()};
    Send(ptr.press.Get(), kPointerUp, [&](Component& c) { c.OnPointerUp(ev); });
    if (ptr.dragging) {
        Send(ptr.drag.Get(), kPointerDrag, [&](Component& c) { c.OnEndDrag(ev); });
        return;
    }
    // A click needs the release over the same control that took the press.
    Node* clickTarget = HandlerFor(HitTest(root, p), kPointerClick);
    // Handlers are compared, not hit nodes: pressing one child of a button and releasing over
    // another still clicks.
    if (clickTarget && clickTarget == HandlerFor(ptr.hit.Get(), kPointerClick))
        Send(clickTarget, kPointerClick, [&](Component& c) { c.OnPointerClick(ev); });
}

void PointerRouter::Scroll(Node& root, Vec2 p, float amount) {
    Node* target = HandlerFor(HitTest(root, p), kPointerScroll);
    PointerEvent ev{0, p, {}, p, nullptr};
    Send(target, kPointerScroll, [&](Component& c) { c.OnScroll(ev, amount); });
}

}  // namespace vt
