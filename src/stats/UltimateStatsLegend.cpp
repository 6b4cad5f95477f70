// The legend panel: the selected month's subjects by colour, and the carry-over of last month's.
#include <cmath>
#include <memory>
#include <stdexcept>

#include "core/ControlBinder.h"
#include "platform/engine/Guarded.h"
#include "stats/LegendRowPrefabScript.h"
#include "stats/SessionColors.h"
#include "stats/StatsLegend.h"
#include "stats/StatsScreenParts.h"
#include "stats/UltimateStatsUI.h"

namespace vantorel {
namespace {

// Row k sits at y = 390 - 50 * k, so the third row (k = 2) is at 290.
constexpr float kLegendRowX = 288.62f;
constexpr float kLegendFirstRowY = 390.f;
constexpr float kLegendRowStep = 50.f;
// The panel behind the rows: from above the first row to below the last.
constexpr float kPanelTop = 452.f;
constexpr float kPanelBelowLastRow = 34.f;

// How bright a colour looks (relative luminance, 0 to 1).
float Luminance(vt::Color c) {
    // Undoes the sRGB curve, since the weights below apply to linear light: a channel of 0.5
    // becomes about 0.21.
    auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    // The weights sum to 1, so white gives 1 and black 0.
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

// The subject is written in its own colour: on a near-black backing or a white one, whichever sets it off
// more, so that even the mid-tones (raspberry, amber) keep a contrast of 4.5.
vt::Color BackingFor(vt::Color c) {
    const vt::Color dark = vt::Color::Rgb8(12, 10, 14), light = vt::Color::Rgb8(255, 255, 255);
    const float l = Luminance(c) + 0.05f;
    // Compares two contrast ratios, with 0.05 already added to l. A luminance of 0.5 gives about
    // 10 against the dark backing and 1.9 against white, so dark wins.
    return l / (Luminance(dark) + 0.05f) > (Luminance(light) + 0.05f) / l ? dark : light;
}

}  // namespace

using stats::St;

// The result can be null, so callers test it first. Changes made through it alter the saved state
// and still need SaveStatsData.
MonthLegend* UltimateStatsUI::GetMonthLegend_Of_SelectedDate() {
    return stats::LegendOf(St().stats, Selection().dateSelected);
}

void UltimateStatsUI::BindLegendControls(ControlBinder& bind) {
    bind.Click("LegendToggle", [this] { LegendToggle(); });
    bind.Click("LegendUI/addLegendButton", [this] { AddLegend_Open(); });
    bind.Click("CarryoverUI/Panel/CarryoverUIClose(true)", [this] { CarryoverUIClose(true); });
    bind.Click("CarryoverUI/Panel/CarryoverUIClose(false)", [this] { CarryoverUIClose(false); });
    const std::string dialog = "EditLegend UI/";
    bind.Click(dialog + "EditLegend_Confirm", [this] { EditLegend_Confirm(); });
    bind.Click(dialog + "deleteLegend", [this] { EditLegend_DeleteLegendRow(); });
    bind.Click(dialog + "EditLegend_Close", [this] { EditLegend_Close(); });
    // The colour number is captured by value, so each swatch keeps its own.
    for (std::int32_t c = 1; c <= 15; ++c)
        bind.Click(dialog + "colorpalette/EditLegend_LastColorPicked(" + std::to_string(c) + ")",
                   [this, c] { EditLegend_LastColorPicked(c); });
}

void UltimateStatsUI::DeleteLegendObjects() {
    for (vt::NodeRef& row : legendObjectsToDelete)
        if (row) row->Destroy();
    // Emptying the list matters as much as destroying the nodes, since FitLegendPanel counts the
    // drawn rows from it.
    legendObjectsToDelete.clear();
}

void UltimateStatsUI::GenerateLegend() {
    // With the legend hidden this does nothing, so the editing methods can call it after a change
    // without checking the view.
    if (!legendView) return;
    DeleteLegendObjects();
    // A month whose rows cannot be drawn shows no rows; the panel still fits what was drawn.
    vt::Guarded(vt::GuardPolicy::Silent(), [&] {
        const MonthLegend* legend = GetMonthLegend_Of_SelectedDate();
        vt::Node* parent = legendRowContainer.Get();
        vt::Node* templ = legendRowPrefab.Get();
        // The old rows are already gone here, so the panel is then fitted to an empty list.
        if (!legend || !parent || !templ) return;
        const auto& rows = legend->colorsAndSubjectsOfThisMonth;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const vt::Color color = SessionColorFor(rows[k].color).ToColor();
            std::unique_ptr<vt::Node> copy = templ->Clone();
            copy->SetName(std::to_string(k));
            copy->SetLocalPosition(
                {kLegendRowX, kLegendFirstRowY - kLegendRowStep * static_cast<float>(k), 0});
            copy->Require("legendColor").GetComponent<vt::Image>()->color = color;
            vt::Text& text = stats::TextAt(*copy, "legendText");
            text.color = color;
            text.text = rows[k].subject;
            // The backing is optional in the template, unlike the colour and text children, which
            // must be there.
            if (vt::Node* back = copy->FindChild("Backing"))
                back->GetComponent<vt::Image>()->color = BackingFor(color);
            // The parent takes over ownership and `copy` is empty afterwards, so the remaining
            // steps go through `row`.
            vt::Node& row = parent->AddChild(std::move(copy));
            legendObjectsToDelete.emplace_back(&row);
            row.AddComponent<LegendRowPrefabScript>().AttachClick();
        }
    });
    FitLegendPanel();
}

void UltimateStatsUI::FitLegendPanel() {
    vt::Guarded(vt::GuardPolicy::Silent(), [&] {  // looks only: the rows work without their panel
        vt::Node& panel = GetNode().Require("LegendUI/Panel");
        panel.SetActive(legendView);
        std::size_t rows = 0;
        for (const vt::NodeRef& r : legendObjectsToDelete)
            if (r && !r->IsDestroyed()) ++rows;
        GetNode().Require("LegendUI/Panel/Empty").SetActive(rows == 0);
        // Three rows put the last at 290, so the height is 452 - (290 - 34) = 196. No rows are
        // sized like one, 96, which leaves room for the Empty node.
        const float lastRowY =
            kLegendFirstRowY - kLegendRowStep * static_cast<float>(rows == 0 ? 0 : rows - 1);
        panel.SetSize(panel.Size().x, kPanelTop - (lastRowY - kPanelBelowLastRow));
    });
}

void UltimateStatsUI::LegendToggle() {
    // Flipped first, because GenerateLegend returns early while it is false and FitLegendPanel
    // shows or hides the panel by it.
    legendView = !legendView;
    vt::Guarded("Legend Toggle", [&] {
        vt::Node& add = GetNode().Require("LegendUI/addLegendButton");
        if (legendView) {
            GenerateLegend();
            add.SetActive(true);
        } else {
            DeleteLegendObjects();
            add.SetActive(false);
            // GenerateLegend fits the panel itself; this branch doesn't call it and so must do so
            // here.
            FitLegendPanel();
        }
    });
}

void UltimateStatsUI::CarryoverUIClose(bool agreed) {
    if (agreed) {
        vt::Guarded("Carryover UI Close", [&] {
            // Only a result of Merged is saved and redrawn.
            if (stats::MergeLastMonthLegend(St().stats, Selection().dateSelected) ==
                stats::CarryoverResult::Merged) {
                SaveStatsData();
                GenerateLegend();
            }
        });
    }
    // Placed after the test of `agreed`, so a refusal closes the question as well.
    vt::Guarded("Carryover UI Close", [&] { GetNode().Require("CarryoverUI").SetActive(false); });
}

}  // namespace vantorel
