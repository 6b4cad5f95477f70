#include "session/ScriptHonesty.h"

#include "core/ControlBinder.h"
#include "platform/Platform.h"
#include "platform/engine/Component.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/services/RewardedAds.h"
#include "session/HonestyWheel.h"
#include "session/ScriptTimer.h"
#include "session/SessionHost.h"
#include "store/ShopManagerScript.h"

namespace vantorel {
namespace {
constexpr const char* kQuestion = "HonestyMode UI";
constexpr const char* kPage = "HonestyMode UI/DistractedPage";
constexpr const char* kWheel = "HonestyMode UI/DistractedPage/wheel";
constexpr double kPauseBeforeSpin = 1;
constexpr double kSpinSeconds = 5;
}  // namespace

void ScriptHonesty::ShowHonestyModePrompt() {
    if (!state().honestyModeToggle || timer_.isPaused || adClosedRecently) {
        adClosedRecently = false;
        return;
    }
    // A wheel already turning decides this return too; asking again would reset it under the user's eyes.
    if (Spinning()) return;
    vt::Guarded("Show Honesty Mode Prompt", [&] {
        Find(kQuestion).SetActive(true);
        Find(kPage).SetActive(false);
        HonestyWheel(Find(kWheel)).Reset();
    });
}

void ScriptHonesty::HonestyModeStudying() {
    vt::Guarded("Honesty Mode Studying", [&] { Find(kQuestion).SetActive(false); });
}

void ScriptHonesty::HonestyModeDistracted() {
    vt::World* world = owner_.GetWorld();
    if (!world) return;
    if (spin_) world->GetCoroutines().Stop(spin_);
    spin_ = world->GetCoroutines().Start(SpinTheHonestyModeWheel(), &owner_.GetNode());
}

bool ScriptHonesty::Spinning() const {
    vt::World* world = owner_.GetWorld();
    return spin_ && world && world->GetCoroutines().IsRunning(spin_);
}

vt::Task ScriptHonesty::SpinTheHonestyModeWheel() {
    vt::NodeRef wheel;
    bool shown = vt::Guarded("Spin The Honesty Mode Wheel", [&] {
        Find(kPage).SetActive(true);
        vt::Node& w = Find(kWheel);
        // Each spin starts from a still wheel at 0, so that the penalty is the one the picture shows.
        HonestyWheel(w).Reset();
        wheel = &w;
    });
    if (!shown) co_return;
    co_await vt::Wait(kPauseBeforeSpin);
    if (!wheel) co_return;
    float torque = vt::Platform::Current().random->Range(HonestyWheel::kMinTorque, HonestyWheel::kMaxTorque);
    HonestyWheel(*wheel.Get()).Spin(torque);
    co_await vt::Wait(kSpinSeconds);
    // The wheel rests well within the spin; after long frames it may still be slowing, and its angle
    // counts only once it has stopped.
    // By reference: the wheel's handle lives in this sequence, and a copy in the awaited condition would be
    // destroyed twice by GCC 12's coroutines.
    co_await vt::Until([&] { return !wheel || HonestyWheel(*wheel.Get()).Resting(); });
    if (!wheel) co_return;
    float angle = HonestyWheel(*wheel.Get()).Angle();
    spin_ = 0;
    HonestyModePunishment(angle);
}

void ScriptHonesty::HonestyModePunishment(float angle) {
    vt::Guarded("Honesty Mode Punishment", [&] { Find(kQuestion).SetActive(false); });
    switch (SectorAt(angle)) {
        case WheelSector::OneCoin:
            vt::log::Info("-1 coin");
            TakeCoins(1);
            break;
        case WheelSector::Ad:
            if (!ShowHonestyAd()) TakeCoins(1);
            vt::log::Info("ad");
            break;
        case WheelSector::TwoCoins:
            vt::log::Info("-2 coin");
            TakeCoins(2);
            break;
        case WheelSector::AdAgain:
            vt::log::Info("ad");
            if (!ShowHonestyAd()) TakeCoins(1);
            break;
    }
}

void ScriptHonesty::TakeCoins(int coins) {
    if (ShopManagerScript::GetCoins() < coins) return;
    ShopManagerScript::AddCoins(-coins);
    ShopManagerScript::UpdateAllCurrencyText();
}

bool ScriptHonesty::ShowHonestyAd() {
    // Watching the ad is the whole penalty: its reward pays nothing.
    host_.SetAdRewardType("honestyModeAd");
    auto* ads = vt::Platform::Current().ads;
    if (!ads || !ads->IsLoaded()) return false;
    vt::log::Info("Showing rewarded ad");
    ads->Show();
    return true;
}

void ScriptHonesty::BindControls(ControlBinder& bind) {
    const std::string panel = std::string(kQuestion) + "/Panel/";
    bind.Click(panel + "HonestyModeStudying", [this] { HonestyModeStudying(); });
    bind.Click(panel + "HonestyModeDistracted", [this] { HonestyModeDistracted(); });
}

}  // namespace vantorel
