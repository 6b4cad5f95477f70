/*
 * Keeps the text of a room clock current by rewriting it about once a second from the platform
 * clock. The user's setting picks the 24-hour or 12-hour form, and the latter takes its day-half
 * markers from ICU.
 */
#include "store/RoomAlarmClock.h"

#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>

#include <cstdio>

#include "core/AppSession.h"
#include "platform/Platform.h"
#include "platform/engine/Graphic.h"
#include "platform/time/Clock.h"

namespace vantorel {
namespace {

struct Designators {
    std::string locale;
    std::string am = "AM", pm = "PM";
};

// The designators of a locale, read once per locale rather than every second.
const Designators& DesignatorsFor(std::string_view localeName) {
    // Holds one locale at a time, so a call for another locale overwrites what an earlier
    // reference points to.
    static Designators cached;
    static bool filled = false;
    icu::Locale locale =
        localeName.empty() ? icu::Locale::getDefault() : icu::Locale(std::string(localeName).c_str());
    std::string name = locale.getName();
    if (filled && cached.locale == name) return cached;
    Designators d;
    d.locale = name;
    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(locale, status);
    if (U_SUCCESS(status)) {
        int32_t count = 0;
        const icu::UnicodeString* strings = symbols.getAmPmStrings(count);
        // If ICU fails or gives fewer than two strings, the preset AM and PM remain.
        if (strings && count >= 2) {
            d.am.clear();
            d.pm.clear();
            strings[0].toUTF8String(d.am);
            strings[1].toUTF8String(d.pm);
        }
    }
    cached = std::move(d);
    filled = true;
    return cached;
}

}  // namespace

std::string AlarmClockScript::TimeText(const vt::DateTime& time, bool twentyFourHour,
                                       std::string_view localeName) {
    char digits[8];
    if (twentyFourHour) {
        std::snprintf(digits, sizeof digits, "%02d:%02d", time.hour % 24, time.minute % 60);
        return digits;
    }
    // Hours 0 and 12 both show as 12, and 13 becomes 01; 13:05 reads "01:05" followed directly by
    // the marker.
    int hour = time.hour % 12 == 0 ? 12 : time.hour % 12;
    std::snprintf(digits, sizeof digits, "%02d:%02d", hour, time.minute % 60);
    const Designators& d = DesignatorsFor(localeName);
    return digits + (time.hour < 12 ? d.am : d.pm);
}

void AlarmClockScript::WriteTime() {
    if (!HasNode()) return;
    vt::Node* child = GetNode().FindChild("text");
    auto* text = child ? child->GetComponent<vt::Text>() : nullptr;
    const vt::Clock* clock = vt::Platform::Current().clock;
    if (!text || !clock) return;
    const AppSession* session = AppSession::TryCurrent();
    // Without a session or loaded state, the 24-hour form is used.
    bool twentyFourHour = session && session->state ? session->state->alarmClock24HrToggle : true;
    text->text = TimeText(clock->Now(), twentyFourHour);
}

void AlarmClockScript::FixedUpdate(float dt) {
    // Counts down by the step length, then restarts at one second after each write.
    interval -= dt;
    if (interval > 0) return;
    WriteTime();
    interval = 1;
}

}  // namespace vantorel
