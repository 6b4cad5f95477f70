// The settings screen: its controls show the saved state when it opens, and each saves its own field.
#include <string>

#include "bunny/HappyMeter.h"
#include "core/AppSession.h"
#include "core/ControlBinder.h"
#include "platform/Platform.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/InputField.h"
#include "platform/engine/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "store/ScriptRoom.h"
#include "store/ShopManagerScript.h"
#include "store/StoreFormat.h"
#include "store/StoreHost.h"

namespace vantorel {
namespace {
constexpr const char* kPanel = "Settings UI/Panel/";

vt::Node& SettingsPanel() {
    return Session().Find("Settings UI/Panel");
}

// Throws when the node carries no toggle, so callers can use the reference without a check.
vt::Toggle& ToggleAt(vt::Node& panel, const char* name) {
    auto* t = panel.Require(name).GetComponent<vt::Toggle>();
    if (!t) throw std::runtime_error(std::string(name) + " is not a toggle");
    return *t;
}

// Larger text is this device's display setting, not part of the saved (and cloud-saved) state.
constexpr const char* kLargerTextKey = "largerText";
constexpr float kLargerTextScale = 1.25f;

// Off when there is no preference store or the key was never written; only a stored 1 means on.
bool LargerTextOn() {
    vt::PreferenceStore* prefs = vt::Platform::Current().prefs;
    return prefs && prefs->GetInt(kLargerTextKey, 0) == 1;
}

// The label names what the next tap does, so a frozen room shows the unfreeze text.
void ShowFreezeLabel(vt::Node& panel, bool frozen) {
    vt::Node& button = panel.Require("freezeButton");
    button.Require("unfreezeText").SetActive(frozen);
    button.Require("freezeText").SetActive(!frozen);
}
}  // namespace

// Connects the panel's controls to their handlers. The host is looked up at each tap instead of
// here, so it may be registered after binding; with no host those controls do nothing.
void ShopManagerScript::BindSettingsControls(ControlBinder& bind) {
    const std::string panel = kPanel;
    bind.Click(panel + "SettingsExitButton", [this] { SettingsExitButton(); });
    bind.Click(panel + "LanguageSelectionToggle", [] {
        if (StoreHost* host = Session().controllers.storeHost) host->LanguageSelectionToggle();
    });
    bind.Toggle(panel + "PowerSaveToggle", [](bool on) {
        if (StoreHost* host = Session().controllers.storeHost) host->PowerSaveToggle(on);
    });
    bind.Toggle(panel + "ChallengeToggle", [](bool on) {
        if (StoreHost* host = Session().controllers.storeHost) host->ChallengeModeUIOpen(on);
    });
    bind.Toggle(panel + "HonestyModeToggle", [this](bool on) { HonestyModeToggle(on); });
    bind.Click(panel + "HonestyModeHelpToggle", [this] { HonestyModeHelpToggle(); });
    // The button inside the help pop-up calls the same flip as the one on the panel, so either can
    // close it.
    bind.Click(panel + "HonestyModeHelpPop/HonestyModeHelpToggle", [this] { HonestyModeHelpToggle(); });
    bind.Click(panel + "freezeButton", [this] { FreezeRoom(); });
    bind.Toggle(panel + "LargerTextToggle", [](bool on) { LargerTextToggle(on); });
    // Applies the stored size at binding time, so the setting takes effect without the screen
    // being opened.
    ApplyLargerText();
}

// The preference is written first because ApplyLargerText reads it back instead of taking the
// value. Without a preference store the scale therefore stays at 1, whatever the switch says.
void ShopManagerScript::LargerTextToggle(bool on) {
    if (vt::PreferenceStore* prefs = vt::Platform::Current().prefs) {
        prefs->SetInt(kLargerTextKey, on ? 1 : 0);
        prefs->Flush();
    }
    ApplyLargerText();
}

// Sets the scale outright to 1.25 or 1 instead of multiplying it, so repeated calls do not add up.
void ShopManagerScript::ApplyLargerText() {
    if (vt::World* world = vt::Platform::Current().world)
        world->textScale = LargerTextOn() ? kLargerTextScale : 1.f;
}

// Copies the saved values into the controls and only then shows the screen. The state must be
// loaded by then, as it is dereferenced without a check.
void ShopManagerScript::SettingsButton() {
    if (!Session().FindUI()) return;
    vt::Guarded("Settings Button", [&] {
        const State& st = *Session().state;
        vt::Node& panel = SettingsPanel();
        // The controls show the saved values without calling back into the save.
        ToggleAt(panel, "bunnyToggle").SetIsOnWithoutNotify(st.bunnyNameToggle);
        // A missing input field is skipped, and a bunny without a name gives an empty field.
        if (auto* field = panel.Require("bunnyNameInputField").GetComponent<vt::InputField>())
            field->SetTextWithoutNotify(st.bunnyName.value_or(""));
        ShowFreezeLabel(panel, st.freezeDraggables);
        ToggleAt(panel, "happyToggle").SetIsOnWithoutNotify(HappyMeter::IsHappyMeterShown());
        ToggleAt(panel, "ChallengeToggle").SetIsOnWithoutNotify(HappyMeter::IsChallengeModeOn());
        ToggleAt(panel, "HonestyModeToggle").SetIsOnWithoutNotify(st.honestyModeToggle);
        ToggleAt(panel, "PowerSaveToggle").SetIsOnWithoutNotify(st.powerSaverToggle);
        ToggleAt(panel, "LargerTextToggle").SetIsOnWithoutNotify(LargerTextOn());
        // The help starts closed each time, even if it was open when the screen was last left.
        panel.Require("HonestyModeHelpPop").SetActive(false);
        // Comes last so the screen never appears with old values; if a control above throws, this
        // line is not reached.
        Session().Find("Settings UI").SetActive(true);
    });
}

void ShopManagerScript::SettingsExitButton() {
    if (Session().FindUI())
        vt::Guarded("Settings Exit Button", [&] { Session().Find("Settings UI").SetActive(false); });
}

// The field is set before Save so that the save contains the new value. Needs a loaded state.
void ShopManagerScript::HonestyModeToggle(bool honestymode) {
    Session().state->honestyModeToggle = honestymode;
    Session().Save(std::string("Saving honestymode toggle: ") + store::TrueFalse(honestymode));
}

void ShopManagerScript::HonestyModeHelpToggle() {
    vt::Guarded("Honesty Mode Help Toggle", [&] {
        vt::Node& pop = SettingsPanel().Require("HonestyModeHelpPop");
        pop.SetActive(!pop.ActiveSelf());
    });
}

// Flips the flag, saves it, then updates the label and the room. The save comes before any node is
// touched, so a problem with the label cannot cost the player the setting. The label has a guard
// of its own, which keeps it apart from the call to the room.
void ShopManagerScript::FreezeRoom() {
    State& st = *Session().state;
    st.freezeDraggables = !st.freezeDraggables;
    Session().Save(std::string("Freeze draggables set to: ") + store::TrueFalse(st.freezeDraggables));
    vt::Guarded("Freeze Room", [&] { ShowFreezeLabel(SettingsPanel(), st.freezeDraggables); });
    if (ScriptRoom* room = Session().controllers.room) room->FreezeRoomLogicToggle(st.freezeDraggables);
}

// Only passes the choice on; nothing is written to the state here, and without a room the call has
// no effect.
void ShopManagerScript::AlarmClockItemToggle(bool twentyfourhour) {
    if (ScriptRoom* room = Session().controllers.room) room->AlarmClockItemToggle(twentyfourhour);
}

}  // namespace vantorel
