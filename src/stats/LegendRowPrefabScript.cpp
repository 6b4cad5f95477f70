/*
 * Turns a tap on a legend row into opening the entry whose index is the row's name.
 */
#include "stats/LegendRowPrefabScript.h"

#include <stdexcept>

#include "platform/engine/Controls.h"
#include "stats/StatBarPrefabScript.h"
#include "stats/UltimateStatsUI.h"

namespace vantorel {

void LegendRowPrefabScript::AttachClick() {
    auto* button = GetNode().GetComponent<vt::Button>();
    // Fails when the row is made, rather than leaving a row that ignores taps.
    if (!button) throw std::runtime_error("the legend row template is not a button");
    button->onClick.AddListener([this] { ClickLogic(); });
}

void LegendRowPrefabScript::ClickLogic() {
    if (auto* ui = GetNode().GetComponentInParent<UltimateStatsUI>())
        ui->EditLegend_Open(StatBarPrefabScript::IndexOf(GetNode().Name()));
}

}  // namespace vantorel
