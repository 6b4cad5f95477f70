#pragma once
// Two fingers from one mouse: with Ctrl held when the button goes down, a second finger mirrors the
// pointer through the press point, so moving away from it pinches out and circling it rotates.
#include "platform/engine/Input.h"

namespace vantorel {

class PinchEmulator {
  public:
    static constexpr int kMouseFinger = 0;
    static constexpr int kMirrorFinger = 1;

    void Down(vt::Input& in, vt::Vec2 p, bool ctrl);
    void Move(vt::Input& in, vt::Vec2 p);
    void Up(vt::Input& in, vt::Vec2 p);
    // Letting go of Ctrl lifts the second finger; the mouse finger stays down.
    void CtrlReleased(vt::Input& in);

  private:
    vt::Vec2 Mirror(vt::Vec2 p) const { return center_ * 2.f - p; }
    bool down_ = false;
    bool mirrored_ = false;
    vt::Vec2 center_;
    vt::Vec2 last_;
};

}  // namespace vantorel
