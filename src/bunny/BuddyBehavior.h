#pragma once
// Buddy bunnies: room items of their own that blink while idle and study when the bunny studies.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"

namespace vantorel {

class BuddyBehavior final : public vt::Cloneable<BuddyBehavior> {
  public:
    BuddyBehavior() = default;
    // A copy runs a loop of its own.
    BuddyBehavior(const BuddyBehavior& other) : vt::Cloneable<BuddyBehavior>(other) {}
    std::string_view TypeName() const override { return "BuddyBehavior"; }

    void Start() override;
    void Update(float dt) override;
    bool BlinkLoopRunning() const { return blinkLoop_ != 0; }

  private:
    void StartBlinkLoop();
    vt::Task BlinkLoop();
    vt::Coroutines::Id blinkLoop_ = 0;
};

// The buddy bunnies among the room objects under `uiContainer` get their expressions, their study
// book and the behaviour. Objects that are not there are left out.
void EquipBuddyBunnies(vt::Node& uiContainer);

}  // namespace vantorel
