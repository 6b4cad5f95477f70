/*
 * Gives the controller's parts a UI root that is never null and starts their coroutines on the
 * owner's node.
 */
#include "core/ScriptPart.h"

#include <stdexcept>

#include "platform/engine/Component.h"
#include "platform/engine/World.h"

namespace vantorel {

vt::Node& ScriptPart::UI() const {
    vt::Node* ui = session_.FindUI();
    if (!ui) throw std::runtime_error("the screens are not there");
    return *ui;
}

void ScriptPart::StartTask(vt::Task task) const {
    // Without a world the task is dropped.
    if (vt::World* world = owner_.GetWorld())
        world->GetCoroutines().Start(std::move(task), &owner_.GetNode());
}

}  // namespace vantorel
