/*
 * Looks up and edits the legends that give the colours of a month their subjects. Lookups walk the
 * legends and then the rows, and the first match wins. Sessions know their subject only through
 * their colour, so both edits avoid adding a colour the month already has: RecolorLegendRow
 * refuses it and MergeLastMonthLegend skips it.
 */
#include "stats/StatsLegend.h"

#include <algorithm>

#include "stats/StatsMonth.h"

namespace vantorel::stats {

const MonthLegend* LegendOf(const StatsData& stats, const vt::DateTime& date) {
    for (const MonthLegend& legend : stats.monthLegends)
        if (SameMonth(vt::DateTime::FromTicks(legend.monthYear), date)) return &legend;
    return nullptr;
}

MonthLegend* LegendOf(StatsData& stats, const vt::DateTime& date) {
    // The search lives in the const overload; stats is not const here, so its result may be made
    // writable again.
    return const_cast<MonthLegend*>(LegendOf(static_cast<const StatsData&>(stats), date));
}

// Appending may move the list, so pointers and references to legends taken before this call must
// not be used after it.
MonthLegend& LegendOrNew(StatsData& stats, const vt::DateTime& date) {
    if (MonthLegend* found = LegendOf(stats, date)) return *found;
    MonthLegend legend;
    legend.monthYear = date.Ticks();
    stats.monthLegends.push_back(std::move(legend));
    return stats.monthLegends.back();
}

bool LegendHasColor(const MonthLegend& legend, std::int32_t color, int exceptRow) {
    const auto& rows = legend.colorsAndSubjectsOfThisMonth;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (static_cast<int>(i) != exceptRow && rows[i].color == color) return true;
    return false;
}

std::string SubjectOf(const StatsData& stats, const vt::DateTime& month, std::int32_t color) {
    const MonthLegend* legend = LegendOf(stats, month);
    if (!legend) return {};
    for (const ColorSubjectRowData& row : legend->colorsAndSubjectsOfThisMonth)
        if (row.color == color) return row.subject;
    return {};
}

RecolorResult RecolorLegendRow(StatsData& stats, const vt::DateTime& month, std::int32_t newColor, int row) {
    MonthLegend* legend = LegendOf(stats, month);
    if (!legend || row < 0 || static_cast<std::size_t>(row) >= legend->colorsAndSubjectsOfThisMonth.size())
        return RecolorResult::Refused;
    // The row itself is exempt, so giving it the colour it already has is not refused.
    if (LegendHasColor(*legend, newColor, row)) return RecolorResult::Refused;
    ColorSubjectRowData& target = legend->colorsAndSubjectsOfThisMonth[static_cast<std::size_t>(row)];
    const MonthRange range = MonthOf(month);
    bool recolored = false;
    for (SessionBlock& b : stats.sessionBlocks) {
        if (!range.Contains(b.sessionStarted) || b.color != target.color) continue;
        b.color = newColor;
        recolored = true;
    }
    // Changed only after the loop, which compares the blocks with the row's old colour.
    target.color = newColor;
    return recolored ? RecolorResult::WithBlocks : RecolorResult::RowOnly;
}

CarryoverResult MergeLastMonthLegend(StatsData& stats, const vt::DateTime& month) {
    const MonthLegend* last = LegendOf(stats, month.AddMonths(-1));
    if (!last) return CarryoverResult::NothingToCopy;
    // Copied before this month's legend may be appended, which can move the list.
    const std::vector<ColorSubjectRowData> copied = last->colorsAndSubjectsOfThisMonth;
    MonthLegend& current = LegendOrNew(stats, month);
    // Each check sees the rows added so far, so a colour that last month lists twice comes over
    // once, with its first subject.
    for (const ColorSubjectRowData& row : copied)
        if (!LegendHasColor(current, row.color)) current.colorsAndSubjectsOfThisMonth.push_back(row);
    return CarryoverResult::Merged;
}

}  // namespace vantorel::stats
