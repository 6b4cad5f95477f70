#include "session/ScriptTimer.h"

#include "core/Script.h"
#include "platform/Platform.h"
#include "platform/engine/World.h"

namespace vantorel {

Script& ScriptTimer::self() { return static_cast<Script&>(*this); }

void ScriptTimer::PerFrameTick(float /*dt*/) {
    auto& platform = vt::Platform::Current();
    // The counters, the music preview and the bunny's poses join this tick with the study loop.
    if (platform.world && platform.world->GetInput().KeyPressedThisFrame(vt::Key::Back)) platform.app.MoveTaskToBack();
}

}  // namespace vantorel
