#pragma once
// Background time, crash recovery and the notification channel.
#include <string>

namespace vantorel {

class Script;

class ScriptBackground {
public:
    static constexpr const char* NOTIFICATION_CHANNEL = "anc";

    void AndroidNotificationInit();
    // Restores a session interrupted by a kill; connected with background handling.
    void CrashRecovery();
    // A local notification on the app's channel, `timeLeft` seconds from now.
    void ScheduleMobileNotification(float timeLeft, const std::string& title, const std::string& body);
    void CancelAllScheduledNotifications();
    // The reminder to turn up the notification volume comes with background handling.
    void NotificationVolumeReminderShow() {}

private:
    Script& self();
};

}  // namespace vantorel
