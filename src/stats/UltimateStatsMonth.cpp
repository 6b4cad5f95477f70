// The month view: one row per day of the selected month, each the day's sessions laid end to end on an
// 8- or 16-hour scale, with the day's total beside it.
#include <memory>
#include <stdexcept>

#include "core/ControlBinder.h"
#include "platform/engine/Guarded.h"
#include "stats/StatsCulture.h"
#include "stats/StatsMonth.h"
#include "stats/StatsScreenParts.h"
#include "stats/UltimateStatsUI.h"

namespace vantorel {
namespace {
// Ends in a slash because control names are appended to it directly to form a path below the
// screen's node.
constexpr const char* kMonthOptions = "MonthView/Hamburger/content/";
}  // namespace

using stats::St;
using stats::TextAt;

void UltimateStatsUI::BindMonthControls(ControlBinder& bind) {
    bind.Click("MonthView/Hamburger/ToggleHamburger(m)", [this] { ToggleHamburger("m"); });
    bind.Click(std::string(kMonthOptions) + "8hr16hrToggle", [this] { Toggle8hr16hrMonthView(); });
    bind.Click("MonthView/PrevMonth", [this] { PrevMonth(); });
    bind.Click("MonthView/NextMonth", [this] { NextMonth(); });
}

bool UltimateStatsUI::IsEightHourView() {
    return St().statsMonthView8Hours;
}

// Flips the flag and saves it, but draws nothing; Toggle8hr16hrMonthView does the redraw
// afterwards.
void UltimateStatsUI::ToggleEightHourViewPref() {
    State& st = St();
    st.statsMonthView8Hours = !st.statsMonthView8Hours;
    Session().Save(std::string("Saving stats month view 8 hour toggle: ") +
                   stats::TrueFalse(st.statsMonthView8Hours));
}

// Sets both scales and the label from the stored flag rather than flipping what is visible, so
// calling it again changes nothing. ShowCurrentView relies on that when it brings up the month
// view.
void UltimateStatsUI::Update8or16View() {
    vt::Guarded("Update 8 or 16 View", [&] {
        const bool eight = IsEightHourView();
        vt::Node& view = GetNode().Require("MonthView");
        view.Require("8hrView").SetActive(eight);
        view.Require("16hrView").SetActive(!eight);
        TextAt(view, std::string("Hamburger/content/8hr16hrToggle/Text")).text = eight ? "8h" : "16h";
    });
}

void UltimateStatsUI::Toggle8hr16hrMonthView() {
    // When the guard reports failure the method stops here, so the scale and the bars keep their
    // present state instead of being redrawn from a half-made change.
    if (!vt::Guarded("Toggle 8hr 16hr Month View", [] { ToggleEightHourViewPref(); })) return;
    Update8or16View();
    GenerateMonthStatsBars();
}

void UltimateStatsUI::UpdateMonthSelectedText() {
    vt::Guarded("Update Month Selected Text", [&] {
        const vt::DateTime& d = Selection().dateSelected;
        TextAt(GetNode(), "MonthView/MonthSelectedText").text =
            stats::MonthName(d) + " " + std::to_string(d.year);
    });
}

void UltimateStatsUI::NextMonth() {
    StepMonths(1);
}

void UltimateStatsUI::PrevMonth() {
    StepMonths(-1);
}

// The date has to change first, because the three calls after it read it from Selection().
// Stepping forward and back need not return to the same day: in a common year 31 January goes to
// 28 February, and back from there to 28 January.
void UltimateStatsUI::StepMonths(int months) {
    // The day stays where the new month has it, else its last day: 31 January gives the end of February.
    Selection().dateSelected = Selection().dateSelected.AddMonths(months);
    UpdateMonthSelectedText();
    GenerateMonthStatsBars();
    GenerateLegend();
}

void UltimateStatsUI::GenerateMonthStatsBars() {
    // Stands outside the guard, so a failure below leaves the month empty rather than showing the
    // bars of the previous selection.
    DeleteStatBars();
    vt::Guarded("Generate Month Stats Bars", [&] {
        // CreateScreen fills these four references. They are checked together before anything is
        // cloned, so a missing one stops the work with no bar yet added.
        vt::Node* bars = monthBarContainer.Get();
        vt::Node* totals = dayStatsContainer.Get();
        vt::Node* barTemplate = monthsStatsBarPrefab.Get();
        vt::Node* totalTemplate = dayStudiedPrefab.Get();
        if (!bars || !totals || !barTemplate || !totalTemplate)
            throw std::runtime_error("the month's containers or templates are not there");
        const vt::DateTime& selected = Selection().dateSelected;
        const int days = vt::DateTime::DaysInMonth(selected.year, selected.month);
        // The cover's height follows the length of the month, for example 29 days for February
        // 2024, so it has to be set anew whenever the month changes.
        GetNode().Require("MonthView/282930cover").SetSize(stats::kCoverWidth, stats::CoverHeight(days));

        const std::vector<SessionBlock>& blocks = St().stats.sessionBlocks;
        for (const stats::MonthDay& day : stats::MonthLayout(blocks, selected, IsEightHourView())) {
            for (const stats::MonthBar& bar : day.bars) {
                std::unique_ptr<vt::Node> copy = barTemplate->Clone();
                copy->SetSize(bar.width, stats::kMonthBarHeight);
                copy->SetLocalPosition({bar.x, day.y, 0});
                // bar.block is an index into the same vector that was given to MonthLayout, so the
                // blocks must not be added to, removed or reordered while this loop runs.
                SetColor(*copy, blocks[bar.block].color);
                // The right edge line is moved to the bar's own width, since the clone still has
                // it where the template had it. A template without that line is accepted.
                if (vt::Node* edge = copy->FindChild("EdgeRight")) edge->SetLocalPosition(bar.width, 0);
                // The container takes ownership of the bar; the list only keeps a reference, by
                // which DeleteStatBars can destroy it later.
                statBarsToDelete.emplace_back(&bars->AddChild(std::move(copy)));
            }
            // A day without minutes gets no total beside it, rather than a zero.
            if (day.minutes <= 0) continue;
            std::unique_ptr<vt::Node> label = totalTemplate->Clone();
            label->SetLocalPosition({day.totalX, day.y, 0});
            vt::SetNodeText(*label, stats::DayTotalText(day.minutes));
            // Totals go into the same list as the bars, so one call to DeleteStatBars clears both.
            statBarsToDelete.emplace_back(&totals->AddChild(std::move(label)));
        }
    });
}

}  // namespace vantorel
