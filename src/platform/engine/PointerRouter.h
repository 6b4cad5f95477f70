#pragma once
// Turns pointer downs, moves and ups into component events by hit-testing the topmost visible object.
#include <unordered_map>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"

namespace vt {

class PointerRouter {
  public:
    // Movement (canvas units) after which a press becomes a drag and no longer clicks.
    static constexpr float kDragThreshold = 10.f;

    void Down(Node& root, int id, Vec2 p);
    void Move(int id, Vec2 p);
    void Up(Node& root, int id, Vec2 p);
    void Scroll(Node& root, Vec2 p, float amount);

    // The topmost visible node under a canvas point that takes pointers, or null.
    static Node* HitTest(Node& root, Vec2 p);
    // The node, from `from` upwards, whose active components take the event.
    static Node* HandlerFor(Node* from, unsigned event);
    // The node that last took a press (for the driver's `tap` answer).
    Node* LastPressed() const { return lastPressed_.Get(); }

  private:
    struct Pointer {
        NodeRef hit, press, drag;
        Vec2 pressPosition, last;
        bool dragging = false;
    };
    std::unordered_map<int, Pointer> pointers_;
    NodeRef lastPressed_;
};

}  // namespace vt
