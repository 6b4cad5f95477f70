#pragma once
// The penalty wheel of honesty mode: a real rigid body, turned by a torque and slowed by its drag, whose
// penalty is read from the angle the engine reports once it rests. Its picture shows, counter-clockwise
// from the pointer, one coin lost, an ad, two coins lost and an ad again.
#include <string_view>

namespace vt {
class Node;
class RigidBody2D;
}  // namespace vt

namespace vantorel {

enum class WheelSector { OneCoin, Ad, TwoCoins, AdAgain };

// The sector of an angle in degrees, each from its lower bound up to the next one's: 0, 90, 180, 270.
// Any angle is first brought into 0 up to 360.
WheelSector SectorAt(float angle);
std::string_view SectorName(WheelSector sector);

class HonestyWheel {
  public:
    // The torque of a spin is drawn from this range, in the engine's units.
    static constexpr float kMinTorque = 1000;
    static constexpr float kMaxTorque = 5000;

    // Throws when `wheel` has no rigid body.
    explicit HonestyWheel(vt::Node& wheel);

    // Stops any turn, torque still pending included, and puts the wheel back at 0 degrees.
    void Reset();
    void Spin(float torque);
    bool Resting() const;
    // The rotation the engine reports, in 0 up to 360 degrees.
    float Angle() const;

  private:
    vt::Node& node_;
    vt::RigidBody2D& body_;
};

}  // namespace vantorel
