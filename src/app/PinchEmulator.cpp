#include "app/PinchEmulator.h"

namespace vantorel {

void PinchEmulator::Down(vt::Input& in, vt::Vec2 p, bool ctrl) {
    down_ = true;
    last_ = p;
    in.PushDown(kMouseFinger, p);
    mirrored_ = ctrl;
    if (ctrl) {
        // The two fingers start a little apart, so the first move already has a distance to compare.
        center_ = p + vt::Vec2{-40, 0};
        in.PushDown(kMirrorFinger, Mirror(p));
    }
}

void PinchEmulator::Move(vt::Input& in, vt::Vec2 p) {
    if (!down_) return;
    last_ = p;
    in.PushMove(kMouseFinger, p);
    if (mirrored_) in.PushMove(kMirrorFinger, Mirror(p));
}

void PinchEmulator::Up(vt::Input& in, vt::Vec2 p) {
    if (!down_) return;
    if (mirrored_) in.PushUp(kMirrorFinger, Mirror(p));
    in.PushUp(kMouseFinger, p);
    down_ = mirrored_ = false;
}

void PinchEmulator::CtrlReleased(vt::Input& in) {
    if (!mirrored_) return;
    in.PushUp(kMirrorFinger, Mirror(last_));
    mirrored_ = false;
}

}  // namespace vantorel
