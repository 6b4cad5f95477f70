#include "session/ScriptBackground.h"

#include <algorithm>

#include "bunny/HappyMeter.h"
#include "core/Script.h"
#include "platform/Platform.h"
#include "platform/engine/Guarded.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/Notifications.h"
#include "platform/time/Clock.h"
#include "platform/time/Ticks.h"

namespace vantorel {

Script& ScriptBackground::self() {
    return static_cast<Script&>(*this);
}

namespace {
vt::PreferenceStore& Prefs() {
    return *vt::Platform::Current().prefs;
}

// The six counters of a session, each stored under "crashed_" + its name.
struct Counter {
    const char* key;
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

bool ScriptBackground::AddTimeAway() {
    Script& s = self();
    auto left = vt::ParseTicksText(Prefs().GetString("appPausedTime", "ignore"));
    if (!left) return false;
    std::int64_t now = vt::Platform::Current().clock->Now().Ticks();
    double away = static_cast<double>(now - *left) / vt::kTicksPerSecond;
    float g = away >= kIgnoredAwaySeconds ? 0.f : static_cast<float>(away);
    const std::string& mode = Script::state->selectedTimerMode;
    bool paused = s.isPaused;
    if (mode == Script::COUNTDOWN) {
        s.countdown_pausedtime =
            std::min(std::max(s.countdown_pausedtime + (paused ? g : 0.f), 0.f), 10800.f);
        s.countdown_studiedtime = std::min(std::max(s.countdown_studiedtime + (paused ? 0.f : g), 0.f),
                                           static_cast<float>(s.timerSliderPicked) * 60.f);
        s.countdown_studytimeleft =
            std::min(std::max(s.countdown_studytimeleft - (paused ? 0.f : g), 1.f), 10800.f);
    } else if (mode == Script::STOPWATCH) {
        s.stopwatch_pausedtime =
            std::min(std::max(s.stopwatch_pausedtime + (paused ? g : 0.f), 0.f), s.stopwatch_studycap);
        s.stopwatch_studiedtime =
            std::min(std::max(s.stopwatch_studiedtime + (paused ? 0.f : g), 0.f), s.stopwatch_studycap);
    } else if (mode == Script::BREAK) {
        s.break_breaktimeleft = std::min(std::max(s.break_breaktimeleft - g, 1.f), 10800.f);
    }
    return true;
}

void ScriptBackground::AppIsInBackground(bool appPaused) {
    Script& s = self();
    try {
        auto& prefs = Prefs();
        if (s.timerStarted && appPaused) {
            prefs.SetString("appPausedTime", vt::TicksToText(vt::Platform::Current().clock->Now().Ticks()));
            prefs.SetString("crashed", "yes");
            prefs.SetString("crashed_timermode", Script::state->selectedTimerMode);
            prefs.SetInt("crashed_timerslider", s.timerSliderPicked);
            prefs.SetString("crashed_ispaused", s.isPaused ? "True" : "False");
            for (const Counter& c : kCounters) prefs.SetFloat(c.key, s.*(c.field));
            // A kill can follow at any moment: what is needed to restore the session is on disk now.
            prefs.Flush();
        } else if (s.timerStarted) {
            if (prefs.GetString("appPausedTime", "ignore") != "ignore") {
                AddTimeAway();
                const std::string& mode = Script::state->selectedTimerMode;
                if (mode == Script::COUNTDOWN || mode == Script::STOPWATCH) s.ShowHonestyModePrompt();
            }
            prefs.SetString("appPausedTime", "ignore");
            prefs.SetString("crashed", "no");
        }
        if (!appPaused) {
            HappyMeter::DeductIfNextDay();
            CancelAllDisplayedNotifications();
        }
    } catch (...) {
        // Nothing here may stop the app from coming back.
    }
}

void ScriptBackground::CrashRecovery() {
    Script& s = self();
    auto& prefs = Prefs();
    if (prefs.GetString("crashed", "no") != "yes") return;
    try {
        s.StudyButton();
        Script::state->selectedTimerMode = prefs.GetString("crashed_timermode");
        s.timerSliderPicked = prefs.GetInt("crashed_timerslider");
        s.StartStudyButton();
        s.isPaused = prefs.GetString("crashed_ispaused") == "True";
        if (s.isPaused) s.PauseButton();
        for (const Counter& c : kCounters) s.*(c.field) = prefs.GetFloat(c.key);
        if (prefs.GetString("appPausedTime", "ignore") != "ignore") {
            // An unreadable leaving time ends the restore here: "crashed" stays as it is.
            if (!AddTimeAway()) return;
            prefs.SetString("appPausedTime", "ignore");
        }
        prefs.SetString("crashed", "no");
        s.UpdateTimerUI();
    } catch (...) {
        // A restore that fails leaves the app at its main screen.
    }
}

void ScriptBackground::AndroidNotificationInit() {
    try {
        auto* n = vt::Platform::Current().notifications;
        if (!n) return;
        constexpr int kImportanceHigh = 4;
        n->RegisterChannel({NOTIFICATION_CHANNEL, "[Android] Vantorel notification channel",
                            "Vantorel notifications", kImportanceHigh});
        CancelAllDisplayedNotifications();
    } catch (...) {
        // Without notifications the app works the same; nothing to tell.
    }
}

void ScriptBackground::ScheduleMobileNotification(float timeLeft, const std::string& title,
                                                  const std::string& body) {
    auto& platform = vt::Platform::Current();
    if (!platform.notifications) return;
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
        self()
            .Find("Study Settings UI/NotificationVolumeReminder/Android")
            .SetActive(Prefs().GetInt("notificationVolumeReminder", 1) == 1);
    });
}

void ScriptBackground::NotificationVolumeReminderShowDontShowMeAgainToggle(bool value) {
    Prefs().SetInt("notificationVolumeReminder", value ? 0 : 1);
}

}  // namespace vantorel
