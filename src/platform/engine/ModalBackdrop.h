#pragma once
// The dimmed backdrop of a modal panel. When several panels are open at once, only the topmost one
// dims the screen, so a stack of first-run panels does not turn the screen black.
#include <string_view>

#include "platform/engine/Component.h"

namespace vt {

class ModalBackdrop : public Cloneable<ModalBackdrop> {
  public:
    std::string_view TypeName() const override { return "ModalBackdrop"; }
    void Update(float dt) override;
    void OnEnable() override { Update(0); }
    // The alpha of the node's image while it is the topmost open backdrop.
    float dimAlpha = -1;  // taken from the image on first use
};

}  // namespace vt
