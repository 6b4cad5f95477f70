#pragma once
// Background time, crash recovery and the notification channel.
#include <string>

#include "core/ScriptPart.h"

namespace vantorel {

class ScriptHonesty;
class ScriptTimer;

class ScriptBackground : public ScriptPart {
  public:
    ScriptBackground(AppSession& session, vt::Component& owner, ScriptTimer& timer, ScriptHonesty& honesty)
        : ScriptPart(session, owner), timer_(timer), honesty_(honesty) {}

    static constexpr const char* NOTIFICATION_CHANNEL = "anc";
    // Time away of this length or more counts as no time at all.
    static constexpr double kIgnoredAwaySeconds = 8 * 3600;

    // Called when the app goes to the background (true) and comes back (false).
    void AppIsInBackground(bool appPaused);
    // Restores a session that was running when the app was killed.
    void CrashRecovery();
    void AndroidNotificationInit();
    // A local notification on the app's channel, `timeLeft` seconds from now.
    void ScheduleMobileNotification(float timeLeft, const std::string& title, const std::string& body);
    void CancelAllScheduledNotifications();
    void CancelAllDisplayedNotifications();
    void NotificationVolumeReminderShow();
    void NotificationVolumeReminderShowDontShowMeAgainToggle(bool value);

  private:
    // Adds the wall-clock time since the stored moment of leaving to the session's counters.
    // False when that moment cannot be read.
    bool AddTimeAway();

    ScriptTimer& timer_;
    ScriptHonesty& honesty_;
};

}  // namespace vantorel
