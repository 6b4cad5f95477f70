#include "session/ScriptBackground.h"

#include "core/Script.h"
#include "platform/Platform.h"
#include "platform/services/Notifications.h"

namespace vantorel {

Script& ScriptBackground::self() { return static_cast<Script&>(*this); }

void ScriptBackground::AndroidNotificationInit() {
    auto* n = vt::Platform::Current().notifications;
    if (n) n->RegisterChannel({NOTIFICATION_CHANNEL, "Study sessions", "Ends of study sessions and breaks", 3});
}

void ScriptBackground::CrashRecovery() {}

}  // namespace vantorel
