#pragma once
// Carried by each day button of the week view's top bar: the button is named with its day's date, and a tap
// opens the session dialog to add a block on that day.
#include <string_view>

#include "platform/engine/Component.h"

namespace vantorel {

class AddTimeButton final : public vt::Cloneable<AddTimeButton> {
  public:
    std::string_view TypeName() const override { return "AddTimeButton"; }
    void ClickLogic();
};

}  // namespace vantorel
