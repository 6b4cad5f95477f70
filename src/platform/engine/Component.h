#pragma once
// Components give nodes their behaviour and looks. The world calls their hooks in a fixed frame order.
#include <memory>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/engine/Node.h"

namespace vt {

class World;

struct PointerEvent {
    int pointerId = 0;
    Vec2 position;            // canvas units
    Vec2 delta;               // since the last event of this pointer
    Vec2 pressPosition;       // where the pointer went down
    Node* pressed = nullptr;  // the node that took the press
};

// Which pointer events a component takes; the event goes to the nearest node, up from the one hit, that takes
// it.
enum PointerEvents : unsigned {
    kPointerNone = 0,
    kPointerDown = 1u << 0,
    kPointerUp = 1u << 1,
    kPointerClick = 1u << 2,
    kPointerDrag = 1u << 3,  // begin drag, drag, end drag
    kPointerScroll = 1u << 4,
};

class Component {
  public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;

    Node& GetNode() const { return *node_; }
    bool HasNode() const { return node_ != nullptr; }
    World* GetWorld() const { return node_ ? node_->GetWorld() : nullptr; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return enabled_ && node_ && node_->ActiveInHierarchy(); }

    virtual std::string_view TypeName() const = 0;
    // A copy for a copied subtree; components that cannot be copied return null and are left out.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // After a subtree copy: point references to nodes inside the copied subtree at their copies.
    virtual void RemapReferences(const NodeMap&) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update(float /*dt*/) {}
    virtual void FixedUpdate(float /*dt*/) {}
    virtual void OnDestroy() {}
    // The app went to the background (true) or came back (false); focus gained or lost.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

    virtual unsigned PointerEventsTaken() const { return kPointerNone; }
    // Whether hit-testing stops at this component's node (pictures block touches behind them).
    virtual bool BlocksPointer() const { return PointerEventsTaken() != kPointerNone; }
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual void OnScroll(const PointerEvent&, float /*amount*/) {}

    virtual void OnTriggerEnter(class Collider2D& /*other*/) {}
    virtual void OnTriggerExit(class Collider2D& /*other*/) {}

  private:
    friend class Node;
    friend class World;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool awake_ = false;
    bool live_ = false;  // has had OnEnable and not OnDisable since
};

// Gives a component a copy and a type name without repeating them in every class.
template <class Derived, class Base = Component>
class Cloneable : public Base {
  public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace vt
