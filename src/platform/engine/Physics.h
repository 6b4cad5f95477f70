#pragma once
// 2D trigger areas and a spinning rigid body: the only physics the app needs.
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace vt {

// A trigger area: the node's rectangle (or `size` when set), in canvas units after its transform.
class Collider2D : public Cloneable<Collider2D> {
  public:
    std::string_view TypeName() const override { return "Collider2D"; }
    Vec2 size{0, 0};    // zero: use the node's size
    Vec2 offset{0, 0};  // from the pivot, in the node's units
    bool isTrigger = true;
    // Canvas-space bounds of the transformed area.
    Rect Bounds() const;
};

// Turns under torque and slows by angular drag until it rests.
class RigidBody2D : public Cloneable<RigidBody2D> {
  public:
    std::string_view TypeName() const override { return "RigidBody2D"; }
    float angularVelocity = 0;  // degrees per second
    float angularDrag = 0.05f;
    float inertia = 1;
    // Resting below this speed (degrees per second).
    float sleepAngularVelocity = 0.5f;
    void AddTorque(float torque) { pendingTorque_ += torque; }
    // Comes to a stop at once, torque not yet applied included.
    void Stop() {
        angularVelocity = 0;
        pendingTorque_ = 0;
    }
    bool IsSleeping() const { return angularVelocity == 0 && pendingTorque_ == 0; }
    void FixedUpdate(float dt) override;

  private:
    float pendingTorque_ = 0;
};

// Tracks which trigger areas overlap and tells both sides when that changes.
class TriggerTracker {
  public:
    void Step(Node& root);

  private:
    struct Pair {
        NodeRef a, b;
        Collider2D* ca;
        Collider2D* cb;
    };
    std::vector<Collider2D*> live_;
    std::vector<Pair> touching_;
};

}  // namespace vt
