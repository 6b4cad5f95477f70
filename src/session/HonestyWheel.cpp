/*
 * Turns the wheel through its rigid body and reads the result from its node's rotation. The order
 * for one round is Reset, Spin, wait until Resting, then take SectorAt of Angle.
 */
#include "session/HonestyWheel.h"

#include <cmath>
#include <stdexcept>

#include "platform/engine/Node.h"
#include "platform/engine/Physics.h"

namespace vantorel {
namespace {
vt::RigidBody2D& BodyOf(vt::Node& wheel) {
    auto* body = wheel.GetComponent<vt::RigidBody2D>();
    // Checked while the wheel is constructed, so its other methods can use the body without a
    // test.
    if (!body) throw std::runtime_error(wheel.Name() + " has no rigid body");
    return *body;
}
float Normalized(float degrees) {
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 below.
    float a = std::fmod(degrees, 360.f);
    if (a < 0) a += 360.f;
    // fmod of a value just below 0 can come back as 360 after the addition.
    return a >= 360.f ? 0.f : a;
}
}  // namespace

WheelSector SectorAt(float angle) {
    float a = Normalized(angle);
    // Bounds belong to the sector above them: 89.9 is OneCoin, 90 is Ad.
    if (a < 90) return WheelSector::OneCoin;
    if (a < 180) return WheelSector::Ad;
    if (a < 270) return WheelSector::TwoCoins;
    return WheelSector::AdAgain;
}

std::string_view SectorName(WheelSector sector) {
    switch (sector) {
        case WheelSector::OneCoin:
            return "one coin";
        case WheelSector::Ad:
            return "ad";
        case WheelSector::TwoCoins:
            return "two coins";
        case WheelSector::AdAgain:
            break;
    }
    return "ad again";
}

HonestyWheel::HonestyWheel(vt::Node& wheel) : node_(wheel), body_(BodyOf(wheel)) {}

void HonestyWheel::Reset() {
    // Stopped before the angle is set, so no leftover turn moves the wheel away from 0.
    body_.Stop();
    node_.SetRotation(0);
}

void HonestyWheel::Spin(float torque) {
    body_.AddTorque(torque);
}

bool HonestyWheel::Resting() const {
    return body_.IsSleeping();
}

float HonestyWheel::Angle() const {
    return Normalized(node_.Rotation());
}

}  // namespace vantorel
