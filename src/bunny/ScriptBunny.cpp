#include "bunny/ScriptBunny.h"

#include "core/Script.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Guarded.h"

namespace vantorel {

Script& ScriptBunny::self() { return static_cast<Script&>(*this); }

void ScriptBunny::SetBunAppearance(std::string_view emotion, std::string_view action) {
    // The layered pictures follow these with the bunny's appearance; the rest of the app reads them already.
    mostRecentEmotionalState = emotion;
    mostRecentBunAction = action;
}

void ScriptBunny::UpdateBunnyNameText() {
    vt::Guarded("Update Bunny Name Text", [&] {
        vt::Node& label = self().Find("Menu UI/BunnyName");
        const std::string name = Script::state->bunnyName.value_or("");
        label.Require("BunnyNameText").GetComponent<vt::Text>()->text = name;
        // No empty plate under the bunny before it has a name.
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

void ScriptBunny::MoveBunnyOrientation() {}
void ScriptBunny::UpdateStudyBookPosition() {}
// Our animations run on frame time whether or not they are shown, so a hidden background
// already continues where it was when shown again: there is nothing to switch.
void ScriptBunny::KeepCosmicBackgroundAnimating() {}

}  // namespace vantorel
