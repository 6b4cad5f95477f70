#pragma once
// The splash scene's only job: show the splash for a moment, then load the main scene.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"

namespace vantorel {

class SplashScript final : public vt::Component {
  public:
    static constexpr double kSplashSeconds = 0.5;
    std::string_view TypeName() const override { return "SplashScript"; }
    void Start() override;

  private:
    vt::Task ShowThenLoad();
};

}  // namespace vantorel
