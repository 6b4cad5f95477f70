#include "bunny/BunnyEffects.h"

#include <cmath>

#include "core/AppSession.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/World.h"

namespace vantorel {

void Twinkle::Update(float dt) {
    time_ += dt;
    vt::Node& n = GetNode();
    for (std::size_t i = 0; i < n.ChildCount(); ++i) {
        vt::Node& star = *n.Child(i);
        // Irregular phases and speeds, so that no two stars pulse together.
        float k = 0.5f + 0.5f * std::sin(time_ * (2.6f + 0.37f * static_cast<float>(i % 4)) +
                                         1.9f * static_cast<float>(i));
        star.SetLocalScale(0.55f + 0.5f * k);
        star.SetRotation(12.f * std::sin(time_ * 0.8f + static_cast<float>(i)));
        if (auto* image = star.GetComponent<vt::Image>()) image->color.a = 0.35f + 0.65f * k;
    }
}

void Breathe::Update(float dt) {
    // Swelling alone reads as breathing; a changing transparency as well would cost every pixel of
    // the glow a slow blend each frame in software.
    time_ += dt;
    GetNode().SetLocalScale(1.f + 0.035f * std::sin(time_ * 1.7f));
}

void FrameCycle::OnEnable() {
    time_ = 0;
    ShowFrame(0);
}

void FrameCycle::Update(float dt) {
    std::size_t count = GetNode().ChildCount();
    if (count == 0) return;
    time_ += dt;
    if (time_ < kInterval) return;
    time_ -= kInterval;
    ShowFrame((frame_ + 1) % count);
}

void FrameCycle::ShowFrame(std::size_t index) {
    frame_ = index;
    vt::Node& n = GetNode();
    for (std::size_t i = 0; i < n.ChildCount(); ++i) n.Child(i)->SetActive(i == index);
}

void BunnyAnimationTapAreaScript::Start() {
    if (auto* trigger = GetNode().GetComponent<vt::EventTrigger>())
        trigger->onClick.AddListener([this](const vt::PointerEvent&) { Tap(); });
}

void BunnyAnimationTapAreaScript::Tap() {
    vt::World* world = GetWorld();
    if (!world) return;
    vt::Guarded("Tap", [&] {
        vt::Node& hands = Session().Find("Bunny/Hands");
        hands.Require("Right").SetActive(false);
        hands.Require("RightHandWaveAnimation").SetActive(true);
        // Every tap ends its own wave: a tap during a wave does not lengthen the one before.
        world->GetCoroutines().Start(EndWave(&hands), &GetNode());
    });
}

vt::Task BunnyAnimationTapAreaScript::EndWave(vt::NodeRef hands) {
    co_await vt::Wait(kWaveSeconds);
    vt::Node* h = hands.Get();
    if (!h) co_return;
    vt::Guarded("Tap", [&] {
        h->Require("Right").SetActive(true);
        h->Require("RightHandWaveAnimation").SetActive(false);
    });
}

}  // namespace vantorel
