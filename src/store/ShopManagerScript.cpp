#include "store/ShopManagerScript.h"

#include <string>

#include "core/Script.h"
#include "platform/Platform.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/World.h"

namespace vantorel {
namespace {
// Texts of screens that do not exist yet are skipped; each is written when its screen is there.
void SetTextIfPresent(Script& script, const char* path, std::int32_t value) {
    if (vt::Node* n = script.UI().Find(path))
        if (auto* t = n->GetComponent<vt::Text>()) t->text = std::to_string(value);
}
}  // namespace

std::int32_t ShopManagerScript::GetCoins() { return Script::state->coins; }
std::int32_t ShopManagerScript::GetCarrots() { return Script::state->carrots; }

void ShopManagerScript::AddCoins(std::int32_t n) {
    Script::state->coins += n;
    Script::Save("Saving added coins: " + std::to_string(n));
}

void ShopManagerScript::AddCarrots(std::int32_t n) {
    Script::state->carrots += n;
    Script::Save("Saving added carrots: " + std::to_string(n));
}

void ShopManagerScript::UpdateAllCurrencyText() {
    Script* script = Script::Instance();
    if (!script) return;
    for (const char* path : {"Menu UI/MenuCoinText", "Store UI/ShopCurrencyText", "Music UI/MusicCurrencyText",
                             "AdpageUI/adcoinmoneytext"})
        SetTextIfPresent(*script, path, GetCoins());
    for (const char* path : {"AdpageUI/adbillmoneytext", "Store UI/BillCurrencyText",
                             "Menu UI/HappyMeterUI/CarrotCurrencyText"})
        SetTextIfPresent(*script, path, GetCarrots());
}

}  // namespace vantorel

namespace vantorel {

ShopManagerScript* ShopManagerScript::Instance() {
    auto* world = vt::Platform::Current().world;
    vt::Node* n = world ? world->Root().FindChild("Shop Manager") : nullptr;
    return n ? n->GetComponent<ShopManagerScript>() : nullptr;
}

void ShopManagerScript::Start() {
    Script* script = Script::Instance();
    if (!script) return;
    vt::Guarded("Store Bind Controls", [&] {
        vt::Node& ui = script->UI();
        ui.Require("Settings UI/Panel/SettingsExitButton").GetComponent<vt::Button>()->onClick.AddListener([this] { SettingsExitButton(); });
        ui.Require("Settings UI/Panel/LanguageSelectionToggle").GetComponent<vt::Button>()->onClick.AddListener([script] { script->LanguageSelectionToggle(); });
        ui.Require("Settings UI/Panel/PowerSaveToggle").GetComponent<vt::Toggle>()->onValueChanged.AddListener([script](bool on) { script->PowerSaveToggle(on); });
    });
}

// The store screen comes with the catalogue; until then the menu says it is coming.
void ShopManagerScript::OpenShop() {
    if (Script* script = Script::Instance())
        vt::Guarded("Open Shop", [&] { script->Find("Menu UI/ComingSoonPopUp").SetActive(true); });
}

void ShopManagerScript::SettingsButton() {
    Script* script = Script::Instance();
    if (!script) return;
    vt::Guarded("Settings Button", [&] {
        vt::Node& settings = script->Find("Settings UI");
        // The controls show the saved values without calling back into the save.
        settings.Require("Panel/PowerSaveToggle").GetComponent<vt::Toggle>()->SetIsOnWithoutNotify(Script::state->powerSaverToggle);
        settings.SetActive(true);
    });
}

void ShopManagerScript::SettingsExitButton() {
    if (Script* script = Script::Instance())
        vt::Guarded("Settings Exit Button", [&] { script->Find("Settings UI").SetActive(false); });
}

}  // namespace vantorel
