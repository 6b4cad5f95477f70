/*
 * Records a stretch of study as coloured blocks in the statistics and keeps the colour and subject
 * they are filed under. PrepRecordingStats stores the start and the latest possible end as
 * preference keys, and RecordStats later reads them back, so the first must run before the second.
 * Each recorded block also updates the legend of its month, which ties a colour to a subject. The
 * colour picker works on the same saved colour and subject, and fills its subject field from this
 * month's legend.
 */
#include "session/ScriptRecording.h"

#include <algorithm>
#include <stdexcept>

#include "core/ControlBinder.h"
#include "platform/Platform.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/InputField.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/time/Clock.h"
#include "platform/time/Ticks.h"
#include "session/ScriptTimer.h"
#include "stats/SessionColors.h"

namespace vantorel {

namespace {
constexpr const char* kStartedKey = "lastSessionStarted";
constexpr const char* kExpectedEndKey = "lastSessionExpectedEndTime";
constexpr double kShortestRecordedMinutes = 4;

// Throws when the key is absent or unreadable; RecordStats catches this and gives up on the
// stretch.
vt::DateTime ReadTicksKey(const char* key) {
    auto& prefs = *vt::Platform::Current().prefs;
    if (!prefs.HasKey(key)) throw std::runtime_error(std::string("the key ") + key + " is absent");
    auto ticks = vt::ParseTicksText(prefs.GetString(key));
    if (!ticks)
        throw std::runtime_error(std::string("the key ") + key + " holds no date: " + prefs.GetString(key));
    return vt::DateTime::FromTicks(*ticks);
}

bool SameMonth(const vt::DateTime& a, const vt::DateTime& b) {
    return a.month == b.month && a.year == b.year;
}
}  // namespace

void ScriptRecording::PrepRecordingStats() {
    // Without the keys the stretch is simply not recorded; the session itself goes on.
    vt::Guarded(vt::GuardPolicy::Silent(), [&] {
        auto& platform = vt::Platform::Current();
        const std::string& mode = state().selectedTimerMode;
        // Seconds the stretch can still run: the time left of a countdown, or what remains below
        // the stopwatch's cap. Any other mode gives 0, which puts the expected end at the start,
        // so RecordStats finds the stretch too short.
        double canLast = mode == ScriptTimer::COUNTDOWN ? timer_.countdown_studytimeleft
                         : mode == ScriptTimer::STOPWATCH
                             ? timer_.stopwatch_studycap - timer_.stopwatch_studiedtime
                             : 0;
        vt::DateTime now = platform.clock->Now();
        platform.prefs->SetString(kStartedKey, vt::TicksToText(now.Ticks()));
        platform.prefs->SetString(kExpectedEndKey, vt::TicksToText(now.AddSeconds(canLast).Ticks()));
    });
}

// Recording is skipped when the "crashed" preference is "yes", but the keys are still deleted.
// Unreadable keys end the call early and are left in place.
void ScriptRecording::RecordStats() {
    auto& platform = vt::Platform::Current();
    auto& prefs = *platform.prefs;
    if (prefs.GetString("crashed", "no") != "yes") {
        vt::DateTime start, end, expected;
        try {
            start = ReadTicksKey(kStartedKey);
            expected = ReadTicksKey(kExpectedEndKey);
        } catch (const std::exception& e) {
            vt::log::Error("Record stats crashed");
            vt::log::Error(e.what());
            return;
        }
        end = platform.clock->Now();
        // Time after the expected end is not study: a stretch begun at 10:00 with 25 minutes left
        // and recorded at 10:40 ends at 10:25.
        if (end > expected) end = expected;
        double minutes = static_cast<double>(end.Ticks() - start.Ticks()) / vt::kTicksPerSecond / 60.0;
        // Exactly 4 minutes count, while 3:59 is dropped. A clock set back to before the start
        // gives a negative length, which is dropped too.
        if (minutes >= kShortestRecordedMinutes) {
            State& st = state();
            std::int32_t c = st.recentSessionColorPicked;
            const std::string s = st.recentSessionColorSubject;
            if (start.day == end.day) {
                st.stats.sessionBlocks.push_back({c, start.Ticks(), end.Ticks()});
                SaveColorAndSubjectToStats(st.stats, end, c, s);
            } else {
                // Across midnight: one block per calendar day.
                vt::DateTime firstEnd = start.Date();
                // From 23:50 to 00:20 this gives blocks of 23:50:00 to 23:59:59 and 00:00:00 to
                // 00:20:00. The minimum length was tested on the whole stretch, so one of the
                // blocks may be shorter than 4 minutes.
                firstEnd.hour = 23, firstEnd.minute = 59, firstEnd.second = 59;
                vt::DateTime secondStart = end.Date();
                // Both days get a legend entry because they may fall in different months: a
                // stretch from 31 January into 1 February needs its colour explained in each.
                SaveColorAndSubjectToStats(st.stats, firstEnd, c, s);
                SaveColorAndSubjectToStats(st.stats, end, c, s);
                st.stats.sessionBlocks.push_back({c, start.Ticks(), firstEnd.Ticks()});
                st.stats.sessionBlocks.push_back({c, secondStart.Ticks(), end.Ticks()});
            }
            Save("Saving recorded stats");
        }
    }
    // Reached for short stretches as well as recorded ones. With the keys gone, a second call
    // without a new PrepRecordingStats cannot record the same stretch twice.
    prefs.DeleteKey(kStartedKey);
    prefs.DeleteKey(kExpectedEndKey);
}

// Keeps one legend per month and one row per colour in it. A colour used again in the same month
// takes the new subject, so earlier blocks of that colour and month are then listed under it too.
void ScriptRecording::SaveColorAndSubjectToStats(StatsData& statsData, const vt::DateTime& when,
                                                 std::int32_t color, const std::string& subject) {
    for (MonthLegend& legend : statsData.monthLegends) {
        if (!SameMonth(vt::DateTime::FromTicks(legend.monthYear), when)) continue;
        auto& rows = legend.colorsAndSubjectsOfThisMonth;
        auto row = std::find_if(rows.begin(), rows.end(),
                                [&](const ColorSubjectRowData& r) { return r.color == color; });
        if (row != rows.end()) {
            row->subject = subject;
        } else {
            rows.push_back({color, subject});
        }
        vt::log::Info("month legend data already exists, modifying it!");
        return;
    }
    vt::log::Info("month legend data doesn't exist, created one!");
    MonthLegend legend;
    // Holds the full moment rather than the first of the month, so legends have to be compared
    // through SameMonth and not by ticks.
    legend.monthYear = when.Ticks();
    legend.colorsAndSubjectsOfThisMonth.push_back({color, subject});
    statsData.monthLegends.push_back(std::move(legend));
}

void ScriptRecording::OpenColorPicker() {
    vt::Guarded("Open Color Picker", [&] { Find("StatColor UI").SetActive(true); });
    ColorPrefillSubject();
    MoveColorIndicator(state().recentSessionColorPicked);
}

// The colour-tag button is repainted here and not on each pick, so it changes when the picker
// closes.
void ScriptRecording::CloseColorPicker() {
    UpdateTagFill();
    vt::Guarded("Close Color Picker", [&] { Find("StatColor UI").SetActive(false); });
}

void ScriptRecording::ColorPicked(std::int32_t colorIndex) {
    // Must be set before ColorPrefillSubject, which looks up the subject of the stored colour.
    state().recentSessionColorPicked = colorIndex;
    Save("Saving recent session color: " + std::to_string(colorIndex));
    ColorPrefillSubject();
    MoveColorIndicator(colorIndex);
}

void ScriptRecording::ColorSubjectOnEndEdit(const std::string& value) {
    state().recentSessionColorSubject = value;
    Save("Saving recent session color subject to: " + value);
}

// Replaces both the field and the stored subject with what this month's legend has for the picked
// colour, or with nothing when the month or the colour has no entry.
void ScriptRecording::ColorPrefillSubject() {
    // The field keeps what it shows; the stored subject was already cleared and saved.
    vt::Guarded(vt::GuardPolicy::Silent(), [&] {
        State& st = state();
        st.recentSessionColorSubject = "";
        Save("Saving session color subject to empty string");
        auto* field = Find("StatColor UI/subjectname").GetComponent<vt::InputField>();
        // Set without notification, so that filling the field from code does not count as an edit
        // by the user.
        field->SetTextWithoutNotify("");
        vt::DateTime today = vt::Platform::Current().clock->Now();
        for (const MonthLegend& legend : st.stats.monthLegends) {
            if (!SameMonth(vt::DateTime::FromTicks(legend.monthYear), today)) continue;
            for (const ColorSubjectRowData& row : legend.colorsAndSubjectsOfThisMonth) {
                if (row.color != st.recentSessionColorPicked) continue;
                field->SetTextWithoutNotify(row.subject);
                st.recentSessionColorSubject = row.subject;
                Save("Saving recent session color subject to : " + row.subject);
                break;
            }
            break;
        }
    });
}

// Places the marker on a grid of five columns, with indices counted from 1. Index 8 gives column 2
// and row 1, so x is -180 + 180 = 0 and y is 87 - 90 = -3. An index outside the palette leaves the
// marker where it is.
void ScriptRecording::MoveColorIndicator(std::int32_t colorIndex) {
    if (!IsSessionColorIndex(colorIndex)) return;
    int c = (colorIndex - 1) % 5, r = (colorIndex - 1) / 5;
    vt::Guarded("Move Color Indicator", [&] {
        Find("StatColor UI/colorpalette/Indicator").SetLocalPosition({-180.f + 90.f * c, 87.f - 90.f * r, 0});
    });
}

void ScriptRecording::UpdateTagFill() {
    vt::Guarded("Update Tag Fill", [&] {
        Find("Study Settings UI/TimerSettings/statColorButton/fill").GetComponent<vt::Image>()->color =
            SessionColorFor(state().recentSessionColorPicked).ToColor();
    });
}

void ScriptRecording::BindControls(ControlBinder& bind) {
    bind.Click("Study Settings UI/TimerSettings/statColorButton", [this] { OpenColorPicker(); });
    bind.Click("StatColor UI/CloseColorPicker", [this] { CloseColorPicker(); });
    bind.EndEdit("StatColor UI/subjectname", [this](const std::string& v) { ColorSubjectOnEndEdit(v); });
    // The index is captured by value, since the loop variable is gone by the time a button is
    // clicked. It starts at 1 to match the node names and the numbering MoveColorIndicator
    // expects.
    for (int i = 1; i <= 15; ++i)
        bind.Click("StatColor UI/colorpalette/ColorPicked(" + std::to_string(i) + ")",
                   [this, i] { ColorPicked(i); });
}

}  // namespace vantorel
