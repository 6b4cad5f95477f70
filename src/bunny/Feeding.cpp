#include "bunny/Feeding.h"

#include <array>

#include "bunny/BunnyHost.h"
#include "bunny/HappyMeter.h"
#include "bunny/ScriptBunny.h"
#include "core/AppSession.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Physics.h"
#include "platform/engine/World.h"

namespace vantorel {

void DraggableCarrot::Awake() {
    initialPosition = GetNode().LocalPosition();
}

void DraggableCarrot::OnDisable() {
    // Locked by a session (or hidden) while held: it goes back rather than hanging in mid-air.
    if (dragging) ReturnToPlace();
}

void DraggableCarrot::OnPointerDown(const vt::PointerEvent& e) {
    if (dragging) return;  // a second finger on the carrot does not take it over
    dragging = true;
    pointerId_ = e.pointerId;
}

void DraggableCarrot::OnPointerUp(const vt::PointerEvent& e) {
    if (dragging && e.pointerId != pointerId_) return;
    ReturnToPlace();
}

void DraggableCarrot::Update(float) {
    if (!dragging) return;
    for (const vt::Touch& t : GetWorld()->GetInput().Touches())
        if (t.fingerId == pointerId_) {
            GetNode().SetScreenPosition(t.position);
            return;
        }
}

void DraggableCarrot::ReturnToPlace() {
    dragging = false;
    GetNode().SetLocalPosition(initialPosition);
}

void DraggableCarrot::OnTriggerEnter(vt::Collider2D& other) {
    if (!other.HasNode() || other.GetNode().Tag() != kEatingAreaTag) return;
    // Only a carrot in the hand is eaten: a pose that puts the mouth over the resting carrot feeds nothing.
    if (!dragging) return;
    ReturnToPlace();
    BunnyHost* host = Session().controllers.bunnyHost;
    if (!host) return;
    if (host->GetCarrots() <= 0) {
        OpenAdPage();
        return;
    }
    host->AddCarrots(-1);
    host->UpdateAllCurrencyText();
    HappyMeter::FedCarrots();
    if (auto* sound = GetNode().GetComponent<vt::AudioSource>()) sound->Play();
    SetBunApperanceForMunching();
}

void DraggableCarrot::OpenAdPage() {
    if (BunnyHost* host = Session().controllers.bunnyHost) host->OpenRewards();
}

void DraggableCarrot::SetBunApperanceForMunching() {
    if (vt::World* world = GetWorld()) world->GetCoroutines().Start(Munch(), &GetNode());
}

vt::Task DraggableCarrot::Munch() {
    static constexpr std::array<const char*, 5> kFaces = {"munch1", "munch2", "munch1", "munch2", ""};
    for (const char* action : kFaces) {
        co_await vt::Wait(kBiteStep);
        AppSession& session = Session();
        ScriptBunny* bunny = session.controllers.bunny;
        if (!bunny) co_return;
        // A session that began during the bite keeps its study pose.
        const std::string& now = session.mostRecentBunAction;
        if (now == "study1" || now == "study2") co_return;
        bunny->SetBunAppearance(session.mostRecentEmotionalState, action);
    }
}

}  // namespace vantorel
