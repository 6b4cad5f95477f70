#pragma once
// The statistics screen `Newstats UI`: its shared static data, the switch between the week and the month
// view, and the week view (range, bars, labels, options, navigation). The month view, the legend and its
// dialog, the session dialog, the summary and the exports are operations of the same controller, each kept
// in a file of its own (UltimateStatsMonth.cpp, ...Legend, ...EditLegend, ...Session, ...Summary, ...Export).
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
#include "stats/StatsExport.h"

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
    std::vector<vt::NodeRef> legendObjectsToDelete;
    vt::NodeRef content;  // WeekView/scrollable/content: receives the week bars
    vt::NodeRef monthBarContainer, dayStatsContainer, legendRowContainer;
    vt::NodeRef statsBarPrefab, monthsStatsBarPrefab, legendRowPrefab, dayStudiedPrefab;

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

    // ---- the month view
    static bool IsEightHourView();
    static void ToggleEightHourViewPref();
    void Update8or16View();
    void Toggle8hr16hrMonthView();
    void UpdateMonthSelectedText();
    void NextMonth();
    void PrevMonth();
    void GenerateMonthStatsBars();

    // ---- the legend and the carry-over question
    static MonthLegend* GetMonthLegend_Of_SelectedDate();
    void GenerateLegend();
    void DeleteLegendObjects();
    void LegendToggle();
    void CarryoverUIClose(bool agreed);

    // ---- the legend dialog `EditLegend UI`
    void AddLegend_Open();
    // A legend row's tap: opens the dialog in edit mode for row `rowIndex` of the month's legend.
    void EditLegend_Open(std::int32_t rowIndex);
    static void EditLegend_MoveIndicator_OnLoad();
    void EditLegend_LastColorPicked(std::int32_t colorIndex);
    void EditLegend_MoveIndicator_OnPicked();
    void EditLegend_Confirm();
    bool EditLegend_ChangeColor(std::int32_t newColorIndex, std::int32_t rowIndex);
    void EditLegend_OverwriteSubject(const std::string& subjectInput);
    void EditLegend_DeleteLegendRow();
    void EditLegend_Close();

    // ---- the session dialog `AddOrEditSession UI`
    // Puts the palette marker on the colour of the block being edited (colour 10 when there is none).
    static void EditSeshBlk_MoveIndicator_OnLoad();
    void EditStatBarColorPicked(std::int32_t colorIndex);
    void ConfirmEditStatBar();
    void DeleteSessionBlock();
    void CloseEditStatBarScreen();
    // The bar tap: opens the dialog in edit mode for the block at `blockIndex` of the session list.
    void OpenEditSession(std::int32_t blockIndex);
    // A day button's tap: opens the dialog in add mode for the day the button is named after.
    void OpenAddSession(const std::string& dayButtonName);

    // ---- the summary `StatSummary UI` and the help link
    void OpenStatSummary();
    void CalculateStatsSummary();
    void ResetLegendStatSummaryDisplay();
    void CloseStatSummary();
    void HelpButton();
    static constexpr const char* kHelpVideoLink = "https://vantorel.app/help/statistics-video";

    // ---- exports: every block as CSV and iCalendar, and the month's chart, into the documents folder
    // Shows where the files went (or why they could not be written) and returns the same.
    stats::ExportResult ExportButton();
    void CloseExport();

  private:
    void BindControls(ControlBinder& bind);
    void BindMonthControls(ControlBinder& bind);
    void BindLegendControls(ControlBinder& bind);
    void BindSessionControls(ControlBinder& bind);
    void BindSummaryControls(ControlBinder& bind);
    void CreateScreen();
    void ShowCurrentView();
    void MarkToday(const vt::DateTime& sunday);
    void StepMonths(int months);
    void FitLegendPanel();
    // Redraws the bars of the view on screen.
    void RedrawBars();
};

}  // namespace vantorel
