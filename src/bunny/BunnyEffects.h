#pragma once
// Small animations of the bunny's pictures, all on frame time: twinkling sparkles, a breathing aura,
// frames shown in turn (the wave), and the tap area that makes the bunny wave.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"

namespace vantorel {

// Each child pulses in size and brightness, out of step with its siblings.
class Twinkle final : public vt::Cloneable<Twinkle> {
  public:
    std::string_view TypeName() const override { return "Twinkle"; }
    void Update(float dt) override;

  private:
    float time_ = 0;
};

// The object swells and shrinks gently, as a glow does.
class Breathe final : public vt::Cloneable<Breathe> {
  public:
    std::string_view TypeName() const override { return "Breathe"; }
    void Update(float dt) override;

  private:
    float time_ = 0;
};

// Shows one child at a time, the next every `kInterval` seconds; starts again from the first when shown.
class FrameCycle final : public vt::Cloneable<FrameCycle> {
  public:
    static constexpr float kInterval = 0.2f;
    std::string_view TypeName() const override { return "FrameCycle"; }
    void OnEnable() override;
    void Update(float dt) override;

  private:
    void ShowFrame(std::size_t index);
    float time_ = 0;
    std::size_t frame_ = 0;
};

// On `BunnyAnimationTapArea`: a tap makes the bunny wave for 1.25 seconds.
class BunnyAnimationTapAreaScript final : public vt::Cloneable<BunnyAnimationTapAreaScript> {
  public:
    static constexpr double kWaveSeconds = 1.25;
    std::string_view TypeName() const override { return "BunnyAnimationTapAreaScript"; }
    void Start() override;
    // Bound to a tap on the area.
    void Tap();

  private:
    static vt::Task EndWave(vt::NodeRef hands);
};

}  // namespace vantorel
