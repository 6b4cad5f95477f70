/*
 * Writes the statistics of a State as one JSON object. Report computes the totals once and passes
 * a single Writer through Week, Month, Subjects and Friends; each appends its own key and value,
 * so they work only while the root object is open, and every object or array they start must be
 * ended. The report without saved data takes the same path with a default State, so both have the
 * same top-level members.
 */
#include "StatsReport.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <vector>

#include "Text.h"
#include "platform/time/Ticks.h"
#include "stats/SessionColors.h"
#include "stats/StatsLegend.h"
#include "stats/StatsMonth.h"
#include "stats/StatsSummary.h"
#include "stats/StatsWeek.h"

namespace vtc {
namespace st = vantorel::stats;
namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Keeps the first ten characters of the ISO text, the yyyy-mm-dd part before the time.
std::string DayText(const vt::DateTime& d) {
    return d.ToIso().substr(0, 10);
}

// The buffer fits exactly: a hash sign, six digits and the terminator. Channels of 255, 128 and 0
// give "#FF8000".
std::string Hex(int color) {
    auto c = vantorel::SessionColorFor(color);
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c.r, c.g, c.b);
    return buf;
}

// Lengths are passed explicitly because a string_view need not end in a zero byte.
void Key(Writer& w, std::string_view name, std::string_view value) {
    w.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
    w.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

// Writes the number and its display text from the same value. The hours must be finite, since this
// Writer puts out no value for NaN or infinity and the JSON would be broken.
void Total(Writer& w, std::string_view name, double hours) {
    w.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
    w.StartObject();
    w.Key("hours");
    w.Double(hours);
    Key(w, "text", st::HourMinuteText(hours));
    w.EndObject();
}

// The week as the app's week view draws it: a block belongs to the day it starts on, and one that
// runs past midnight is drawn to the end of that day.
void Week(Writer& w, const std::vector<vantorel::SessionBlock>& blocks, const vt::DateTime& selected,
          bool monthFirst, double total) {
    const st::WeekRange range = st::WeekOf(selected);
    w.Key("week");
    w.StartObject();
    Key(w, "first", DayText(vt::DateTime::FromTicks(range.begin)));
    // This total comes from the caller's summary; the day totals below are added up separately
    // from the blocks.
    Total(w, "total", total);
    w.Key("days");
    w.StartArray();
    // A day without blocks is written too, with an empty array, so a reader can rely on seven
    // entries.
    for (int offset = 0; offset < 7; ++offset) {
        const vt::DateTime day = st::DayOfWeekOf(selected, offset).Date();
        const std::int64_t begin = day.Ticks(), end = day.AddDays(1).Ticks();
        w.StartObject();
        Key(w, "date", DayText(day));
        Key(w, "label", st::DayLabel(day, monthFirst));
        w.Key("blocks");
        w.StartArray();
        double minutes = 0;
        for (const auto& b : blocks) {
            // The range includes its begin and excludes its end, so a block starting exactly at
            // midnight counts for the new day only. One from 23:30 to 00:30 adds its full 60
            // minutes to the first day and nothing to the next.
            if (b.sessionStarted < begin || b.sessionStarted >= end) continue;
            const st::BarGeometry bar = st::BarFor(b);
            // In doubles: a damaged block's ticks may lie far apart.
            minutes += (static_cast<double>(b.sessionEnded) - static_cast<double>(b.sessionStarted)) /
                       static_cast<double>(60 * vt::kTicksPerSecond);
            w.StartObject();
            Key(w, "start", st::ClockText(vt::DateTime::FromTicks(b.sessionStarted)));
            Key(w, "end", st::ClockText(vt::DateTime::FromTicks(b.sessionEnded)));
            w.Key("from");
            w.Double(bar.startHours);
            w.Key("to");
            w.Double(bar.endHours);
            w.Key("color");
            // An index outside the palette is written as the default one, while "hex" is looked up
            // from the stored value.
            w.Int(vantorel::IsSessionColorIndex(b.color) ? b.color : vantorel::kDefaultSessionColor);
            Key(w, "hex", Hex(b.color));
            w.EndObject();
        }
        w.EndArray();
        // Takes minutes, unlike Total, which takes hours.
        Key(w, "total", st::DayTotalText(minutes));
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
}

// The total is in hours and comes from the summary, while each day's figure is in minutes and
// comes from MonthLayout, in the order that function returns.
void Month(Writer& w, const std::vector<vantorel::SessionBlock>& blocks, const vt::DateTime& selected,
           double total) {
    w.Key("month");
    w.StartObject();
    w.Key("year");
    w.Int(selected.year);
    w.Key("month");
    w.Int(selected.month);
    Total(w, "total", total);
    w.Key("days");
    w.StartArray();
    for (const st::MonthDay& d : st::MonthLayout(blocks, selected, true)) {
        w.StartObject();
        w.Key("day");
        w.Int(d.day);
        w.Key("minutes");
        w.Double(d.minutes);
        Key(w, "text", st::DayTotalText(d.minutes));
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
}

// The summary's rows: every colour with a subject in the month's legend or study in one of the
// three periods, as the app's summary panel lists them.
void Subjects(Writer& w, const vantorel::StatsData& stats, const st::SummaryTotals& t,
              const vt::DateTime& selected) {
    w.Key("subjects");
    w.StartArray();
    // Rows come out in ascending colour index, whatever order the blocks have.
    for (int c = 1; c <= 15; ++c) {
        std::string subject = st::SubjectOf(stats, selected, c);
        // A colour missing from a period gives an empty cell rather than a zero time, and the
        // check below relies on that to recognise unused colours.
        auto cell = [&](const st::PeriodTotals& p) -> std::string {
            auto it = p.byColor.find(c);
            return it == p.byColor.end() ? "" : st::HourMinuteText(it->second);
        };
        std::string today = cell(t.today), week = cell(t.week), month = cell(t.month);
        // Only a colour with nothing at all is left out: one with a subject but no time keeps its
        // row with three empty cells, and one with time but no subject keeps its row with an empty
        // subject.
        if (subject.empty() && today.empty() && week.empty() && month.empty()) continue;
        w.StartObject();
        w.Key("color");
        w.Int(c);
        Key(w, "hex", Hex(c));
        Key(w, "colorName", vantorel::SessionColorName(c));
        Key(w, "subject", subject);
        Key(w, "today", today);
        Key(w, "week", week);
        Key(w, "month", month);
        w.EndObject();
    }
    w.EndArray();
}

void Friends(Writer& w, const std::vector<vantorel::Friend>& friends) {
    w.Key("friends");
    w.StartArray();
    for (const auto& f : friends) {
        // Both members are derived from the address, so an entry without one has nothing to show.
        if (f.email.empty()) continue;
        w.StartObject();
        Key(w, "email", f.email);
        Key(w, "room", RoomKey(f.email));
        w.EndObject();
    }
    w.EndArray();
}

std::string Report(bool saved, const vantorel::State& state, const vt::DateTime& today,
                   const vt::DateTime& selected) {
    const auto& blocks = state.stats.sessionBlocks;
    // Computed once and shared, so the totals at the top, in the week and month, and in the
    // subject rows come from the same pass.
    const st::SummaryTotals totals = st::Summarize(blocks, today, selected);
    rapidjson::StringBuffer out;
    Writer w(out);
    w.StartObject();
    w.Key("saved");
    w.Bool(saved);
    Key(w, "today", DayText(today));
    Key(w, "date", DayText(selected));
    Total(w, "todayTotal", totals.today.hours);
    Total(w, "lifetime", totals.lifetimeHours);
    Week(w, blocks, selected, state.statsWeeklyViewMDFormat, totals.week.hours);
    Month(w, blocks, selected, totals.month.hours);
    Subjects(w, state.stats, totals, selected);
    Friends(w, state.friendList);
    w.EndObject();
    // Copies the text before the buffer goes out of scope. A zero character inside a name is
    // escaped in JSON, so it cannot cut the text short here.
    return out.GetString();
}

}  // namespace

// Accepts only a bare day of ten characters. The length check keeps out text that already carries
// a time, since midnight is appended before parsing; ParseIso decides whether the rest is a valid
// day.
std::optional<vt::DateTime> ParseDay(std::string_view text) {
    if (text.size() != 10) return std::nullopt;
    return vt::DateTime::ParseIso(std::string(text) + "T00:00:00");
}

std::string StatsReport(const vantorel::State& state, const vt::DateTime& today,
                        const vt::DateTime& selected) {
    return Report(true, state, today, selected);
}

// The false "saved" lets a reader tell a missing state from a saved one that is merely empty.
std::string EmptyStatsReport(const vt::DateTime& today, const vt::DateTime& selected) {
    return Report(false, vantorel::State{}, today, selected);
}

}  // namespace vtc
