/*
 * Reads particle effects from JSON and plays them as child nodes of a room object. Loading checks
 * each entry, so the animation can divide by list sizes and lengths without testing them again.
 * Awake creates the nodes and a matching list of particle states, paired by order alone. Each
 * Update advances the travelled position, and Place then works out sway, turn and fade from the
 * running time and the particle's phase. These are not stored back, so they cannot build up
 * errors.
 */
#include "store/RoomParticles.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "platform/Platform.h"
#include "platform/engine/Node.h"
#include "platform/files/TextFile.h"
#include "platform/scene/SceneLoader.h"

namespace vantorel {
namespace {

// Particles wrap this far outside their area (40 units for the room), so none pops into view.
constexpr float kMarginShare = 0.03f;
// A float, so that the division by it in Place keeps its fraction.
constexpr float kPulseSteps = 10;

[[noreturn]] void Fail(std::string_view source, std::string_view entry, const std::string& why) {
    throw std::runtime_error(std::string(source) + ": " + std::string(entry) + ": " + why);
}

float Number(const rapidjson::Value& v, const char* key, std::string_view source, std::string_view entry) {
    // The member test must come first: RapidJSON's operator[] asserts on a missing key.
    if (!v.HasMember(key) || !v[key].IsNumber()) Fail(source, entry, std::string(key) + " must be a number");
    return v[key].GetFloat();
}

std::vector<float> Numbers(const rapidjson::Value& v, const char* key, std::size_t count,
                           std::string_view source, std::string_view entry) {
    if (!v.HasMember(key) || !v[key].IsArray())
        Fail(source, entry, std::string(key) + " must be a list of numbers");
    std::vector<float> out;
    for (const auto& n : v[key].GetArray()) {
        if (!n.IsNumber()) Fail(source, entry, std::string(key) + " must be a list of numbers");
        out.push_back(n.GetFloat());
    }
    // A count of 0 accepts any length, even an empty list, so such a caller has to check for
    // emptiness itself.
    if (count > 0 && out.size() != count)
        Fail(source, entry, std::string(key) + " must hold " + std::to_string(count) + " numbers");
    return out;
}

// Only tints, area, offset and spots may be left out, and then keep the defaults of RoomEffect;
// any other missing key throws.
RoomEffect ReadEffect(const rapidjson::Value& v, std::string_view source, std::string_view name) {
    if (!v.IsObject()) Fail(source, name, "must be an object");
    RoomEffect e;
    // The fraction is cut off before the range is checked: 0.5 becomes 0 and is refused, 200.7
    // passes as 200.
    e.count = static_cast<int>(Number(v, "count", source, name));
    if (e.count < 1 || e.count > 200) Fail(source, name, "count must be 1 to 200");
    if (!v.HasMember("pictures") || !v["pictures"].IsArray() || v["pictures"].Empty())
        Fail(source, name, "pictures must be a list of picture names");
    for (const auto& p : v["pictures"].GetArray()) {
        if (!p.IsString()) Fail(source, name, "pictures must be a list of picture names");
        e.pictures.emplace_back(p.GetString());
    }
    if (v.HasMember("tints")) {
        if (!v["tints"].IsArray()) Fail(source, name, "tints must be a list of colours");
        for (const auto& t : v["tints"].GetArray()) {
            vt::Color c;
            if (!t.IsString() || !vt::ParseHexColor(t.GetString(), c))
                Fail(source, name, "tints must be colours such as \"#C9502E\"");
            e.tints.push_back(c);
        }
    }
    e.sizes = Numbers(v, "sizes", 0, source, name);
    // Awake takes the particle index modulo this list's size, which must therefore not be 0; the
    // same holds for pictures.
    if (e.sizes.empty()) Fail(source, name, "sizes must not be empty");
    std::vector<float> speed = Numbers(v, "speed", 2, source, name);
    e.minSpeed = speed[0];
    e.maxSpeed = speed[1];
    std::vector<float> d = Numbers(v, "direction", 2, source, name);
    float length = std::hypot(d[0], d[1]);
    if (length <= 0) Fail(source, name, "direction must not be 0, 0");
    // Scaled to length 1 so that speed alone sets the units travelled per second: [3, 4] has
    // length 5 and becomes (0.6, 0.8).
    e.direction = {d[0] / length, d[1] / length};
    e.sway = Number(v, "sway", source, name);
    std::vector<float> rate = Numbers(v, "swayRate", 2, source, name);
    e.minSwayRate = rate[0];
    e.maxSwayRate = rate[1];
    e.spin = Number(v, "spin", source, name);
    e.pulse = Number(v, "pulse", source, name);
    if (v.HasMember("area")) {
        std::vector<float> a = Numbers(v, "area", 2, source, name);
        if (a[0] <= 0 || a[1] <= 0) Fail(source, name, "area must be positive");
        e.area = {a[0], a[1]};
    }
    if (v.HasMember("offset")) {
        std::vector<float> o = Numbers(v, "offset", 2, source, name);
        e.offset = {o[0], o[1]};
    }
    if (v.HasMember("spots")) {
        const char* why = "spots must be a list of [x, y] places";
        if (!v["spots"].IsArray() || v["spots"].Empty()) Fail(source, name, why);
        for (const auto& spot : v["spots"].GetArray()) {
            if (!spot.IsArray() || spot.Size() != 2 || !spot[0].IsNumber() || !spot[1].IsNumber())
                Fail(source, name, why);
            e.spots.push_back({spot[0].GetFloat(), spot[1].GetFloat()});
        }
    }
    return e;
}

// A particle's distance from its area's middle, wrapped into the area and its margins.
float Wrap(float v, float half, float margin) {
    // With half 375 and margin 40 the span is 830. A v of 420 is 5 past the right end: 835 leaves
    // 5, and the result is -410, 5 in from the left end.
    float span = 2 * (half + margin);
    float w = std::fmod(v + half + margin, span);
    // fmod keeps the sign of its first argument. In the same example, -420 gives -5, which becomes
    // 825 and ends as 410.
    if (w < 0) w += span;
    return w - half - margin;
}

}  // namespace

// One bad entry throws and no effects are returned at all.
std::map<std::string, RoomEffect, std::less<>> RoomEffect::Load(const std::string& jsonText,
                                                                std::string_view source) {
    rapidjson::Document doc;
    doc.Parse(jsonText.c_str(), jsonText.size());
    if (doc.HasParseError())
        Fail(source, "top level",
             std::string(rapidjson::GetParseError_En(doc.GetParseError())) + " at offset " +
                 std::to_string(doc.GetErrorOffset()));
    if (!doc.IsObject()) Fail(source, "top level", "must be an object");
    std::map<std::string, RoomEffect, std::less<>> effects;
    for (const auto& m : doc.GetObject()) {
        std::string name = m.name.GetString();
        if (name.starts_with("_")) continue;  // comments
        // emplace keeps the first of two entries with the same name, though the second is still
        // checked.
        effects.emplace(name, ReadEffect(m.value, source, name));
    }
    return effects;
}

const std::map<std::string, RoomEffect, std::less<>>& RoomEffect::All() {
    // Loaded on the first call and kept until the program ends, so references and pointers into
    // the map stay valid. If loading throws, the static remains uninitialised and the next call
    // tries again.
    static const auto effects = [] {
        auto file = vt::Platform::Current().assetFolder / "data/room_effects.json";
        std::optional<std::string> text = vt::ReadWholeFile(file);
        if (!text) throw std::runtime_error(file.string() + ": cannot be read");
        return Load(*text, file.string());
    }();
    return effects;
}

const RoomEffect* RoomEffect::Find(std::string_view itemName) {
    const auto& all = All();
    // The map's transparent std::less<> allows the search by string_view without building a
    // string.
    auto it = all.find(itemName);
    return it == all.end() ? nullptr : &it->second;
}

// The standard distribution requires a <= b. Effects must therefore list the smaller speed and
// sway rate first, and spin must not be negative.
float RoomParticles::Uniform(float a, float b) {
    return std::uniform_real_distribution<float>(a, b)(random_);
}

void RoomParticles::Awake() {
    vt::Node& effect = GetNode();
    // Particle children already present are kept, so a second set is never added over them.
    if (effect.FindChild(kParticleName) || effect_.count == 0) return;
    particles_.clear();
    for (int i = 0; i < effect_.count; ++i) {
        Particle p;
        p.at = {Uniform(-effect_.area.x / 2, effect_.area.x / 2),
                Uniform(-effect_.area.y / 2, effect_.area.y / 2)};
        p.speed = Uniform(effect_.minSpeed, effect_.maxSpeed);
        p.swayRate = Uniform(effect_.minSwayRate, effect_.maxSwayRate);
        // A random phase keeps the particles from swaying, turning and fading in step.
        p.phase = Uniform(0, 2 * std::numbers::pi_v<float>);
        p.spin = Uniform(-effect_.spin, effect_.spin);
        // Replaces the random place drawn above. Three spots serve particles 0 to 3 as spots 0, 1,
        // 2 and 0 again.
        if (!effect_.spots.empty()) p.at = effect_.spots[static_cast<std::size_t>(i) % effect_.spots.size()];
        particles_.push_back(p);

        vt::Node& node = effect.CreateChild(kParticleName);
        // Sizes, pictures and tints each cycle at their own length: 2 sizes and 3 pictures give 6
        // different pairs before repeating.
        float side = effect_.sizes[static_cast<std::size_t>(i) % effect_.sizes.size()];
        node.SetSize(side, side);
        const std::string& picture = effect_.pictures[static_cast<std::size_t>(i) % effect_.pictures.size()];
        vt::Color tint = effect_.tints.empty()
                             ? vt::Color{}
                             : effect_.tints[static_cast<std::size_t>(i) % effect_.tints.size()];
        auto& image = node.AddComponent<vt::Image>(picture, tint);
        image.preserveAspect = true;
        image.raycastTarget = false;
        // Placed at once, so it does not sit at the middle of the object until the first Update.
        Place(node, p);
    }
}

void RoomParticles::Place(vt::Node& node, const Particle& p) const {
    if (!effect_.spots.empty()) {
        // Spots are used as they stand, without offset, sway or wrapping; turning and fading still
        // apply.
        node.SetLocalPosition(p.at.x, p.at.y);
    } else {
        // Sway runs across the direction of travel.
        vt::Vec2 across{-effect_.direction.y, effect_.direction.x};
        // The sway rate is in swings per second: at 0.5 a full swing takes 2 seconds.
        float s = effect_.sway * std::sin(p.phase + 2 * std::numbers::pi_v<float> * p.swayRate * time_);
        float margin = kMarginShare * std::max(effect_.area.x, effect_.area.y);
        // Wrapped again because the sway can carry a particle past the margin. The offset is added
        // afterwards, so it shifts the whole area.
        node.SetLocalPosition(effect_.offset.x + Wrap(p.at.x + across.x * s, effect_.area.x / 2, margin),
                              effect_.offset.y + Wrap(p.at.y + across.y * s, effect_.area.y / 2, margin));
    }
    // 57.3 turns the phase from radians into degrees as a starting angle. With phase 0 and spin
    // 90, 5 seconds give 450, which becomes 90.
    if (effect_.spin != 0) node.SetRotation(std::fmod(p.spin * time_ + p.phase * 57.3f, 360.f));
    if (effect_.pulse > 0) {
        if (auto* image = node.GetComponent<vt::Image>()) {
            // In a few steps: each step's picture is made once and then copied, where a fade
            // through every level would blend the picture anew each frame.
            float k = 0.5f + 0.5f * std::sin(p.phase + 2 * std::numbers::pi_v<float> * time_ / effect_.pulse);
            // k runs from 0 to 1 and is rounded to tenths, giving 11 levels of alpha from 0.25 to
            // 1. For k = 0.52 the step is 0.5 and the alpha 0.625.
            image->color.a = 0.25f + 0.75f * std::round(k * kPulseSteps) / kPulseSteps;
        }
    }
}

void RoomParticles::Update(float dt) {
    time_ += dt;
    vt::Node& effect = GetNode();
    std::size_t i = 0;
    for (std::size_t c = 0; c < effect.ChildCount() && i < particles_.size(); ++c) {
        vt::Node& node = *effect.Child(c);
        // Other children, such as a clock's text, are passed over without using up a particle,
        // which keeps the nth particle node with the nth state.
        if (node.Name() != kParticleName) continue;
        Particle& p = particles_[i++];
        if (effect_.spots.empty()) {
            float margin = kMarginShare * std::max(effect_.area.x, effect_.area.y);
            // A particle leaving on one side comes back on the opposite one. At speed 100 in
            // direction (0.6, 0.8), a frame of 0.02 seconds moves it by 1.2 and 1.6.
            p.at = {Wrap(p.at.x + effect_.direction.x * p.speed * dt, effect_.area.x / 2, margin),
                    Wrap(p.at.y + effect_.direction.y * p.speed * dt, effect_.area.y / 2, margin)};
        }
        Place(node, p);
    }
}

}  // namespace vantorel
