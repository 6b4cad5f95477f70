#pragma once
// The room's effects move: leaves, snow and rain fall, bubbles rise, fireflies wander and glow, and
// animated items sparkle, glow or send up notes. Each is a set of small particle objects under the
// item's room object, described in assets/data/room_effects.json; a particle leaving its area (the
// room, or a patch around the item) comes back in on the other side. Small particles keep a frame's
// repainting to their own few pixels.
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Math.h"

namespace vantorel {

struct RoomEffect {
    int count = 0;
    std::vector<std::string> pictures;
    std::vector<vt::Color> tints;  // empty: drawn as the picture is
    std::vector<float> sizes;      // canvas units; each particle takes one
    float minSpeed = 0, maxSpeed = 0;
    vt::Vec2 direction{0, -1};                         // normalised when read
    float sway = 0, minSwayRate = 0, maxSwayRate = 0;  // side to side: units, cycles a second
    float spin = 0;                                    // degrees a second at most, either way
    float pulse = 0;           // seconds of one fade in and out; 0: always shown whole
    vt::Vec2 area{750, 1334};  // where the particles wrap, centred on `offset` in the object
    vt::Vec2 offset{0, 0};
    // Where each particle stays, in the object's units from its middle (the bulbs of a string of
    // lights): particle i sits on spot i (in turn) and neither moves nor sways. Empty: they travel.
    std::vector<vt::Vec2> spots;
    bool FillsRoom() const { return spots.empty() && area.x >= 750 && area.y >= 1334; }

    // The installed effects by item name. Throws std::runtime_error naming the file and entry when broken.
    static const std::map<std::string, RoomEffect, std::less<>>& All();
    static std::map<std::string, RoomEffect, std::less<>> Load(const std::string& jsonText,
                                                               std::string_view source);
    static const RoomEffect* Find(std::string_view itemName);
};
using RoomEffects = std::map<std::string, RoomEffect, std::less<>>;

class RoomParticles final : public vt::Cloneable<RoomParticles> {
  public:
    static constexpr const char* kParticleName = "particle";

    RoomParticles() = default;
    RoomParticles(const RoomEffect& effect, std::uint32_t seed) : effect_(effect), random_(seed) {}
    std::string_view TypeName() const override { return "RoomParticles"; }
    // Makes the particles, unless the object has them already (a copy of an effect brings its own).
    void Awake() override;
    void Update(float dt) override;

  private:
    struct Particle {
        vt::Vec2 at;  // where it would be without its sway
        float speed = 0, swayRate = 0, phase = 0, spin = 0;
    };
    float Uniform(float a, float b);
    void Place(vt::Node& node, const Particle& p) const;

    RoomEffect effect_;
    std::mt19937 random_;
    std::vector<Particle> particles_;
    float time_ = 0;
};

}  // namespace vantorel
