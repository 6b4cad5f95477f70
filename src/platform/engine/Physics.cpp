/*
 * Turns the node tree into canvas-space trigger boxes and reports when two begin or cease to
 * overlap, and separately spins a body under torque and drag. Each tracker step gathers the live
 * triggers afresh, settles the pairs remembered from earlier steps, then looks for new ones. The
 * remembered pairs are what make an enter fire once per contact instead of on every step.
 */
#include "platform/engine/Physics.h"

#include <algorithm>
#include <cmath>

namespace vt {

Rect Collider2D::Bounds() const {
    const Node& n = GetNode();
    // Both sides must be positive for the override; a size of {50, 0} still falls back to the
    // node's size.
    Vec2 s = (size.x > 0 && size.y > 0) ? size : n.Size();
    Vec2 lo{offset.x - n.Pivot().x * s.x, offset.y - n.Pivot().y * s.y};
    Affine m = n.WorldTransform();
    // All four corners are needed because rotation can make any of them the extreme: a 100 by 100
    // square turned 45 degrees gets a box about 141 wide.
    Vec2 corners[4] = {m.Apply(lo), m.Apply({lo.x + s.x, lo.y}), m.Apply({lo.x, lo.y + s.y}),
                       m.Apply({lo.x + s.x, lo.y + s.y})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (auto& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void RigidBody2D::FixedUpdate(float dt) {
    // Torque acts as an impulse, not scaled by dt, and is converted from radians: torque 1 with
    // inertia 1 adds about 57.3 degrees per second.
    angularVelocity += pendingTorque_ / inertia * (180.f / 3.14159265f);
    pendingTorque_ = 0;
    if (angularVelocity == 0) return;
    // Same damping form as common 2D physics engines: v *= 1 / (1 + dt * drag).
    angularVelocity *= 1.f / (1.f + dt * angularDrag);
    if (std::fabs(angularVelocity) < sleepAngularVelocity) {
        angularVelocity = 0;
        return;
    }
    Node& n = GetNode();
    n.SetRotation(std::fmod(n.Rotation() + angularVelocity * dt, 360.f));
}

namespace {
void Collect(Node& n, std::vector<Collider2D*>& out) {
    if (!n.ActiveSelf() || n.IsDestroyed()) return;
    if (auto* c = n.GetComponent<Collider2D>(); c && c->Enabled() && c->isTrigger) out.push_back(c);
    for (std::size_t i = 0; i < n.ChildCount(); ++i) Collect(*n.Child(i), out);
}
bool Overlap(const Rect& a, const Rect& b) {
    // Strict comparisons, so boxes that merely share an edge do not overlap.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
template <class F>
void Tell(Node* n, F&& f) {
    if (!n) return;
    // By index: a hook may add components to its node.
    auto& comps = n->Components();
    for (std::size_t i = 0; i < comps.size(); ++i)
        if (comps[i]->IsActiveAndEnabled()) f(*comps[i]);
}
}  // namespace

void TriggerTracker::Step(Node& root) {
    live_.clear();
    Collect(root, live_);
    // Pairs that stopped touching (or whose side went away) exit first.
    std::erase_if(touching_, [&](Pair& p) {
        Node* a = p.a.Get();
        Node* b = p.b.Get();
        // The stored collider pointer is only compared by address here; it is dereferenced once
        // found among the live ones.
        bool aLive = a && std::find(live_.begin(), live_.end(), p.ca) != live_.end();
        bool bLive = b && std::find(live_.begin(), live_.end(), p.cb) != live_.end();
        if (aLive && bLive && Overlap(p.ca->Bounds(), p.cb->Bounds())) return false;
        // A pair that lost a side is dropped without any exit call.
        if (aLive && bLive) {
            Tell(a, [&](Component& c) { c.OnTriggerExit(*p.cb); });
            Tell(b, [&](Component& c) { c.OnTriggerExit(*p.ca); });
        }
        return true;
    });
    for (std::size_t i = 0; i < live_.size(); ++i) {
        for (std::size_t j = i + 1; j < live_.size(); ++j) {
            Collider2D* ca = live_[i];
            Collider2D* cb = live_[j];
            // Both orders are checked because reordering siblings can swap which collider is
            // collected first.
            bool known = std::any_of(touching_.begin(), touching_.end(), [&](const Pair& p) {
                return (p.ca == ca && p.cb == cb) || (p.ca == cb && p.cb == ca);
            });
            if (known || !Overlap(ca->Bounds(), cb->Bounds())) continue;
            touching_.push_back({&ca->GetNode(), &cb->GetNode(), ca, cb});
            NodeRef ra(&ca->GetNode()), rb(&cb->GetNode());
            Tell(ra.Get(), [&](Component& c) { c.OnTriggerEnter(*cb); });
            if (rb) Tell(rb.Get(), [&](Component& c) { c.OnTriggerEnter(*ca); });
        }
    }
}

}  // namespace vt
