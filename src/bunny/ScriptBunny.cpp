#include "bunny/ScriptBunny.h"

#include "bunny/BunnyLook.h"
#include "core/ControlBinding.h"
#include "core/Script.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Guarded.h"

namespace vantorel {

Script& ScriptBunny::self() {
    return static_cast<Script&>(*this);
}

void ScriptBunny::SetBunAppearance(std::string_view emotion, std::string_view action) {
    // Callers pass the statics themselves: copy before they change.
    const std::string e(emotion), a(action);
    mostRecentEmotionalState = e;
    mostRecentBunAction = a;
    // One pointer fits the operation's small buffer: the study turns of a session allocate nothing.
    struct Call {
        Script& s;
        const std::string &emotion, &action, &colour;
    } call{self(), e, a, bunnyColorState};
    vt::Guarded("Set Bun Appearance", [c = &call] {
        bunny::Apply(c->s.Find("Bunny"), c->s.UI().Find("DraggableItems/StudyBook"), c->emotion, c->action,
                     c->colour);
    });
}

void ScriptBunny::ToggleBunnyAnimationTapArea(bool flag) {
    vt::Guarded("Toggle Bunny Animation Tap Area",
                [&] { self().Find("BunnyAnimationTapArea").SetActive(flag); });
}

void ScriptBunny::UpdateBunnyNameText() {
    vt::Guarded("Update Bunny Name Text", [&] {
        vt::Node& label = self().Find("Menu UI/BunnyName");
        const std::string name = Script::state->bunnyName.value_or("");
        vt::SetNodeText(label.Require("BunnyNameText"), name);
        // No empty plate over the bunny before it has a name.
        label.Require("Plate").SetActive(!name.empty());
    });
}

void ScriptBunny::AutomaticallyShowOrHideBunnyNameText() {
    vt::Guarded("Automatically Show Or Hide Bunny Name Text",
                [&] { self().Find("Menu UI/BunnyName").SetActive(Script::state->bunnyNameToggle); });
}

void ScriptBunny::BunnyNameOnEndEdit(const std::string& newBunnyName) {
    Script::state->bunnyName = newBunnyName;
    Script::Save("Saving bunny name: " + newBunnyName);
    UpdateBunnyNameText();
}

void ScriptBunny::BunnyNameShowToggleOnValueChange(bool value) {
    Script::state->bunnyNameToggle = value;
    Script::Save(std::string("Saving bunny name toggle: ") + (value ? "True" : "False"));
    AutomaticallyShowOrHideBunnyNameText();
}

void ScriptBunny::BindBunnyControls() {
    Script& s = self();
    vt::Node& ui = s.UI();
    BindToggle(ui, "Settings UI/Panel/bunnyToggle",
               [&s](bool on) { s.BunnyNameShowToggleOnValueChange(on); });
    BindEndEdit(ui, "Settings UI/Panel/bunnyNameInputField",
                [&s](const std::string& name) { s.BunnyNameOnEndEdit(name); });
}

// Our animations run on frame time whether or not they are shown, so a hidden background
// already continues where it was when shown again: there is nothing to switch.
void ScriptBunny::KeepCosmicBackgroundAnimating() {}

}  // namespace vantorel
