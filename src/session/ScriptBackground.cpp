#include "session/ScriptBackground.h"

#include "core/Script.h"
#include "platform/Platform.h"
#include "platform/services/Notifications.h"
#include "platform/time/Clock.h"

namespace vantorel {

Script& ScriptBackground::self() { return static_cast<Script&>(*this); }

void ScriptBackground::AndroidNotificationInit() {
    auto* n = vt::Platform::Current().notifications;
    if (n) n->RegisterChannel({NOTIFICATION_CHANNEL, "Study sessions", "Ends of study sessions and breaks", 3});
}

void ScriptBackground::CrashRecovery() {}

void ScriptBackground::ScheduleMobileNotification(float timeLeft, const std::string& title, const std::string& body) {
    auto& platform = vt::Platform::Current();
    if (!platform.notifications) return;
    std::int64_t fire = platform.clock->Now().AddSeconds(timeLeft).Ticks();
    platform.notifications->Schedule(NOTIFICATION_CHANNEL, title, body, fire);
}

void ScriptBackground::CancelAllScheduledNotifications() {
    if (auto* n = vt::Platform::Current().notifications) n->CancelAllScheduled();
}

}  // namespace vantorel
