#include "bunny/HappyMeter.h"

#include <algorithm>
#include <fmt/format.h>

#include "core/Script.h"
#include "platform/engine/Guarded.h"
#include "platform/log/Log.h"
#include "store/ShopManagerScript.h"

namespace vantorel {
namespace {
std::string FloatText(float v) {
    // Shortest text that reads back as the same float, like the log lines' other numbers.
    return fmt::format("{}", v);
}
}  // namespace

float HappyMeter::GetPts() { return Script::state->hmPoints; }
bool HappyMeter::IsHappyMeterShown() { return Script::state->happyMeterToggle; }
bool HappyMeter::IsChallengeModeOn() { return Script::state->challengeModeToggle; }

void HappyMeter::UpdateHMBar(float pointsToAdd) {
    State& s = *Script::state;
    if (IsChallengeModeOn()) pointsToAdd *= 2.5f / s.challengeModeHoursPerDayGoal;
    float points = std::clamp(pointsToAdd + GetPts(), 0.f, kMaxPoints);
    vt::log::Info("Happy Meter Points To Add: " + FloatText(pointsToAdd) +
                  ". Challenge mode: " + (IsChallengeModeOn() ? "True" : "False") +
                  ". Happy Meter Points: " + FloatText(points) + "/500");
    if (Script* script = Script::Instance()) {
        vt::Guarded("Update HM Bar", [&] {
            vt::Node& panel = script->Find("Menu UI/HappyMeterUI");
            if (vt::Node* fill = panel.Find("meterFill"))
                fill->SetSize(std::clamp(points / kMaxPoints * kBarWidth, 0.f, kBarWidth), kBarHeight);
            if (vt::Node* particles = panel.Find("maxedOutParticles")) particles->SetActive(points >= kMaxPoints);
        });
    }
    s.hmPoints = points;
    Script::Save("Saving Happy Meter Points: " + FloatText(points));
}

void HappyMeter::ShowHappyMeterBasedOffPref() {
    if (Script* script = Script::Instance())
        vt::Guarded("Show Happy Meter Based Off Pref",
                    [&] { script->Find("Menu UI/HappyMeterUI").SetActive(IsHappyMeterShown()); });
}

void HappyMeter::CloseHappyMeterAskUI() {
    Script* script = Script::Instance();
    if (!script) return;
    State& s = *Script::state;
    if (!s.hmTutorialCompleted) {
        ShopManagerScript::AddCarrots(1);
        ShopManagerScript::UpdateAllCurrencyText();
        s.happyMeterToggle = true;
        s.hmTutorialCompleted = true;
        Script::Save("Saving HM toggle: true, Saving HM tutorial completed: true");
    }
    vt::Guarded("Close Happy Meter Ask UI", [&] { script->Find("HappyMeterPromptUI").SetActive(false); });
}

}  // namespace vantorel
