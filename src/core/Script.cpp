#include "core/Script.h"

#include "platform/Platform.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/Node.h"
#include "platform/engine/World.h"

namespace vantorel {

void Script::Start() {
    vt::Guarded("Bind Controls", [&] { BindControls(); });
    RunStartupSequence();
}

vt::Node& Script::UI() const {
    return GetNode().Root()->Require("Canvas/UIContainer");
}

vt::Node& Script::Find(std::string_view path) const {
    return UI().Require(path);
}

Script* Script::Instance() {
    auto* world = vt::Platform::Current().world;
    if (!world) return nullptr;
    vt::Node* main = world->Root().FindChild("Main Script");
    return main ? main->GetComponent<Script>() : nullptr;
}

}  // namespace vantorel
