/*
 * Sets the node's image to dimAlpha on each update, or to 0 while a later active sibling is a
 * modal backdrop too.
 */
#include "platform/engine/ModalBackdrop.h"

#include "platform/engine/Graphic.h"

namespace vt {

void ModalBackdrop::Update(float) {
    Node& self = GetNode();
    auto* image = self.GetComponent<Image>();
    Node* parent = self.Parent();
    if (!image || !parent) return;
    // Read before the assignment below can write 0, or the image's own alpha would be lost.
    if (dimAlpha < 0) dimAlpha = image->color.a;
    bool coveredByAnother = false;
    for (std::size_t i = static_cast<std::size_t>(self.SiblingIndex()) + 1; i < parent->ChildCount(); ++i) {
        Node* later = parent->Child(i);
        if (later->ActiveSelf() && !later->IsDestroyed() && later->GetComponent<ModalBackdrop>()) {
            coveredByAnother = true;
            break;
        }
    }
    image->color.a = coveredByAnother ? 0.f : dimAlpha;
}

}  // namespace vt
