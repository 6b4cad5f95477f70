// The settings screen: its controls show the saved state when it opens, and each saves its own field.
#include <string>

#include "bunny/HappyMeter.h"
#include "core/ControlBinding.h"
#include "core/Script.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/InputField.h"
#include "store/ShopManagerScript.h"
#include "store/StoreFormat.h"

namespace vantorel {
namespace {
constexpr const char* kPanel = "Settings UI/Panel/";

vt::Node& SettingsPanel() {
    Script* script = Script::Instance();
    if (!script) throw std::runtime_error("the main controller is not there");
    return script->Find("Settings UI/Panel");
}

vt::Toggle& ToggleAt(vt::Node& panel, const char* name) {
    auto* t = panel.Require(name).GetComponent<vt::Toggle>();
    if (!t) throw std::runtime_error(std::string(name) + " is not a toggle");
    return *t;
}

void ShowFreezeLabel(vt::Node& panel, bool frozen) {
    vt::Node& button = panel.Require("freezeButton");
    button.Require("unfreezeText").SetActive(frozen);
    button.Require("freezeText").SetActive(!frozen);
}
}  // namespace

void ShopManagerScript::BindSettingsControls(vt::Node& ui) {
    Script* script = Script::Instance();
    const std::string panel = kPanel;
    BindClick(ui, panel + "SettingsExitButton", [this] { SettingsExitButton(); });
    BindClick(ui, panel + "LanguageSelectionToggle", [script] { script->LanguageSelectionToggle(); });
    BindToggle(ui, panel + "PowerSaveToggle", [script](bool on) { script->PowerSaveToggle(on); });
    BindToggle(ui, panel + "ChallengeToggle", [this](bool on) { ChallengeModeUIOpen(on); });
    BindToggle(ui, panel + "HonestyModeToggle", [this](bool on) { HonestyModeToggle(on); });
    BindClick(ui, panel + "HonestyModeHelpToggle", [this] { HonestyModeHelpToggle(); });
    BindClick(ui, panel + "HonestyModeHelpPop/HonestyModeHelpToggle", [this] { HonestyModeHelpToggle(); });
    BindClick(ui, panel + "freezeButton", [this] { FreezeRoom(); });
}

void ShopManagerScript::SettingsButton() {
    Script* script = Script::Instance();
    if (!script) return;
    vt::Guarded("Settings Button", [&] {
        const State& st = *Script::state;
        vt::Node& panel = SettingsPanel();
        // The controls show the saved values without calling back into the save.
        ToggleAt(panel, "bunnyToggle").SetIsOnWithoutNotify(st.bunnyNameToggle);
        if (auto* field = panel.Require("bunnyNameInputField").GetComponent<vt::InputField>())
            field->SetTextWithoutNotify(st.bunnyName.value_or(""));
        ShowFreezeLabel(panel, st.freezeDraggables);
        ToggleAt(panel, "happyToggle").SetIsOnWithoutNotify(HappyMeter::IsHappyMeterShown());
        ToggleAt(panel, "ChallengeToggle").SetIsOnWithoutNotify(HappyMeter::IsChallengeModeOn());
        ToggleAt(panel, "HonestyModeToggle").SetIsOnWithoutNotify(st.honestyModeToggle);
        ToggleAt(panel, "PowerSaveToggle").SetIsOnWithoutNotify(st.powerSaverToggle);
        panel.Require("HonestyModeHelpPop").SetActive(false);
        panel.Require("ChallengeComingSoon").SetActive(false);
        script->Find("Settings UI").SetActive(true);
    });
}

void ShopManagerScript::SettingsExitButton() {
    if (Script* script = Script::Instance())
        vt::Guarded("Settings Exit Button", [&] { script->Find("Settings UI").SetActive(false); });
}

void ShopManagerScript::ChallengeModeUIOpen(bool flag) {
    Script* script = Script::Instance();
    if (!flag) {
        Script::state->challengeModeToggle = false;
        Script::Save("Saving challenge mode: False");
        return;
    }
    if (HappyMeter::IsChallengeModeOn() || !script) return;
    vt::Guarded("Challenge Mode UI Open", [&] {
        if (vt::Node* goalPage = script->UI().Find("ChallengeModeUI")) {
            script->Find("Settings UI").SetActive(false);
            goalPage->SetActive(true);
            return;
        }
        // Without its goal page challenge mode cannot be switched on: the toggle goes back and says so.
        vt::Node& panel = SettingsPanel();
        ToggleAt(panel, "ChallengeToggle").SetIsOnWithoutNotify(false);
        panel.Require("ChallengeComingSoon").SetActive(true);
    });
}

void ShopManagerScript::HonestyModeToggle(bool honestymode) {
    Script::state->honestyModeToggle = honestymode;
    Script::Save(std::string("Saving honestymode toggle: ") + store::TrueFalse(honestymode));
}

void ShopManagerScript::HonestyModeHelpToggle() {
    vt::Guarded("Honesty Mode Help Toggle", [&] {
        vt::Node& pop = SettingsPanel().Require("HonestyModeHelpPop");
        pop.SetActive(!pop.ActiveSelf());
    });
}

void ShopManagerScript::FreezeRoom() {
    State& st = *Script::state;
    st.freezeDraggables = !st.freezeDraggables;
    Script::Save(std::string("Freeze draggables set to: ") + store::TrueFalse(st.freezeDraggables));
    vt::Guarded("Freeze Room", [&] { ShowFreezeLabel(SettingsPanel(), st.freezeDraggables); });
    if (Script* script = Script::Instance()) script->FreezeRoomLogicToggle(st.freezeDraggables);
}

void ShopManagerScript::AlarmClockItemToggle(bool twentyfourhour) {
    if (Script* script = Script::Instance()) script->AlarmClockItemToggle(twentyfourhour);
}

}  // namespace vantorel
