#pragma once
// The bunny's looks as the main controller drives them: emotion, action, colour, waving, name label, pose.
#include <string>
#include <string_view>

#include "core/ScriptPart.h"

namespace vantorel {

class ControlBinder;

class ScriptBunny : public ScriptPart {
  public:
    using ScriptPart::ScriptPart;

    std::string bunnyColorState;

    // Recomputes the whole picture of `Bunny` from the emotion, the action and `bunnyColorState`.
    void SetBunAppearance(std::string_view emotion, std::string_view action);
    void ToggleBunnyAnimationTapArea(bool flag);
    void UpdateBunnyNameText();
    void AutomaticallyShowOrHideBunnyNameText();
    void BunnyNameOnEndEdit(const std::string& newBunnyName);
    void BunnyNameShowToggleOnValueChange(bool value);
    // The cosmic skin's animated background keeps its place in the animation while hidden.
    void KeepCosmicBackgroundAnimating();
    // The settings' name controls.
    void BindControls(ControlBinder& bind);
};

}  // namespace vantorel
