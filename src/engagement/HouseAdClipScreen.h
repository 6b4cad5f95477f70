#pragma once
// `HouseAdUI`: the full-screen card on which our own rewarded clips play. The picture pops in and floats,
// the lines fade in, a countdown runs to the clip's end, and only then the close button appears.
#include <functional>
#include <optional>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/services/HouseAds.h"

namespace vantorel {

class HouseAdClipScreen final : public vt::Component, public vt::HouseAdScreen {
  public:
    std::string_view TypeName() const override { return "HouseAdClipScreen"; }
    void Awake() override;
    void Update(float dt) override;

    void Play(const vt::HouseAdClip& clip, std::function<void()> finished,
              std::function<void()> closed) override;
    void Finish() override;
    void Close() override;

    bool Playing() const { return clip_.has_value(); }
    bool Ended() const { return ended_; }
    float Elapsed() const { return time_; }

  private:
    void Animate();
    void AnimateParts();
    void End();

    std::optional<vt::HouseAdClip> clip_;
    std::function<void()> finished_, closed_;
    float time_ = 0;
    bool ended_ = false;
    bool animationBroken_ = false;
    vt::Vec3 picturePos_;
};

}  // namespace vantorel
