#pragma once
// The daily check-in screen `DailyCheckinUI`: once a calendar day the user checks in; the running and the
// best streak, the milestone checklist, the perfect attendance plaque the best streak earns, and the menu
// button's tint while today's check-in is still open.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/engine/Component.h"

namespace vantorel {

class DailycheckinScript final : public vt::Component {
  public:
    std::string_view TypeName() const override { return "DailycheckinScript"; }
    // Screen creation: the first time the screen becomes active in a run.
    void Awake() override;
    // Each showing.
    void OnEnable() override;

    void ConfirmCheckin();
    void Close();
    void ResetCurrentStreak();
    void UpdateCheckinInteractability();
    void UpdateStatsText();
    void UpdateChecklist();
    void UpdateLastCheckInMessage();
    void GrantAwardsIfAny();

    // Also at start-up, when the screen has not been shown yet.
    static void UpdateVisualCueMenuIcon();
    static void UpdatePerfectAttendanceItem();
    static void UpdateThisPerfectAttendanceItem(vt::Node& item);

    // Whole days from the last check-in to today; nothing while the stored date is not a number.
    static std::optional<std::int64_t> DaysSinceLastCheckin();

  private:
    void SetMessage(std::string_view text);
};

}  // namespace vantorel
