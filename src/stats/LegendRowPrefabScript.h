#pragma once
// Carried by every row of the legend panel: the row is named with its index in the month's legend, and a
// tap opens that row in the legend dialog.
#include <string_view>

#include "platform/engine/Component.h"

namespace vantorel {

class LegendRowPrefabScript final : public vt::Cloneable<LegendRowPrefabScript> {
  public:
    std::string_view TypeName() const override { return "LegendRowPrefabScript"; }
    // Hooks ClickLogic to the row's button; called once the row is made.
    void AttachClick();
    void ClickLogic();
};

}  // namespace vantorel
