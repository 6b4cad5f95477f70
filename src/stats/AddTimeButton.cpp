/*
 * Opens the session dialog for the day that names the tapped button.
 */
#include "stats/AddTimeButton.h"

#include "stats/UltimateStatsUI.h"

namespace vantorel {

void AddTimeButton::ClickLogic() {
    if (auto* ui = GetNode().GetComponentInParent<UltimateStatsUI>()) ui->OpenAddSession(GetNode().Name());
}

}  // namespace vantorel
