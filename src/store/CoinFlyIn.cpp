// Coins flying into the counters after a session.
#include <string>

#include "bunny/HappyMeter.h"
#include "core/Script.h"
#include "platform/engine/Graphic.h"
#include "store/ShopManagerScript.h"

namespace vantorel {

void ShopManagerScript::UpdateFakeCoinCounter() {
    Script* script = Script::Instance();
    if (!script) return;
    if (vt::Node* n = script->UI().Find("Study Accm UI/FakeCoinCounter/FakeCoinText"))
        if (auto* t = n->GetComponent<vt::Text>()) t->text = std::to_string(GetCoins());
}

// The flying coins join with the room's animations; until then the counter shows the new balance at once.
void ShopManagerScript::CreateFakeCoinAnimation(std::int32_t coinsEarned) {
    Script* script = Script::Instance();
    if (!script || coinsEarned <= 0) return;
    if (vt::Node* n = script->UI().Find("Study Accm UI/FakeCoinCounter/FakeCoinText"))
        if (auto* t = n->GetComponent<vt::Text>()) {
            try {
                t->text = std::to_string(std::stoi(t->text) + coinsEarned);
            } catch (const std::exception&) {
                t->text = std::to_string(GetCoins());
            }
        }
}

void ShopManagerScript::AddHMCoins(std::int32_t n) {
    if (HappyMeter::IsHappyMeterShown() && HappyMeter::GetPts() >= HappyMeter::kMaxPoints) AddCoins(n);
}

void ShopManagerScript::CreateFakeHMCoinAnimation(std::int32_t coinsEarned) {
    if (HappyMeter::IsHappyMeterShown() && HappyMeter::GetPts() >= HappyMeter::kMaxPoints) CreateFakeCoinAnimation(coinsEarned);
}

}  // namespace vantorel
