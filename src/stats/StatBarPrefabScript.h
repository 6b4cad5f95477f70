#pragma once
// Carried by every bar of the week view: the bar is named with its block's index in the session list,
// and a tap opens that block in the session dialog.
#include <string_view>

#include "platform/engine/Component.h"

namespace vantorel {

class StatBarPrefabScript final : public vt::Cloneable<StatBarPrefabScript> {
  public:
    std::string_view TypeName() const override { return "StatBarPrefabScript"; }
    void ClickLogic();
    // The block index a bar's name stands for, or -1 when the name is not a plain decimal number.
    static int IndexOf(std::string_view barName);
};

}  // namespace vantorel
