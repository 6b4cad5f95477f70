#include "bunny/ScriptBunny.h"

#include "bunny/BunnyLook.h"
#include "core/ControlBinder.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Guarded.h"

namespace vantorel {

void ScriptBunny::SetBunAppearance(std::string_view emotion, std::string_view action) {
    // Callers pass the statics themselves: copy before they change.
    const std::string e(emotion), a(action);
    session_.mostRecentEmotionalState = e;
    session_.mostRecentBunAction = a;
    // One pointer fits the operation's small buffer: the study turns of a session allocate nothing.
    struct Call {
        const ScriptBunny& s;
        const std::string &emotion, &action, &colour;
    } call{*this, e, a, bunnyColorState};
    vt::Guarded("Set Bun Appearance", [c = &call] {
        bunny::Apply(c->s.Find("Bunny"), c->s.UI().Find("DraggableItems/StudyBook"), c->emotion, c->action,
                     c->colour);
    });
}

void ScriptBunny::ToggleBunnyAnimationTapArea(bool flag) {
    vt::Guarded("Toggle Bunny Animation Tap Area", [&] { Find("BunnyAnimationTapArea").SetActive(flag); });
}

void ScriptBunny::UpdateBunnyNameText() {
    vt::Guarded("Update Bunny Name Text", [&] {
        vt::Node& label = Find("Menu UI/BunnyName");
        const std::string name = state().bunnyName.value_or("");
        vt::SetNodeText(label.Require("BunnyNameText"), name);
        // No empty plate over the bunny before it has a name.
        label.Require("Plate").SetActive(!name.empty());
    });
}

void ScriptBunny::AutomaticallyShowOrHideBunnyNameText() {
    vt::Guarded("Automatically Show Or Hide Bunny Name Text",
                [&] { Find("Menu UI/BunnyName").SetActive(state().bunnyNameToggle); });
}

void ScriptBunny::BunnyNameOnEndEdit(const std::string& newBunnyName) {
    state().bunnyName = newBunnyName;
    Save("Saving bunny name: " + newBunnyName);
    UpdateBunnyNameText();
}

void ScriptBunny::BunnyNameShowToggleOnValueChange(bool value) {
    state().bunnyNameToggle = value;
    Save(std::string("Saving bunny name toggle: ") + (value ? "True" : "False"));
    AutomaticallyShowOrHideBunnyNameText();
}

void ScriptBunny::BindControls(ControlBinder& bind) {
    bind.Toggle("Settings UI/Panel/bunnyToggle", [this](bool on) { BunnyNameShowToggleOnValueChange(on); });
    bind.EndEdit("Settings UI/Panel/bunnyNameInputField",
                 [this](const std::string& name) { BunnyNameOnEndEdit(name); });
}

// Our animations run on frame time whether or not they are shown, so a hidden background
// already continues where it was when shown again: there is nothing to switch.
void ScriptBunny::KeepCosmicBackgroundAnimating() {}

}  // namespace vantorel
