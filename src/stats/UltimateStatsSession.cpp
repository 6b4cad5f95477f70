// The session dialog `AddOrEditSession UI`: adding a block by hand to a day of the shown week, changing a
// block's times or colour, and deleting it.
#include <stdexcept>

#include "core/ControlBinder.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Guarded.h"
#include "stats/AddTimeButton.h"
#include "stats/SessionColors.h"
#include "stats/StatsScreenParts.h"
#include "stats/StatsSessionEdit.h"
#include "stats/StatsWeek.h"
#include "stats/UltimateStatsUI.h"

namespace vantorel {
namespace {

constexpr const char* kDialog = "AddOrEditSession UI";
constexpr float kMarkerFirstX = 26, kMarkerFirstY = 116;

// The sign is tested before the cast, because -1, the value for "no block picked", would turn into
// a huge unsigned number. With an empty list the answer is false for every index.
bool BlockExists(const std::vector<SessionBlock>& blocks, std::int32_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < blocks.size();
}

}  // namespace

using stats::St;
using stats::TextAt;

void UltimateStatsUI::BindSessionControls(ControlBinder& bind) {
    const std::string dialog = std::string(kDialog) + "/";
    bind.Click(dialog + "ConfirmEditStatBar", [this] { ConfirmEditStatBar(); });
    bind.Click(dialog + "deleteButton", [this] { DeleteSessionBlock(); });
    bind.Click(dialog + "CloseEditStatBarScreen", [this] { CloseEditStatBarScreen(); });
    // The number is captured by value, so each of the fifteen buttons keeps its own colour from 1
    // to 15 after the loop has ended.
    for (std::int32_t c = 1; c <= 15; ++c)
        bind.Click(dialog + "colorpalette/EditStatBarColorPicked(" + std::to_string(c) + ")",
                   [this, c] { EditStatBarColorPicked(c); });
    bind.Each([&] {
        vt::Node& days = GetNode().Require("WeekView/TopNavBar/AddTimeButtons");
        // The count is checked before any button gets its component, so a wrong layout is reported
        // without wiring part of the week. CalculateDayOfWeekText also counts on seven buttons
        // here.
        if (days.ChildCount() != 7)
            throw std::runtime_error("AddTimeButtons must hold the seven day buttons");
        for (std::size_t i = 0; i < days.ChildCount(); ++i) {
            vt::Node& day = *days.Child(i);
            auto* button = day.GetComponent<vt::Button>();
            if (!button) throw std::runtime_error(day.Path() + " is not a button");
            auto& logic = day.AddComponent<AddTimeButton>();
            // The listener refers to the component just added to the same node as the button, so
            // the two belong to one node and the reference does not point at a local.
            button->onClick.AddListener([&logic] { logic.ClickLogic(); });
        }
    });
}

// Takes the screen from Instance() and the block from the selection, not from arguments. The
// marker goes to that block's colour, or to the default colour when the index names no block.
void UltimateStatsUI::EditSeshBlk_MoveIndicator_OnLoad() {
    UltimateStatsUI* ui = Instance();
    if (!ui) return;
    vt::Guarded("Edit Session Block Move Indicator On Load", [&] {
        const auto& blocks = St().stats.sessionBlocks;
        const std::int32_t i = Selection().editSeshBlk_lastBlockPickedIndex;
        const std::int32_t color =
            BlockExists(blocks, i) ? blocks[static_cast<std::size_t>(i)].color : kDefaultSessionColor;
        stats::MovePaletteMarker(ui->GetNode().Require(std::string(kDialog) + "/colorpalette"), color,
                                 kMarkerFirstX, kMarkerFirstY);
    });
}

// Only notes the pick and moves the marker; the block keeps its colour until ConfirmEditStatBar.
// The pick is stored outside the guard, so it counts even if the marker cannot be moved.
void UltimateStatsUI::EditStatBarColorPicked(std::int32_t colorIndex) {
    Selection().editSeshBlk_lastColorPickedIndex = colorIndex;
    vt::Guarded("Edit Stat Bar Color Picked", [&] {
        stats::MovePaletteMarker(GetNode().Require(std::string(kDialog) + "/colorpalette"), colorIndex,
                                 kMarkerFirstX, kMarkerFirstY);
    });
}

// Sets neither statsBarMode nor editSeshBlk_lastBlockPickedIndex. The marker and
// ConfirmEditStatBar work from the stored index, and confirming also needs the mode "editSession",
// so both must be in place for the same block that is passed here.
void UltimateStatsUI::OpenEditSession(std::int32_t blockIndex) {
    // A colour picked for an earlier block (or one since deleted) must not ride along to this one.
    Selection().editSeshBlk_lastColorPickedIndex = -1;
    vt::Guarded("Stat Bar Click Logic", [&] {
        vt::Node& dialog = GetNode().Require(kDialog);
        dialog.SetActive(true);
        EditSeshBlk_MoveIndicator_OnLoad();
        const auto& blocks = St().stats.sessionBlocks;
        // An index that names no block leaves the two time inputs as they are; the title and the
        // delete button are still set.
        if (BlockExists(blocks, blockIndex)) {
            const SessionBlock& b = blocks[static_cast<std::size_t>(blockIndex)];
            stats::InputAt(dialog, "BegTimeInput")
                .SetText(stats::ClockText(vt::DateTime::FromTicks(b.sessionStarted)));
            stats::InputAt(dialog, "EndTimeInput")
                .SetText(stats::ClockText(vt::DateTime::FromTicks(b.sessionEnded)));
        }
        TextAt(dialog, "bg/genericText").text = "Edit Session Block";
        dialog.Require("deleteButton").SetActive(true);
    });
}

// The string is kept as text and turned into a date only on confirming, so it must be in the form
// that ParseDayButtonDate reads; otherwise the dialog shows the invalid times message.
void UltimateStatsUI::OpenAddSession(const std::string& dayButtonName) {
    Selection().statsBarMode = "addTime";
    Selection().addTimeButton_lastDateStringPicked = dayButtonName;
    Selection().editSeshBlk_lastColorPickedIndex = -1;
    vt::Guarded("Add Time Button Click Logic", [&] {
        vt::Node& dialog = GetNode().Require(kDialog);
        dialog.SetActive(true);
        stats::MovePaletteMarker(dialog.Require("colorpalette"), kDefaultSessionColor, kMarkerFirstX,
                                 kMarkerFirstY);
        TextAt(dialog, "bg/genericText").text = "Add Session Block";
        // A block that does not exist yet cannot be deleted, so the button is hidden here and
        // shown again by OpenEditSession, which uses the same dialog.
        dialog.Require("deleteButton").SetActive(false);
    });
}

// Works in three stages: two empty times mean a change of colour alone, then the day is found,
// then the times are checked. Nothing in the list changes before its checks have passed, and each
// early return leaves its reason in the message text, or an empty text if there was nothing to do.
void UltimateStatsUI::ConfirmEditStatBar() {
    vt::Guarded("Confirm Edit Stat Bar", [&] {
        vt::Node& dialog = GetNode().Require(kDialog);
        vt::Text& message = TextAt(dialog, "editMessageText");
        const bool editing = Selection().statsBarMode == "editSession";
        const bool adding = Selection().statsBarMode == "addTime";
        const std::string beg = stats::InputAt(dialog, "BegTimeInput").GetText();
        const std::string end = stats::InputAt(dialog, "EndTimeInput").GetText();
        auto& blocks = St().stats.sessionBlocks;
        const std::int32_t edited = Selection().editSeshBlk_lastBlockPickedIndex;
        const std::int32_t picked = Selection().editSeshBlk_lastColorPickedIndex;

        // Both inputs must be empty to get here. If only one is, the pair goes on to
        // CheckSessionTimes like any other input.
        if (beg.empty() && end.empty()) {  // the colour alone
            message.text.clear();
            // -1 stands for no colour picked, so confirming with nothing entered and nothing
            // picked saves nothing. In add mode a colour alone does not create a block.
            if (editing && picked > 0 && BlockExists(blocks, edited)) {
                blocks[static_cast<std::size_t>(edited)].color = picked;
                message.text = "Session color updated!";
                SaveStatsData();
                GenerateStatsBar();
            }
            return;
        }

        // Stays empty if the mode is neither of the two, if the edited index names no block, or if
        // the day's text cannot be read. Past the check below, editing therefore implies that the
        // index is in range, which the later element accesses depend on.
        std::optional<vt::DateTime> day;
        if (editing && BlockExists(blocks, edited))
            day = vt::DateTime::FromTicks(blocks[static_cast<std::size_t>(edited)].sessionStarted).Date();
        else if (adding)
            day = stats::ParseDayButtonDate(Selection().addTimeButton_lastDateStringPicked);
        if (!day) {
            message.text = stats::kInvalidTimesMessage;
            return;
        }
        // The edited block's index goes along with the list, or -1 for a new block, which has no
        // place in the list yet.
        const stats::TimesCheck check =
            stats::CheckSessionTimes(blocks, *day, beg, end, editing ? edited : -1);
        if (!check.ok) {
            message.text = check.message;
            return;
        }
        if (editing) {
            blocks[static_cast<std::size_t>(edited)].sessionStarted = check.start;
            blocks[static_cast<std::size_t>(edited)].sessionEnded = check.end;
        } else {
            // A new block starts with the default colour, and goes to the end of the list, which
            // is why blocks.back() finds it when a picked colour is applied below.
            blocks.push_back({kDefaultSessionColor, check.start, check.end});
        }
        SaveStatsData();
        // The times are already saved by now, so a picked colour takes a second save of its own.
        if (picked > 0) {
            (editing ? blocks[static_cast<std::size_t>(edited)] : blocks.back()).color = picked;
            SaveStatsData();
            message.text = "Session block & color updated!";
        } else {
            message.text = "Session block updated!";
        }
        // Bars are drawn from the list and named by index, so the week has to be rebuilt before a
        // change shows.
        GenerateStatsBar();
    });
}

void UltimateStatsUI::DeleteSessionBlock() {
    vt::Guarded("Delete Session Block", [&] {
        auto& blocks = St().stats.sessionBlocks;
        const std::int32_t i = Selection().editSeshBlk_lastBlockPickedIndex;
        // The mode is checked as well as the index, so a block picked earlier is not deleted while
        // the dialog is adding one.
        if (Selection().statsBarMode != "editSession" || !BlockExists(blocks, i)) return;
        blocks.erase(blocks.begin() + i);
        SaveStatsData();
        // Erasing moves the later blocks down: with five blocks, deleting index 2 turns 3 and 4
        // into 2 and 3. The bars carry the old indices as names, so they must be rebuilt before
        // one is clicked again.
        GenerateStatsBar();
        GetNode().Require(kDialog).SetActive(false);
    });
}

void UltimateStatsUI::CloseEditStatBarScreen() {
    vt::Guarded("Close Edit Stat Bar Screen", [&] {
        vt::Node& dialog = GetNode().Require(kDialog);
        dialog.SetActive(false);
        TextAt(dialog, "editMessageText").text.clear();
    });
    // Back to "nothing picked": -1 fails both BlockExists and the test for a picked colour. This
    // is outside the guard, so the selection is reset even when the dialog cannot be found.
    Selection().editSeshBlk_lastBlockPickedIndex = Selection().editSeshBlk_lastColorPickedIndex = -1;
    Selection().addTimeButton_lastDateStringPicked.clear();
    Selection().statsBarMode.clear();
}

}  // namespace vantorel
