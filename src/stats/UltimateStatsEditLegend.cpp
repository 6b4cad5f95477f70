// The legend dialog `EditLegend UI`: adding a subject to the month's legend, renaming and recolouring a
// row (with the month's sessions of its colour), and deleting one.
#include "platform/engine/Controls.h"
#include "platform/engine/Guarded.h"
#include "stats/SessionColors.h"
#include "stats/StatsLegend.h"
#include "stats/StatsScreenParts.h"
#include "stats/UltimateStatsUI.h"

namespace vantorel {
namespace {

constexpr const char* kLegendDialog = "EditLegend UI";
// A new row needs a colour no other row has, and the palette offers 15, so a full legend has none
// left to give.
constexpr std::size_t kMostLegendRows = 15;

// The message stays in the dialog until another replaces it or EditLegend_Close clears it.
void Say(vt::Node& dialog, const char* message) {
    stats::TextAt(dialog, "editMessageText").text = message;
}

}  // namespace

using stats::St;

void UltimateStatsUI::AddLegend_Open() {
    vt::Guarded("Add Legend Open", [&] {
        vt::Node& dialog = GetNode().Require(kLegendDialog);
        // The month's legend must exist before the size check below, which dereferences the
        // looked-up pointer without a test of its own.
        if (!GetMonthLegend_Of_SelectedDate()) {
            stats::LegendOrNew(St().stats, Selection().dateSelected);
            SaveStatsData();
        }
        // With 15 rows the dialog is not opened and the mode is left as it was.
        if (GetMonthLegend_Of_SelectedDate()->colorsAndSubjectsOfThisMonth.size() < kMostLegendRows) {
            // EditLegend_Confirm reads this mode to choose between adding and editing.
            Selection().legendMode = "add";
            dialog.SetActive(true);
            stats::TextAt(dialog, "bg/genericText").text = "Add to Legend";
            stats::TextAt(dialog, "SubjectInput/Placeholder").text = "Subject";
            // EditLegend_Close resets the picked row to -1, so after it the marker is sent to
            // kDefaultSessionColor, the same colour EditLegend_Confirm takes when none was picked.
            EditLegend_MoveIndicator_OnLoad();
        }
        // The same dialog serves both modes, and a row still to be added can't be deleted.
        dialog.Require("deleteLegend").SetActive(false);
    });
}

void UltimateStatsUI::EditLegend_Open(std::int32_t rowIndex) {
    // Stored before the dialog is filled, because EditLegend_MoveIndicator_OnLoad takes the row
    // from the selection, as do the later confirm and delete.
    Selection().editLgd_lastLegendPickedIndex = rowIndex;
    Selection().legendMode = "edit";
    vt::Guarded("Legend Row Click Logic", [&] {
        vt::Node& dialog = GetNode().Require(kLegendDialog);
        dialog.SetActive(true);
        stats::TextAt(dialog, "bg/genericText").text = "Edit Legend";
        // The row's subject as a hint: typing replaces it, leaving the field empty keeps it.
        const MonthLegend* legend = GetMonthLegend_Of_SelectedDate();
        const bool known = legend && rowIndex >= 0 &&
                           static_cast<std::size_t>(rowIndex) < legend->colorsAndSubjectsOfThisMonth.size();
        stats::TextAt(dialog, "SubjectInput/Placeholder").text =
            known ? legend->colorsAndSubjectsOfThisMonth[static_cast<std::size_t>(rowIndex)].subject
                  : "Subject";
        EditLegend_MoveIndicator_OnLoad();
        dialog.Require("deleteLegend").SetActive(true);
    });
}

void UltimateStatsUI::EditLegend_MoveIndicator_OnLoad() {
    UltimateStatsUI* ui = Instance();
    if (!ui) return;
    vt::Guarded("Edit Legend Move Indicator On Load", [&] {
        const MonthLegend* legend = GetMonthLegend_Of_SelectedDate();
        const std::int32_t row = Selection().editLgd_lastLegendPickedIndex;
        // Stays in force when the month has no legend or the picked row is outside it.
        std::int32_t color = kDefaultSessionColor;
        if (legend && row >= 0 && static_cast<std::size_t>(row) < legend->colorsAndSubjectsOfThisMonth.size())
            color = legend->colorsAndSubjectsOfThisMonth[static_cast<std::size_t>(row)].color;
        // Colour 8 lies in the second row, third column: x = 30 + 50 * 2 = 130 and y = 140 - 50 =
        // 90.
        stats::MovePaletteMarker(ui->GetNode().Require(std::string(kLegendDialog) + "/colorpalette"), color,
                                 30, 140);
    });
}

// A pick is only remembered and marked; the legend itself changes when EditLegend_Confirm runs.
void UltimateStatsUI::EditLegend_LastColorPicked(std::int32_t colorIndex) {
    Selection().editLgd_lastColorPickedIndex = colorIndex;
    EditLegend_MoveIndicator_OnPicked();
}

void UltimateStatsUI::EditLegend_MoveIndicator_OnPicked() {
    vt::Guarded("Edit Legend Move Indicator On Picked", [&] {
        stats::MovePaletteMarker(GetNode().Require(std::string(kLegendDialog) + "/colorpalette"),
                                 Selection().editLgd_lastColorPickedIndex, 30, 140);
    });
}

// Applies what was picked and typed, according to the mode, and leaves the dialog open with a
// message. A picked colour of 0 or less counts as no pick; EditLegend_Close sets it to -1. With
// the mode cleared, nothing happens.
void UltimateStatsUI::EditLegend_Confirm() {
    vt::Guarded("Edit Legend Confirm", [&] {
        vt::Node& dialog = GetNode().Require(kLegendDialog);
        const std::string subject = stats::InputAt(dialog, "SubjectInput").GetText();
        const std::int32_t picked = Selection().editLgd_lastColorPickedIndex;
        const std::int32_t row = Selection().editLgd_lastLegendPickedIndex;
        if (Selection().legendMode == "edit") {
            if (picked > 0 && !subject.empty()) {
                // The colour goes first because it is the step that can be refused; the subject is
                // then left alone too, so the two change together or not at all.
                const bool ok = EditLegend_ChangeColor(picked, row);
                if (ok) EditLegend_OverwriteSubject(subject);
                Say(dialog, ok ? "Legend color and subject updated!" : "Legend color already exists!");
            } else if (picked > 0) {
                Say(dialog, EditLegend_ChangeColor(picked, row) ? "Legend color updated!"
                                                                : "Legend color already exists!");
            } else if (!subject.empty()) {
                EditLegend_OverwriteSubject(subject);
                Say(dialog, "Legend subject updated!");
            } else {
                Say(dialog, "Please select a color and/or input a subject!");
            }
        } else if (Selection().legendMode == "add") {
            const std::int32_t color = picked > 0 ? picked : kDefaultSessionColor;
            // This is a reference into the saved state, so the row pushed below is part of what
            // SaveStatsData writes.
            MonthLegend& legend = stats::LegendOrNew(St().stats, Selection().dateSelected);
            // The colour is tested before the subject, so a taken colour is reported even when the
            // subject is empty. After a successful add, confirming again with the same colour also
            // ends here.
            if (stats::LegendHasColor(legend, color)) {
                Say(dialog, "Legend color exists! Please select another color.");
            } else if (subject.empty()) {
                Say(dialog, "Please input a subject!");
            } else {
                legend.colorsAndSubjectsOfThisMonth.push_back({color, subject});
                SaveStatsData();
                GenerateLegend();
                Say(dialog, "Legend row added!");
            }
        }
    });
}

// Gives a row a new colour and returns false when RecolorLegendRow refuses, in which case nothing
// is saved or redrawn.
bool UltimateStatsUI::EditLegend_ChangeColor(std::int32_t newColorIndex, std::int32_t rowIndex) {
    const stats::RecolorResult result =
        stats::RecolorLegendRow(St().stats, Selection().dateSelected, newColorIndex, rowIndex);
    if (result == stats::RecolorResult::Refused) return false;
    SaveStatsData();
    // The bars need drawing again only when sessions changed colour along with the row; the legend
    // is redrawn after either success.
    if (result == stats::RecolorResult::WithBlocks) RedrawBars();
    GenerateLegend();
    return true;
}

void UltimateStatsUI::RedrawBars() {
    if (weekView)
        GenerateStatsBar();
    else
        GenerateMonthStatsBars();
}

void UltimateStatsUI::EditLegend_OverwriteSubject(const std::string& subjectInput) {
    MonthLegend* legend = GetMonthLegend_Of_SelectedDate();
    const std::int32_t row = Selection().editLgd_lastLegendPickedIndex;
    // The stored row may be -1 or past the end of this month's rows; the legend is then left
    // untouched.
    if (!legend || row < 0 || static_cast<std::size_t>(row) >= legend->colorsAndSubjectsOfThisMonth.size())
        return;
    legend->colorsAndSubjectsOfThisMonth[static_cast<std::size_t>(row)].subject = subjectInput;
    SaveStatsData();
    GenerateLegend();
}

void UltimateStatsUI::EditLegend_DeleteLegendRow() {
    const std::int32_t row = Selection().editLgd_lastLegendPickedIndex;
    // Without a picked row the method leaves at once, and the dialog stays open.
    if (row < 0) return;
    vt::Guarded("Edit Legend Delete Legend Row", [&] {
        MonthLegend* legend = GetMonthLegend_Of_SelectedDate();
        if (legend && static_cast<std::size_t>(row) < legend->colorsAndSubjectsOfThisMonth.size()) {
            auto& rows = legend->colorsAndSubjectsOfThisMonth;
            // Later rows move up by one index, so the legend is drawn again to give each drawn row
            // its new number. Only the legend row goes; the month's session blocks are not touched
            // here.
            rows.erase(rows.begin() + row);
            SaveStatsData();
            GenerateLegend();
        }
    });
    EditLegend_Close();
}

void UltimateStatsUI::EditLegend_Close() {
    // These resets come before the node lookups, so a missing node can't leave an old row or
    // colour to be applied the next time the dialog is used.
    Selection().editLgd_lastLegendPickedIndex = Selection().editLgd_lastColorPickedIndex = -1;
    Selection().legendMode.clear();
    vt::Guarded("Edit Legend Close", [&] {
        vt::Node& dialog = GetNode().Require(kLegendDialog);
        stats::TextAt(dialog, "editMessageText").text.clear();
        stats::InputAt(dialog, "SubjectInput").SetText("");
        dialog.SetActive(false);
    });
}

}  // namespace vantorel
