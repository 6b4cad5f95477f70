#pragma once
// The tutorial: an overlay of six numbered steps, each advanced by its button. Step 4 plays a fake
// countdown and moves on by itself; step 6 sounds and flashes a fake coin; leaving step 6 opens the store.
#include <cstdint>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"

namespace vantorel {

class TutorialManagerScript final : public vt::Component {
  public:
    std::string_view TypeName() const override { return "TutorialManagerScript"; }

    // The step after the last panel: reaching it closes the tutorial and opens the store.
    static constexpr int kEndStep = 7;
    static constexpr int kCountdownStep = 4;
    static constexpr int kCoinStep = 6;
    static constexpr int kCountdownFrames = 7;
    static constexpr double kFrameSeconds = 0.5;
    static constexpr double kFakeCoinSeconds = 1.4;

    // The tutorial of the running scene, or null.
    static TutorialManagerScript* Instance();

    void Awake() override;

    // Hides the previous step's panel and shows this one's; 4 starts the countdown, 6 the coin, 7 ends.
    void NextStep(std::int32_t step);
    vt::Task FakeCountdown();
    vt::Task ShowFakeCoins();
    // The settings' replay: from step 1 with the countdown at its first frame, over the settings.
    void TutorialButton();
    // Leaves early, from any step (each step's skip button).
    void CloseTutorial();

    vt::NodeRef tutorialUI;
    vt::NodeRef steps;

  private:
    // The overlay and its steps, found once.
    void FindObjects();
    vt::Node& Countdown();
    std::uint64_t countdown_ = 0;
};

}  // namespace vantorel
