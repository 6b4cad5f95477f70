/*
 * A tapped bar's node name is parsed into a block index, stored in the shared selection and passed
 * to the UltimateStatsUI above it in the node tree.
 */
#include "stats/StatBarPrefabScript.h"

#include <charconv>

#include "stats/UltimateStatsUI.h"

namespace vantorel {

int StatBarPrefabScript::IndexOf(std::string_view barName) {
    int index = -1;
    auto [end, error] = std::from_chars(barName.data(), barName.data() + barName.size(), index);
    // The whole name must be a number: "12a" stops early, "-3" parses but is refused.
    if (error != std::errc{} || end != barName.data() + barName.size() || index < 0) return -1;
    return index;
}

void StatBarPrefabScript::ClickLogic() {
    UltimateStatsUI::Selection().statsBarMode = "editSession";
    UltimateStatsUI::Selection().editSeshBlk_lastBlockPickedIndex = IndexOf(GetNode().Name());
    if (auto* ui = GetNode().GetComponentInParent<UltimateStatsUI>())
        ui->OpenEditSession(UltimateStatsUI::Selection().editSeshBlk_lastBlockPickedIndex);
}

}  // namespace vantorel
