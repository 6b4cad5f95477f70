// The summary `StatSummary UI`: study time today, in the selected week and month and in all, the first three
// by colour with the month's subjects; and the help link.
#include <stdexcept>

#include "core/ControlBinder.h"
#include "platform/Platform.h"
#include "platform/engine/Guarded.h"
#include "platform/log/Log.h"
#include "platform/services/Links.h"
#include "platform/time/Clock.h"
#include "stats/StatsCulture.h"
#include "stats/StatsScreenParts.h"
#include "stats/StatsSummary.h"
#include "stats/UltimateStatsUI.h"

namespace vantorel {
namespace {
constexpr const char* kSummary = "StatSummary UI";
}  // namespace

using stats::St;
using stats::TextAt;

void UltimateStatsUI::BindSummaryControls(ControlBinder& bind) {
    bind.Click("OpenStatSummary", [this] { OpenStatSummary(); });
    bind.Click(std::string(kSummary) + "/CloseStatSummary", [this] { CloseStatSummary(); });
    // Each view has a menu of its own with the same two buttons, and both pairs lead to the same
    // handlers.
    for (const char* menu : {"WeekView", "MonthView"}) {
        const std::string options = std::string(menu) + "/Hamburger/content/";
        bind.Click(options + "HelpButton", [this] { HelpButton(); });
        bind.Click(options + "ExportButton", [this] { ExportButton(); });
    }
    bind.Click("ExportUI/Panel/CloseExport", [this] { CloseExport(); });
}

void UltimateStatsUI::OpenStatSummary() {
    // The figures are filled in before the panel is shown. The calculation has its own guard, so
    // the panel still opens if it fails.
    CalculateStatsSummary();
    vt::Guarded("Open Stat Summary", [&] { GetNode().Require(kSummary).SetActive(true); });
}

void UltimateStatsUI::CloseStatSummary() {
    vt::Guarded("Close Stat Summary", [&] { GetNode().Require(kSummary).SetActive(false); });
}

// Has no guard of its own: a missing row or cell throws into the guard of CalculateStatsSummary
// and ends the calculation there. The clearing is needed because the later steps write only cells
// that have a value, and the rest would keep text from an earlier opening.
void UltimateStatsUI::ResetLegendStatSummaryDisplay() {
    vt::Node& rows = GetNode().Require(std::string(kSummary) + "/rows");
    for (int c = 1; c <= 15; ++c) {
        vt::Node& row = rows.Require(std::to_string(c));
        for (const char* cell : {"subject", "day", "week", "month"}) TextAt(row, cell).text.clear();
    }
}

void UltimateStatsUI::CalculateStatsSummary() {
    vt::Guarded(vt::GuardPolicy::Prefixed("Serious stat failures, shouldn't be ignored! "), [&] {
        vt::Node& panel = GetNode().Require(kSummary);
        const vt::DateTime& selected = Selection().dateSelected;
        // Two different dates go in: the clock's present time and the selected date. Browsing to
        // another month therefore moves the week and month figures but not today's.
        const stats::SummaryTotals totals =
            stats::Summarize(St().stats.sessionBlocks, vt::Platform::Current().clock->Now(), selected);

        const std::string month = stats::MonthName(selected);
        TextAt(panel, "monthly").text = "(" + month + " " + std::to_string(selected.year) + ")";
        TextAt(panel, "weekly").text = stats::ShortDate(selected);
        TextAt(panel, "weekLegend").text = stats::ShortDate(selected);
        TextAt(panel, "monthLegend").text = month + "\n" + std::to_string(selected.year);
        TextAt(panel, "lifetimehrs").text = stats::HourMinuteText(totals.lifetimeHours);
        TextAt(panel, "monthlyhrs").text = stats::HourMinuteText(totals.month.hours);
        TextAt(panel, "weeklyhrs").text = stats::HourMinuteText(totals.week.hours);
        TextAt(panel, "curDayTimeHrs").text = stats::HourMinuteText(totals.today.hours);

        ResetLegendStatSummaryDisplay();
        vt::Node& rows = panel.Require("rows");
        // A guard within the guard: a month without a legend costs only the subject names, and the
        // hours by colour below are still written.
        vt::Guarded(vt::GuardPolicy::Prefixed("Legend data failed, shouldn't be ignored! "), [&] {
            const MonthLegend* legend = GetMonthLegend_Of_SelectedDate();
            if (!legend) throw std::runtime_error("the selected month has no legend");
            for (const ColorSubjectRowData& r : legend->colorsAndSubjectsOfThisMonth) {
                // Empty subjects are passed over. If two entries have the same colour, the later
                // one stays in the cell.
                if (r.subject.empty()) continue;
                // Find is used rather than Require, so a legend colour that has no row in the
                // panel is skipped instead of ending the loop.
                if (vt::Node* row = rows.Find(std::to_string(r.color)))
                    TextAt(*row, "subject").text = r.subject;
            }
        });
        for (int c = 1; c <= 15; ++c) {
            vt::Node& row = rows.Require(std::to_string(c));
            // Pairs each period with the name of its column. The totals are held by pointer, so
            // the table does not copy their maps.
            const std::pair<const stats::PeriodTotals*, const char*> cells[] = {
                {&totals.today, "day"}, {&totals.week, "week"}, {&totals.month, "month"}};
            // A colour without an entry for the period leaves its cell blank, as cleared above,
            // rather than showing a zero time.
            for (const auto& [period, cell] : cells)
                if (auto it = period->byColor.find(c); it != period->byColor.end())
                    TextAt(row, cell).text = stats::HourMinuteText(it->second);
        }
    });
}

void UltimateStatsUI::HelpButton() {
    vt::Guarded("Help Button", [] { vt::Platform::Current().links->Open(kHelpVideoLink); });
}

}  // namespace vantorel
