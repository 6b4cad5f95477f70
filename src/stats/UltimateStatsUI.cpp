/*
 * Runs the statistics screen as a whole: it wires the buttons, finds the containers and templates,
 * switches between week and month, and draws the week's bars. Almost everything starts from
 * Selection().dateSelected and the session blocks in St(); a navigation step changes the date
 * first and then redraws labels, bars and legend from it. Awake has to come before any drawing,
 * since it sets that date and the node references the drawing methods check. The two views share
 * one list of created nodes, so drawing either first removes what the other drew.
 */
#include "stats/UltimateStatsUI.h"

#include <array>
#include <stdexcept>

#include "core/ControlBinder.h"
#include "platform/Platform.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/InputField.h"
#include "platform/engine/ScrollView.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/time/Clock.h"
#include "stats/SessionColors.h"
#include "stats/StatBarPrefabScript.h"
#include "stats/StatsCulture.h"
#include "stats/StatsScreenParts.h"
#include "stats/StatsWeek.h"

namespace vantorel {
namespace {

using stats::St;
using stats::TextAt;
using stats::TrueFalse;

constexpr const char* kNavBar = "WeekView/TopNavBar";
constexpr const char* kWeekOptions = "WeekView/Hamburger/content";
constexpr const char* kGrid = "WeekView/scrollable/content/gridsystem";
constexpr std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
const vt::Color kLabelColor = vt::Color::Rgb8(61, 51, 64);
const vt::Color kDayNameColor = vt::Color::Rgb8(0x6B, 0x5E, 0x6F);
const vt::Color kTodayLabelColor = vt::Color::Rgb8(255, 255, 255);

// Lists a node before its children, so the first entry is the starting node itself. Destroyed
// nodes are left out together with everything below them.
void DepthFirst(vt::Node& n, std::vector<vt::Node*>& out) {
    if (n.IsDestroyed()) return;
    out.push_back(&n);
    for (std::size_t i = 0; i < n.ChildCount(); ++i) DepthFirst(*n.Child(i), out);
}

// The template holds its edge lines for a bar of no height; the sides and the bottom follow the bar.
void FitEdges(vt::Node& bar, float height) {
    // Only the height changes; each side keeps its own width. A template without some of the edges
    // is accepted.
    for (const char* side : {"EdgeLeft", "EdgeRight"})
        if (vt::Node* n = bar.FindChild(side)) n->SetSize(n->Size().x, height);
    // The bottom line sits at minus the height, as y grows upwards from the bar's top: a bar 40
    // high has it at -40.
    if (vt::Node* n = bar.FindChild("EdgeBottom")) n->SetLocalPosition(n->LocalPosition().x, -height);
}

}  // namespace

// Holds colours 1 to 15 and is filled during static initialisation, so SessionColorFor must not
// depend on objects that another source file sets up at run time. kDefaultSessionColor has to be
// one of these keys, because SetColor looks it up with at().
const std::map<std::int32_t, vt::Color> UltimateStatsUI::colorIndexAndColorTable = [] {
    std::map<std::int32_t, vt::Color> table;
    for (int i = 1; i <= 15; ++i) table.emplace(i, SessionColorFor(i).ToColor());
    return table;
}();

// Looks the screen up anew on each call and gives null if the UI, the screen node or the component
// is absent, so callers must test the result.
UltimateStatsUI* UltimateStatsUI::Instance() {
    vt::Node* ui = Session().FindUI();
    vt::Node* screen = ui ? ui->Find("Newstats UI") : nullptr;
    return screen ? screen->GetComponent<UltimateStatsUI>() : nullptr;
}

// ---- creation and showing

void UltimateStatsUI::Awake() {
    // The buttons are wired before CreateScreen and outside its guard, so they still respond if
    // building the screen fails part of the way.
    ControlBinder bind(GetNode());
    BindControls(bind);
    bind.Report("Stats Bind Controls");
    vt::Guarded("Ultimate stats ui Awake()", [&] { CreateScreen(); });
}

void UltimateStatsUI::CreateScreen() {
    auto& platform = vt::Platform::Current();
    // Must come first: the carryover key below is made from this date, and the views read it as
    // soon as they are drawn.
    Selection().dateSelected = platform.clock->Now();

    std::string key = stats::CarryoverKey(Selection().dateSelected);
    if (!platform.prefs->HasKey(key)) {
        platform.prefs->SetInt(key, 1);
        platform.prefs->Flush();  // asked once a month, even when the app is killed right after
        GetNode().Require("CarryoverUI").SetActive(true);
    }

    vt::Node& screen = GetNode();
    // Require throws on a missing node, which leaves this reference and those after it unset. The
    // drawing methods therefore test their references before use instead of relying on this having
    // finished.
    content = &screen.Require("WeekView/scrollable/content");
    monthBarContainer = &screen.Require("MonthView/StatsBarContainer");
    dayStatsContainer = &screen.Require("MonthView/DayStatsContainer");
    legendRowContainer = &screen.Require("LegendUI");
    statsBarPrefab = &screen.Require("Prefabs/statsBarPrefab");
    monthsStatsBarPrefab = &screen.Require("Prefabs/monthsStatsBarPrefab");
    legendRowPrefab = &screen.Require("Prefabs/legendRowPrefab");
    dayStudiedPrefab = &screen.Require("Prefabs/dayStudiedPrefab");

    // With false the saved format is only shown, neither flipped nor saved again.
    UpdateTimeFormat(false);
}

void UltimateStatsUI::OnEnable() {
    ShowCurrentView();
}

// Redraws the active view from the stored options and the selected date. The false passed to
// ToggleMonthDayFormat refreshes just the option's label, so the day labels need their own call to
// CalculateDayOfWeekText.
void UltimateStatsUI::ShowCurrentView() {
    if (weekView) {
        ToggleMonthDayFormat(false);
        UpdateWeekSelectedText();
        CalculateDayOfWeekText();
        GenerateStatsBar();
        GenerateLegend();
        NormalizeScrollToCurrentTime();
    } else {
        Update8or16View();
        UpdateMonthSelectedText();
        GenerateMonthStatsBars();
        GenerateLegend();
    }
}

// The paths are relative to the screen's node. Month, legend, session and summary controls are
// bound by their own methods through the same binder, so Awake's single report comes after all of
// them.
void UltimateStatsUI::BindControls(ControlBinder& bind) {
    bind.Click("Exit", [this] { Exit(); });
    bind.Click("weekMonthToggle", [this] { ToggleWeekMonthView(); });
    bind.Click("WeekView/Hamburger/ToggleHamburger(w)", [this] { ToggleHamburger("w"); });
    const std::string options = std::string(kWeekOptions) + "/";
    bind.Click(options + "timeFormatToggle", [this] { UpdateTimeFormat(true); });
    bind.Click(options + "monthDayFormatToggle", [this] { ToggleMonthDayFormat(true); });
    const std::string nav = std::string(kNavBar) + "/";
    bind.Click(nav + "PrevWeek", [this] { PrevWeek(); });
    bind.Click(nav + "NextWeek", [this] { NextWeek(); });
    BindMonthControls(bind);
    BindLegendControls(bind);
    BindSessionControls(bind);
    BindSummaryControls(bind);
}

// ---- the screen

void UltimateStatsUI::Exit() {
    vt::Guarded("Exit", [&] { GetNode().SetActive(false); });
}

void UltimateStatsUI::ToggleWeekMonthView() {
    // Flipped outside the guard, so the drawing below follows the new view even if a node could
    // not be switched. The selected date is untouched, and both views show the same one.
    weekView = !weekView;
    vt::Guarded("Toggle Week Month View", [&] {
        vt::Node& s = GetNode();
        s.Require("weekMonthToggle/week").SetActive(weekView);
        s.Require("WeekView").SetActive(weekView);
        s.Require("weekMonthToggle/month").SetActive(!weekView);
        s.Require("MonthView").SetActive(!weekView);
    });
    // Only the view now showing is drawn. Its bar method first deletes the other view's bars, so
    // they must be made afresh on every switch.
    if (weekView) {
        ToggleMonthDayFormat(false);
        UpdateWeekSelectedText();
        CalculateDayOfWeekText();
        GenerateStatsBar();
        NormalizeScrollToCurrentTime();
    } else {
        UpdateMonthSelectedText();
        GenerateMonthStatsBars();
    }
}

void UltimateStatsUI::ToggleHamburger(std::string_view weekOrMonth) {
    bool month = weekOrMonth == "m";
    // A reference, so the flip below changes the member itself. Each menu keeps its own state, and
    // any argument other than "m" means the week's menu.
    bool& open = month ? monthHamburger : weekHamburger;
    open = !open;
    vt::Guarded("Toggle Hamburger", [&] {
        GetNode()
            .Require(std::string(month ? "MonthView" : "WeekView") + "/Hamburger/content")
            .SetActive(open);
    });
}

// ---- the week view's options

void UltimateStatsUI::UpdateTimeFormat(bool toggle) {
    // With toggle true the setting is flipped and saved before it is shown; with false it is only
    // shown. Both hour scales are set from the flag, so exactly one of them is active.
    vt::Guarded("Update Time Format", [&] {
        State& st = St();
        if (toggle) {
            st.statsWeeklyView24HrFormat = !st.statsWeeklyView24HrFormat;
            Session().Save(std::string("Saving stats weekly view 24 hr format set to: ") +
                           TrueFalse(st.statsWeeklyView24HrFormat));
        }
        bool h24 = st.statsWeeklyView24HrFormat;
        vt::Node& s = GetNode();
        TextAt(s, std::string(kWeekOptions) + "/timeFormatToggle/Text").text = h24 ? "24:00" : "12:00";
        s.Require(std::string(kGrid) + "/12hrformat").SetActive(!h24);
        s.Require(std::string(kGrid) + "/24hrformat").SetActive(h24);
    });
}

void UltimateStatsUI::ToggleMonthDayFormat(bool toggle) {
    bool ok = vt::Guarded("Toggle Month Day Format", [&] {
        State& st = St();
        if (toggle) {
            st.statsWeeklyViewMDFormat = !st.statsWeeklyViewMDFormat;
            Session().Save(std::string("Saving stats weekly view md format: ") +
                           TrueFalse(st.statsWeeklyViewMDFormat));
        }
        TextAt(GetNode(), std::string(kWeekOptions) + "/monthDayFormatToggle/Text").text =
            st.statsWeeklyViewMDFormat ? "M/D" : "D/M";
    });
    // Only a real change redraws the day labels here. The callers that pass false go on to call
    // CalculateDayOfWeekText themselves, which would otherwise run twice.
    if (ok && toggle) CalculateDayOfWeekText();
}

// ---- navigation and labels

void UltimateStatsUI::NextWeek() {
    // Seven days keep the same weekday, so the selection moves by exactly one column set. The
    // legend is redrawn too, because a week's step can enter another month: 28 January becomes 4
    // February.
    Selection().dateSelected = Selection().dateSelected.AddDays(7);
    UpdateWeekSelectedText();
    CalculateDayOfWeekText();
    GenerateStatsBar();
    GenerateLegend();
}

void UltimateStatsUI::PrevWeek() {
    Selection().dateSelected = Selection().dateSelected.AddDays(-7);
    UpdateWeekSelectedText();
    CalculateDayOfWeekText();
    GenerateStatsBar();
    GenerateLegend();
}

void UltimateStatsUI::UpdateWeekSelectedText() {
    vt::Guarded("Update Week Selected Text", [&] {
        vt::Node& nav = GetNode().Require(kNavBar);
        TextAt(nav, "MonthText").text = stats::MonthName(Selection().dateSelected);
        TextAt(nav, "WeekSelectedText").text = stats::ShortDate(Selection().dateSelected);
    });
}

// Writes the seven date labels and also renames the seven day buttons after their dates, so it
// must run whenever the selected week changes or the buttons keep the names of the old one.
void UltimateStatsUI::CalculateDayOfWeekText() {
    vt::Guarded("Calculate Day Of Week Text", [&] {
        vt::Node& nav = GetNode().Require(kNavBar);
        vt::Node& labels = nav.Require("WeekText");
        std::vector<vt::Node*> walk;
        // The walk begins with AddTimeButtons itself, so day i is at i + 1. This holds only while
        // the buttons have no child nodes, which would otherwise take up places in between.
        DepthFirst(nav.Require("AddTimeButtons"), walk);
        bool monthFirst = St().statsWeeklyViewMDFormat;
        for (int i = 0; i < 7; ++i) {
            vt::DateTime day = stats::DayOfWeekOf(Selection().dateSelected, i);
            TextAt(labels, std::to_string(i)).text = stats::DayLabel(day, monthFirst);
            // For Saturday, i is 6 and the walk must hold eight nodes: the container and seven
            // buttons. The test comes before the access, so a shorter walk ends in an error and
            // not in a read past the end.
            if (walk.size() <= static_cast<std::size_t>(i) + 1)
                throw std::runtime_error("AddTimeButtons holds fewer than seven day buttons");
            walk[static_cast<std::size_t>(i) + 1]->SetName(stats::DayButtonName(day));
        }
        MarkToday(stats::DayOfWeekOf(Selection().dateSelected, 0));
    });
}

// Takes the Sunday of the shown week and looks for today among its seven dates. With Sunday 7
// January 2024 and today the 10th, column becomes 3, Wednesday; in any other week it stays -1. It
// has no guard, so a missing node throws into that of CalculateDayOfWeekText.
void UltimateStatsUI::MarkToday(const vt::DateTime& sunday) {
    vt::DateTime today = vt::Platform::Current().clock->Now().Date();
    int column = -1;
    for (int i = 0; i < 7; ++i)
        if (sunday.AddDays(i).Date() == today) column = i;

    vt::Node& nav = GetNode().Require(kNavBar);
    vt::Node& labels = nav.Require("WeekText");
    // All seven columns are coloured, not just today's, so that a highlight left from another week
    // goes back to the normal colours.
    for (int i = 0; i < 7; ++i) {
        TextAt(labels, std::to_string(i)).color = i == column ? kTodayLabelColor : kLabelColor;
        TextAt(nav, kDayNames[static_cast<std::size_t>(i)]).color =
            i == column ? kTodayLabelColor : kDayNameColor;
    }
    vt::Node& marker = nav.Require("TodayMarker");
    vt::Node& shade = GetNode().Require(std::string(kGrid) + "/TodayColumn");
    marker.SetActive(column >= 0);
    shade.SetActive(column >= 0);
    // Both markers are already hidden at this point. Going on with -1 would look for a label of
    // that name, which Require would answer with an error.
    if (column < 0) return;
    vt::Node& label = labels.Require(std::to_string(column));
    // The label's position is relative to WeekText while the marker lies directly in the
    // navigation bar, so the offset of WeekText is added. The marker keeps its own height.
    marker.SetLocalPosition(label.LocalPosition().x + labels.LocalPosition().x, marker.LocalPosition().y);
    // Columns are evenly spaced from Sunday's x, so Wednesday, column 3, lies three steps to the
    // right of it.
    shade.SetLocalPosition(stats::kColumnStep * static_cast<float>(column) + stats::kSundayX,
                           shade.LocalPosition().y);
}

void UltimateStatsUI::NormalizeScrollToCurrentTime() {
    vt::Guarded("Normalize Scroll To Current Time", [&] {
        auto* scroll = GetNode().Require("WeekView/scrollable").GetComponent<vt::ScrollView>();
        if (!scroll) throw std::runtime_error("WeekView/scrollable is not a scroll view");
        // A fixed value: half of the normalized range, the middle of the scrollable height,
        // whatever the hour.
        scroll->SetVerticalNormalizedPosition(0.5f);
    });
}

// ---- bars

void UltimateStatsUI::DeleteStatBars() {
    // A reference tests false once its node is gone, so bars that were destroyed along with a
    // parent are skipped.
    for (vt::NodeRef& bar : statBarsToDelete)
        if (bar) bar->Destroy();
    statBarsToDelete.clear();
}

// Makes a clickable bar for each block that starts in the selected week. The old bars go first and
// outside the guard, so a failure leaves no bars from another week.
void UltimateStatsUI::GenerateStatsBar() {
    DeleteStatBars();
    vt::Guarded("Generate Stats Bar", [&] {
        vt::Node* parent = content.Get();
        vt::Node* templ = statsBarPrefab.Get();
        if (!parent || !templ) throw std::runtime_error("the week grid or its bar template is not there");
        const stats::WeekRange week = stats::WeekOf(Selection().dateSelected);
        const std::vector<SessionBlock>& blocks = St().stats.sessionBlocks;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const SessionBlock& block = blocks[i];
            // The start alone decides. A session from Saturday 23:30 to Sunday 00:30 belongs to
            // the week in which it began and is not drawn in the next.
            if (!week.Contains(block.sessionStarted)) continue;
            const stats::BarGeometry g = stats::BarFor(block);
            std::unique_ptr<vt::Node> copy = templ->Clone();
            copy->SetSize(g.width, g.height);
            copy->SetLocalPosition({g.x, g.y, 0});
            FitEdges(*copy, g.height);
            // The name is the block's index in the full list, not its number within the week: if
            // the first ten blocks lie in other weeks, the first bar is called "10". Any change to
            // the order of the blocks makes these names stale until the bars are rebuilt.
            copy->SetName(std::to_string(i));
            SetColor(*copy, block.color);
            auto* button = copy->GetComponent<vt::Button>();
            // The copy has not been handed over yet, so it is freed on the throw; bars added
            // before it stay and are in the list for the next deletion.
            if (!button) throw std::runtime_error("the bar template is not a button");
            auto& script = copy->AddComponent<StatBarPrefabScript>();
            // The script belongs to the same node as the button. Moving the unique_ptr below
            // passes on ownership without moving the node, so the captured reference stays valid.
            button->onClick.AddListener([&script] { script.ClickLogic(); });
            statBarsToDelete.emplace_back(&parent->AddChild(std::move(copy)));
        }
    });
}

// An index outside the table gives the default colour and a warning rather than an exception, so
// one odd block does not stop the rest of the bars from being drawn. The warning is also logged
// when the node has no image, and then nothing is painted.
void UltimateStatsUI::SetColor(vt::Node& inst, std::int32_t colorIndex) {
    auto* image = inst.GetComponent<vt::Image>();
    auto it = colorIndexAndColorTable.find(colorIndex);
    if (image && it != colorIndexAndColorTable.end()) {
        image->color = it->second;
        return;
    }
    if (image) image->color = colorIndexAndColorTable.at(kDefaultSessionColor);
    vt::log::Warn("set color error on index " + std::to_string(colorIndex) + ". Defaulting to colorIndex 10");
}

// Takes no data, because the blocks are changed in place in St(). Callers must finish their change
// first and save after it.
void UltimateStatsUI::SaveStatsData() {
    Session().Save("Saving stats");
}

}  // namespace vantorel
