// Coins flying into the counters after a session.
#include <string>

#include "bunny/HappyMeter.h"
#include "core/AppSession.h"
#include "platform/Platform.h"
#include "platform/engine/Graphic.h"
#include "platform/random/Random.h"
#include "store/CoinFlight.h"
#include "store/ShopManagerScript.h"

namespace vantorel {
namespace {

// A copy of a coin template, dropped at a random place of the given box under `parent`.
vt::Node* SpawnCoin(vt::Node& tmpl, vt::Node& parent, vt::Vec2 xRange, vt::Vec2 yRange) {
    auto& random = *vt::Platform::Current().random;
    // The copy is activated, whatever the template's state, and placed before it joins the parent,
    // which then takes ownership; the returned pointer does not own the coin.
    auto copy = tmpl.Clone();
    copy->SetActive(true);
    copy->SetLocalPosition(random.Range(xRange.x, xRange.y), random.Range(yRange.x, yRange.y));
    return &parent.AddChild(std::move(copy));
}

}  // namespace

// Sets the display to the current balance. Landing fake coins add to whatever number stands there,
// so this gives them their starting point.
void ShopManagerScript::UpdateFakeCoinCounter() {
    vt::Node* ui = Session().FindUI();
    if (!ui) return;
    if (vt::Node* n = ui->Find("Study Accm UI/FakeCoinCounter/FakeCoinText"))
        vt::SetNodeText(*n, std::to_string(GetCoins()));
}

// Uses the same condition as CreateFakeHMCoinAnimation, so bonus coins are paid and shown under
// one rule.
void ShopManagerScript::AddHMCoins(std::int32_t n) {
    if (HappyMeter::PaysBonus()) AddCoins(n);
}

// Changes no balance. The name set on each copy is what lets FakeCoinImageTrigger count it; zero
// or fewer coins create none.
void ShopManagerScript::CreateFakeCoinAnimation(std::int32_t coinsEarned) {
    vt::Node* ui = Session().FindUI();
    if (!ui) return;
    vt::Node& tmpl = ui->Require("CoinTemplates/FakeCoin");
    vt::Node& page = ui->Require("Study Accm UI");
    auto& random = *vt::Platform::Current().random;
    for (int i = 0; i < coinsEarned; ++i) {
        vt::Node* coin = SpawnCoin(tmpl, page, {-337.9f, 337.9f}, {-170, -40});
        coin->SetName(kFakeCoinName);
        coin->GetComponent<FakeCoinGravitate>()->delay = random.Range(0.3f, 0.7f);
    }
}

void ShopManagerScript::CreateFakeHMCoinAnimation(std::int32_t coinsEarned) {
    if (!HappyMeter::PaysBonus()) return;
    vt::Node* ui = Session().FindUI();
    if (!ui) return;
    vt::Node& tmpl = ui->Require("CoinTemplates/FakeCoin");
    vt::Node& page = ui->Require("Study Accm UI");
    for (int i = 0; i < coinsEarned; ++i) {
        vt::Node* coin = SpawnCoin(tmpl, page, {140, 342}, {607, 634});
        coin->SetName(kFakeBonusCoinName);
        // Ordinary fake coins leave after at most 0.7 seconds, so the bonus ones follow them, with
        // 1.4 of their 3 seconds left to land.
        coin->GetComponent<FakeCoinGravitate>()->delay = 1.6f;
        coin->GetComponent<vt::Image>()->color = vt::Color::Rgb8(0, 255, 196);
    }
}

// Nothing is credited here: CoinMainTrigger adds one coin per landing, so 5 coins raise the
// balance by 5 only once all have arrived. Without the tag a coin would be ignored there.
void ShopManagerScript::CreateCoin(std::int32_t numOfCoins) {
    vt::Node* ui = Session().FindUI();
    if (!ui) return;
    vt::Node& tmpl = ui->Require("CoinTemplates/RealCoin");
    auto& random = *vt::Platform::Current().random;
    for (int i = 0; i < numOfCoins; ++i) {
        vt::Node* coin = SpawnCoin(tmpl, *ui, {-337.9f, 337.9f}, {-170, -40});
        coin->SetTag(kRealCoinTag);
        coin->GetComponent<CoinGravitate>()->delay = random.Range(0.3f, 0.7f);
    }
}

}  // namespace vantorel
