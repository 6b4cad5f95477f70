/*
 * Moves coins across the screen to a counter and counts each one when it touches the counter's
 * trigger. The two trigger components publish their nodes as shared targets on Awake, and the
 * flying coins look those up at every fixed step. Movement itself never counts anything: fake
 * coins raise only a displayed number on contact, while real ones go into the balance.
 */
#include "store/CoinFlight.h"

#include <string>

#include "core/AppSession.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/Physics.h"
#include "platform/log/Log.h"
#include "store/ShopManagerScript.h"

namespace vantorel {
namespace {
vt::NodeRef gFakeTarget;
vt::NodeRef gRealTarget;
}  // namespace

void CoinFlight::FixedUpdate(float dt) {
    delay -= dt;
    // Without a target the coin waits where it is and looks again at the next step.
    if (delay >= 0) return;
    vt::Node* target = Target();
    if (!target) return;
    vt::Node& coin = GetNode();
    vt::Vec2 at = coin.ScreenPosition();
    vt::Vec2 to = target->ScreenPosition();
    vt::Vec2 d = to - at;
    float squared = d.x * d.x + d.y * d.y;
    // At offset (30, 40) the distance is 50, so the coin moves by (12, 16); within 20 units it
    // lands exactly, which also avoids dividing by zero.
    coin.SetScreenPosition(squared > kStep * kStep ? at + d * (kStep / std::sqrt(squared)) : to);
}

void FakeCoinGravitate::Update(float dt) {
    // Age includes the waiting time, so a long delay shortens the flight.
    age_ += dt;
    // A coin that has not landed by then is not counted.
    if (age_ >= kLifetime) GetNode().Destroy();
}

vt::Node* FakeCoinGravitate::Target() const {
    return gFakeTarget.Get();
}
vt::Node* CoinGravitate::Target() const {
    return gRealTarget.Get();
}

void FakeCoinImageTrigger::Awake() {
    gFakeTarget = &GetNode();
}
void FakeCoinImageTrigger::OnDestroy() {
    // Clears the target only if it is still this node, so a successor that has already registered
    // is kept.
    if (gFakeTarget.Get() == &GetNode()) gFakeTarget = nullptr;
}
vt::Node* FakeCoinImageTrigger::Current() {
    return gFakeTarget.Get();
}

void FakeCoinImageTrigger::OnTriggerEnter(vt::Collider2D& other) {
    vt::Node& coin = other.GetNode();
    if (coin.Name() != kFakeCoinName && coin.Name() != kFakeBonusCoinName) return;
    coin.Destroy();
    vt::Node* ui = Session().FindUI();
    vt::Node* textNode = ui ? ui->Find("Study Accm UI/FakeCoinCounter/FakeCoinText") : nullptr;
    auto* text = textNode ? textNode->GetComponent<vt::Text>() : nullptr;
    if (!text) return;
    vt::Guarded(vt::GuardPolicy::Prefixed("Failed to parse fake coin text to int "), [&] {
        std::size_t used = 0;
        int value = std::stoi(text->text, &used);
        // std::stoi stops at the first non-digit, so "12x" would otherwise pass as 12. A throw
        // leaves the text unchanged.
        if (used != text->text.size()) throw std::invalid_argument("not a whole number: " + text->text);
        text->text = std::to_string(value + 1);
    });
}

void CoinMainTrigger::Awake() {
    gRealTarget = &GetNode();
}
void CoinMainTrigger::OnDestroy() {
    if (gRealTarget.Get() == &GetNode()) gRealTarget = nullptr;
}
vt::Node* CoinMainTrigger::Current() {
    return gRealTarget.Get();
}

void CoinMainTrigger::OnTriggerEnter(vt::Collider2D& other) {
    vt::Node& coin = other.GetNode();
    // Real coins are recognised by tag, fake ones by name.
    if (coin.Tag() != kRealCoinTag) return;
    coin.Destroy();
    ShopManagerScript::AddCoins(1);
    ShopManagerScript::UpdateAllCurrencyText();
}

}  // namespace vantorel
