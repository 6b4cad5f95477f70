#pragma once
// The statistics screen `Newstats UI`: its shared static data, the switch between the week and the month
// view, the week view (range, bars, labels, options, navigation) and the session dialog it opens.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/AppSession.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/time/DateTime.h"

namespace vantorel {

class ControlBinder;

class UltimateStatsUI final : public vt::Component {
  public:
    std::string_view TypeName() const override { return "UltimateStatsUI"; }
    // Screen creation: the first time the screen becomes active in a run.
    void Awake() override;
    // Each showing redraws from the saved state.
    void OnEnable() override;

    // The controller on `Newstats UI` of the running app, or null.
    static UltimateStatsUI* Instance();

    // ---- what the week view, the month view and the dialogs share, kept in the app session
    static StatsSelection& Selection() { return Session().stats; }
    // Colour indices 1..15; index 10 is the default of blocks and legend rows.
    static const std::map<std::int32_t, vt::Color> colorIndexAndColorTable;

    // ---- per-screen state
    bool weekView = false;  // the screen opens in the month view the first time in a run
    bool legendView = true;
    bool weekHamburger = false;
    bool monthHamburger = false;
    std::vector<vt::NodeRef> statBarsToDelete;
    vt::NodeRef content;  // WeekView/scrollable/content: receives the week bars
    vt::NodeRef monthBarContainer, dayStatsContainer, legendRowContainer;
    vt::NodeRef statsBarPrefab;

    // ---- the screen
    void Exit();
    void ToggleWeekMonthView();
    // "m" opens or closes the month view's options; any other text the week view's.
    void ToggleHamburger(std::string_view weekOrMonth);

    // ---- the week view
    void UpdateTimeFormat(bool toggle);
    void ToggleMonthDayFormat(bool toggle);
    void NextWeek();
    void PrevWeek();
    void UpdateWeekSelectedText();
    void CalculateDayOfWeekText();
    void GenerateStatsBar();
    void NormalizeScrollToCurrentTime();
    void DeleteStatBars();
    static void SetColor(vt::Node& inst, std::int32_t colorIndex);
    static void SaveStatsData();

    // ---- the month view and the legend: the month view's face says it is coming; these keep their places
    void Update8or16View() {}
    void UpdateMonthSelectedText() {}
    void GenerateMonthStatsBars() { DeleteStatBars(); }
    void GenerateLegend() {}
    // The carry-over question: copying last month's legend comes with the legend; both answers close it.
    void CarryoverUIClose(bool agreed);

    // ---- the session dialog `AddOrEditSession UI`
    // Puts the palette marker on the colour of the block being edited (colour 10 when there is none).
    static void EditSeshBlk_MoveIndicator_OnLoad();
    void EditStatBarColorPicked(std::int32_t colorIndex);
    // Saving and deleting come with session editing; until then both close the dialog.
    void ConfirmEditStatBar() { CloseEditStatBarScreen(); }
    void DeleteSessionBlock() { CloseEditStatBarScreen(); }
    void CloseEditStatBarScreen();
    // The bar tap: opens the dialog in edit mode for the block at `blockIndex` of the session list.
    void OpenEditSession(std::int32_t blockIndex);

  private:
    void BindControls(ControlBinder& bind);
    void CreateScreen();
    void ShowCurrentView();
    void MarkToday(const vt::DateTime& sunday);
    static void MoveIndicator(vt::Node& palette, std::int32_t colorIndex);
};

}  // namespace vantorel
