#include "store/ShopManagerScript.h"

#include <string>

#include "core/Script.h"
#include "platform/engine/Graphic.h"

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
