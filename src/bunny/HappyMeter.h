#pragma once
// The happy meter: the bunny's happiness in points 0..500. All operations work on the one saved state;
// the three bound to controls use no instance data.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Math.h"

namespace vantorel {

class HappyMeter final : public vt::Component {
  public:
    std::string_view TypeName() const override { return "HappyMeter"; }

    static constexpr float kMaxPoints = 500;
    static constexpr float kBarWidth = 493.28f;
    static constexpr float kBarHeight = 28;
    static constexpr float kDailyGain = 16.67f;
    static constexpr int kDailyGainsPerDay = 3;
    static constexpr double kDragHandSeconds = 6;

    // The bar's colour by band of 100 points.
    static const std::array<vt::Color, 5>& listOfColors();
    static std::size_t ColorIndexFor(float points);
    // The bunny's emotion for the points.
    static std::string_view EmotionFor(float points);

    // The one operation that changes the points.
    static void UpdateHMBar(float pointsToAdd);
    static float GetPts();
    static bool IsHappyMeterShown();
    static bool IsChallengeModeOn();
    // Shown and full: when the bonus coins are paid, fly in and sound.
    static bool PaysBonus() { return IsHappyMeterShown() && GetPts() >= kMaxPoints; }
    static void ShowHappyMeterBasedOffPref();
    static void FinishedStudying(float minsStudied) { UpdateHMBar(minsStudied * 3.34f); }
    static void FedCarrots() { UpdateHMBar(50); }
    // Limited daily gains: only the first three of a day add points.
    static void TodoListCheck();
    static void FlashcardsQuiz();
    static void MusicPlayed();
    // The daily decay, measured from 04:00 of the day it was last applied.
    static void DeductIfNextDay();

    void Start() override;
    // Bound to the close button of `HappyMeterPromptUI`.
    void CloseHappyMeterAskUI();
    // Bound to `happyToggle` in the settings.
    void HappyMeterToggleOnValueChanged(bool value);
    // Bound to the happy-meter help button in the settings.
    void Help();

  private:
    static void LimitedGain(std::int32_t& counter, const char* message);
    static void ShowDragHand();
    static vt::Task DragHint(vt::NodeRef hand);
};

}  // namespace vantorel
