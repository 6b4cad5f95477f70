/*
 * Carries a running study session across the app's absence and passes notification requests to the
 * platform. On leaving, the session and the moment are written to the preferences; on return, or
 * at a start after the app was killed, AddTimeAway credits the time in between. Two stored values
 * steer this: "appPausedTime" holds the leaving time in ticks or "ignore", and "crashed" is "yes"
 * while a saved session has not been taken back. CrashRecovery acts only on that "yes".
 */
#include "session/ScriptBackground.h"

#include <algorithm>

#include "bunny/HappyMeter.h"
#include "platform/Platform.h"
#include "platform/engine/Guarded.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/Notifications.h"
#include "platform/time/Clock.h"
#include "platform/time/Ticks.h"
#include "session/ScriptHonesty.h"
#include "session/ScriptTimer.h"

namespace vantorel {

namespace {
vt::PreferenceStore& Prefs() {
    return *vt::Platform::Current().prefs;
}

// The six counters of a session, each stored under "crashed_" + its name.
struct Counter {
    const char* key;
    // A pointer to member, so the same table serves both saving and restoring; a counter added to
    // it is handled in both places.
    float ScriptTimer::*field;
};
constexpr Counter kCounters[] = {
    {"crashed_countdown_studiedtime", &ScriptTimer::countdown_studiedtime},
    {"crashed_countdown_pausedtime", &ScriptTimer::countdown_pausedtime},
    {"crashed_countdown_studytimeleft", &ScriptTimer::countdown_studytimeleft},
    {"crashed_stopwatch_studiedtime", &ScriptTimer::stopwatch_studiedtime},
    {"crashed_stopwatch_pausedtime", &ScriptTimer::stopwatch_pausedtime},
    {"crashed_break_breaktimeleft", &ScriptTimer::break_breaktimeleft},
};
}  // namespace

// Adds the absence to the counters of the current mode. Returns false, with nothing changed, when
// no readable leaving time is stored; "ignore" is no number and fails too. It does not clear the
// stored time, so the caller must do that or the same absence would count again.
bool ScriptBackground::AddTimeAway() {
    auto left = vt::ParseTicksText(Prefs().GetString("appPausedTime", "ignore"));
    if (!left) return false;
    std::int64_t now = vt::Platform::Current().clock->Now().Ticks();
    double away = static_cast<double>(now - *left) / vt::kTicksPerSecond;
    // An absence of this length or longer counts as no time at all.
    float g = away >= kIgnoredAwaySeconds ? 0.f : static_cast<float>(away);
    const std::string& mode = state().selectedTimerMode;
    bool paused = timer_.isPaused;
    // While paused only the paused time grows; otherwise studied time grows and time left shrinks
    // by the same amount. With a 25 minute goal, 300 s studied, 1200 s left and 1800 s away,
    // studied stops at 1500 and time left at 1, the lower bound used here.
    if (mode == ScriptTimer::COUNTDOWN) {
        timer_.countdown_pausedtime =
            std::min(std::max(timer_.countdown_pausedtime + (paused ? g : 0.f), 0.f), 10800.f);
        timer_.countdown_studiedtime =
            std::min(std::max(timer_.countdown_studiedtime + (paused ? 0.f : g), 0.f),
                     static_cast<float>(timer_.timerSliderPicked) * 60.f);
        timer_.countdown_studytimeleft =
            std::min(std::max(timer_.countdown_studytimeleft - (paused ? 0.f : g), 1.f), 10800.f);
    } else if (mode == ScriptTimer::STOPWATCH) {
        timer_.stopwatch_pausedtime = std::min(
            std::max(timer_.stopwatch_pausedtime + (paused ? g : 0.f), 0.f), timer_.stopwatch_studycap);
        timer_.stopwatch_studiedtime = std::min(
            std::max(timer_.stopwatch_studiedtime + (paused ? 0.f : g), 0.f), timer_.stopwatch_studycap);
    } else if (mode == ScriptTimer::BREAK) {
        // A break runs on whether or not the timer is paused.
        timer_.break_breaktimeleft = std::min(std::max(timer_.break_breaktimeleft - g, 1.f), 10800.f);
    }
    return true;
}

void ScriptBackground::AppIsInBackground(bool appPaused) {
    // Nothing here may stop the app from coming back.
    vt::Guarded(vt::GuardPolicy::Silent(), [&] {
        auto& prefs = Prefs();
        // Leaving is recorded only for a running timer. Without one, the stored values stay
        // untouched and only the steps for coming back below can apply.
        if (timer_.timerStarted && appPaused) {
            prefs.SetString("appPausedTime", vt::TicksToText(vt::Platform::Current().clock->Now().Ticks()));
            prefs.SetString("crashed", "yes");
            prefs.SetString("crashed_timermode", state().selectedTimerMode);
            prefs.SetInt("crashed_timerslider", timer_.timerSliderPicked);
            prefs.SetString("crashed_ispaused", timer_.isPaused ? "True" : "False");
            for (const Counter& c : kCounters) prefs.SetFloat(c.key, timer_.*(c.field));
            // A kill can follow at any moment: what is needed to restore the session is on disk now.
            prefs.Flush();
        } else if (timer_.timerStarted) {
            // "ignore" means that no leaving was recorded since the last return, so there is no
            // time to add and no prompt to show.
            if (prefs.GetString("appPausedTime", "ignore") != "ignore") {
                AddTimeAway();
                const std::string& mode = state().selectedTimerMode;
                if (mode == ScriptTimer::COUNTDOWN || mode == ScriptTimer::STOPWATCH)
                    honesty_.ShowHonestyModePrompt();
            }
            // Cleared after the time was added, so another return without a new leaving adds
            // nothing.
            prefs.SetString("appPausedTime", "ignore");
            prefs.SetString("crashed", "no");
        }
        // Done on each return, with or without a running timer.
        if (!appPaused) {
            HappyMeter::DeductIfNextDay();
            CancelAllDisplayedNotifications();
        }
    });
}

void ScriptBackground::CrashRecovery() {
    auto& prefs = Prefs();
    if (prefs.GetString("crashed", "no") != "yes") return;
    // A restore that fails leaves the app at its main screen.
    vt::Guarded(vt::GuardPolicy::Silent(), [&] {
        timer_.StudyButton();
        // Mode and slider are set before StartStudyButton, so the session starts with the stored
        // choices.
        state().selectedTimerMode = prefs.GetString("crashed_timermode");
        timer_.timerSliderPicked = prefs.GetInt("crashed_timerslider");
        timer_.StartStudyButton();
        timer_.isPaused = prefs.GetString("crashed_ispaused") == "True";
        if (timer_.isPaused) timer_.PauseButton();
        // Written after the start and pause calls, so the stored counters replace whatever those
        // left there.
        for (const Counter& c : kCounters) timer_.*(c.field) = prefs.GetFloat(c.key);
        // The time between leaving and this start counts as time away, just as on a normal return.
        if (prefs.GetString("appPausedTime", "ignore") != "ignore") {
            // An unreadable leaving time ends the restore here: "crashed" stays as it is.
            if (!AddTimeAway()) return;
            prefs.SetString("appPausedTime", "ignore");
        }
        // Reached only when the steps above went through; a restore that broke off can be tried
        // again at the next start.
        prefs.SetString("crashed", "no");
        timer_.UpdateTimerUI();
    });
}

void ScriptBackground::AndroidNotificationInit() {
    // Without notifications the app works the same; nothing to tell.
    vt::Guarded(vt::GuardPolicy::Silent(), [&] {
        auto* n = vt::Platform::Current().notifications;
        // The notification service is optional, and the other notification methods make the same
        // test.
        if (!n) return;
        constexpr int kImportanceHigh = 4;
        n->RegisterChannel({NOTIFICATION_CHANNEL, "[Android] Vantorel notification channel",
                            "Vantorel notifications", kImportanceHigh});
        CancelAllDisplayedNotifications();
    });
}

void ScriptBackground::ScheduleMobileNotification(float timeLeft, const std::string& title,
                                                  const std::string& body) {
    auto& platform = vt::Platform::Current();
    if (!platform.notifications) return;
    // The fire time is in ticks of the app's local clock, not Unix seconds. AddSeconds keeps it
    // within the calendar.
    std::int64_t fire = platform.clock->Now().AddSeconds(timeLeft).Ticks();
    platform.notifications->Schedule(NOTIFICATION_CHANNEL, title, body, fire);
}

void ScriptBackground::CancelAllScheduledNotifications() {
    if (auto* n = vt::Platform::Current().notifications) n->CancelAllScheduled();
}

void ScriptBackground::CancelAllDisplayedNotifications() {
    if (auto* n = vt::Platform::Current().notifications) n->CancelAllDisplayed();
}

void ScriptBackground::NotificationVolumeReminderShow() {
    vt::Guarded("Notification Volume Reminder Show", [&] {
        // Active only while the stored value is 1, which is also the default, so the reminder
        // shows until it is turned off.
        Find("Study Settings UI/NotificationVolumeReminder/Android")
            .SetActive(Prefs().GetInt("notificationVolumeReminder", 1) == 1);
    });
}

void ScriptBackground::NotificationVolumeReminderShowDontShowMeAgainToggle(bool value) {
    // The value is inverted: ticking "don't show again" stores 0.
    Prefs().SetInt("notificationVolumeReminder", value ? 0 : 1);
}

}  // namespace vantorel
