#pragma once
// Challenge mode: the goal page opened from the settings, where the user sets a daily study goal in
// hours that the happy meter is scaled by.
#include "core/ScriptPart.h"

namespace vantorel {

class ControlBinder;

class ScriptChallenge : public ScriptPart {
  public:
    using ScriptPart::ScriptPart;

    // Bound to the settings' `ChallengeToggle`, on every change: opens the goal page, or switches off.
    void ChallengeModeUIOpen(bool flag);
    void CustomChallengeModeSliderValueChanged(float hoursPerDayGoal);
    // Empties the meter, switches challenge mode on with the goal shown, and goes back to the settings.
    void ChallengeModeConfirm();
    // Leaves the goal page with challenge mode off.
    void ChallengeModeUIClose();

    void BindControls(ControlBinder& bind);

  private:
    // The slider and the text at the goal's nearest step.
    void ShowGoal(float hours);
};

}  // namespace vantorel
