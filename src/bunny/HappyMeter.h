#pragma once
// The happy meter: the bunny's happiness in points 0..500. All operations work on the one saved state.
#include <string_view>

#include "platform/engine/Component.h"

namespace vantorel {

class HappyMeter final : public vt::Component {
public:
    std::string_view TypeName() const override { return "HappyMeter"; }

    static constexpr float kMaxPoints = 500;
    static constexpr float kBarWidth = 493.28f;
    static constexpr float kBarHeight = 28;

    static void UpdateHMBar(float pointsToAdd);
    static float GetPts();
    static bool IsHappyMeterShown();
    static bool IsChallengeModeOn();
    static void ShowHappyMeterBasedOffPref();
    static void FinishedStudying(float minsStudied) { UpdateHMBar(minsStudied * 3.34f); }
    // The daily decay joins with the meter's bar colours and the bunny's faces.
    static void DeductIfNextDay() {}

    // Bound to the close button of `HappyMeterPromptUI`.
    void CloseHappyMeterAskUI();
};

}  // namespace vantorel
