/*
 * Runs the goal page of challenge mode on top of the shared saved state. Turning the mode on shows
 * the page, and both the opening and each slider move go through ShowGoal, which writes the
 * snapped goal to the slider and the label. The goal stays on the page until it is confirmed:
 * confirming reads it back from the label, stores it with the mode switched on and saves. Closing
 * stores no goal and turns the settings' switch off instead.
 */
#include "session/ScriptChallenge.h"

#include "bunny/HappyMeter.h"
#include "core/ControlBinder.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Guarded.h"
#include "platform/log/Log.h"
#include "session/ChallengeGoal.h"

namespace vantorel {
namespace {
constexpr const char* kPage = "ChallengeModeUI";
constexpr const char* kSlider = "ChallengeModeUI/Panel/CustomChallengeModeSliderValueChanged";
// Holds the pending goal as well as showing it: ChallengeModeConfirm parses this text, so
// FormatGoal and ParseGoal must agree on its form.
constexpr const char* kGoalText = "ChallengeModeUI/Panel/HoursPerDayText";
constexpr const char* kSettingsPanel = "Settings UI/Panel/";

// Throws instead of returning null, so calls belong inside vt::Guarded.
template <class C>
C& ControlAt(vt::Node& node) {
    auto* c = node.GetComponent<C>();
    if (!c) throw std::runtime_error(node.Name() + " is not the control it should be");
    return *c;
}
}  // namespace

void ScriptChallenge::ChallengeModeUIOpen(bool flag) {
    if (!flag) {
        state().challengeModeToggle = false;
        Save("Saving challenge mode: False");
        return;
    }
    // With the mode already on, the page stays shut and the goal in force is kept.
    if (HappyMeter::IsChallengeModeOn()) return;
    vt::Guarded("Challenge Mode UI Open", [&] {
        // The page starts from the goal in force, so that confirming at once keeps it.
        ShowGoal(state().challengeModeHoursPerDayGoal);
        Find("Settings UI").SetActive(false);
        Find(kPage).SetActive(true);
    });
}

void ScriptChallenge::CustomChallengeModeSliderValueChanged(float hoursPerDayGoal) {
    vt::Guarded("Custom Challenge Mode Slider Value Changed", [&] { ShowGoal(hoursPerDayGoal); });
}

void ScriptChallenge::ShowGoal(float hours) {
    float goal = challenge::SnapGoal(hours);
    // A notifying setter would call CustomChallengeModeSliderValueChanged, which leads straight
    // back here.
    ControlAt<vt::Slider>(Find(kSlider)).SetValueWithoutNotify(goal);
    vt::SetNodeText(Find(kGoalText), challenge::FormatGoal(goal));
}

void ScriptChallenge::ChallengeModeConfirm() {
    // While challenge mode is still off, so that -500 empties the meter whatever the goal.
    HappyMeter::UpdateHMBar(-500);
    State& st = state();
    st.challengeModeToggle = true;
    std::optional<float> goal;
    // A text that is missing reads as no goal, and is logged as such below.
    vt::Guarded(vt::GuardPolicy::Silent(), [&] {
        if (auto* text = Find(kGoalText).GetComponent<vt::Text>()) goal = challenge::ParseGoal(text->text);
    });
    // Without a readable goal the mode still goes on, with the goal stored earlier.
    if (goal) {
        st.challengeModeHoursPerDayGoal = *goal;
    } else {
        vt::log::Info("custom challenge mode parsing catched for some reason");
    }
    // Saved before the page is touched, so a missing node cannot lose the choice.
    Save("Saving challenge mode: true");
    vt::Guarded("Challenge Mode Confirm", [&] {
        Find("Settings UI").SetActive(true);
        Find(kPage).SetActive(false);
        ControlAt<vt::Toggle>(Find(std::string(kSettingsPanel) + "happyToggle")).SetIsOn(true);
    });
}

void ScriptChallenge::ChallengeModeUIClose() {
    vt::Guarded("Challenge Mode UI Close", [&] {
        // Its change handler stores the switch as off.
        ControlAt<vt::Toggle>(Find(std::string(kSettingsPanel) + "ChallengeToggle")).SetIsOn(false);
        Find("Settings UI").SetActive(true);
        Find(kPage).SetActive(false);
    });
}

void ScriptChallenge::BindControls(ControlBinder& bind) {
    const std::string panel = std::string(kPage) + "/Panel/";
    bind.Slider(kSlider, [this](float hours) { CustomChallengeModeSliderValueChanged(hours); });
    bind.Click(panel + "ChallengeModeConfirm", [this] { ChallengeModeConfirm(); });
    bind.Click(panel + "ChallengeModeUIClose", [this] { ChallengeModeUIClose(); });
}

}  // namespace vantorel
