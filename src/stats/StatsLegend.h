#pragma once
// The month legends as data: finding a month's legend, adding and recolouring its rows, and carrying last
// month's rows over into this month.
#include <cstdint>
#include <string>

#include "core/state/State.h"
#include "platform/time/DateTime.h"

namespace vantorel::stats {

// The first legend in list order whose year and month are those of `date`, or null.
MonthLegend* LegendOf(StatsData& stats, const vt::DateTime& date);
const MonthLegend* LegendOf(const StatsData& stats, const vt::DateTime& date);
// The legend of that month, appended (stamped with `date` itself) when there is none yet.
MonthLegend& LegendOrNew(StatsData& stats, const vt::DateTime& date);

// Whether a row other than `exceptRow` has the colour.
bool LegendHasColor(const MonthLegend& legend, std::int32_t color, int exceptRow = -1);
// The subject of the colour in that month's legend, or empty.
std::string SubjectOf(const StatsData& stats, const vt::DateTime& month, std::int32_t color);

enum class RecolorResult {
    Refused,    // no such legend or row, or another row has the colour: nothing changed
    RowOnly,    // the row took the colour; no session of the month had the old one
    WithBlocks  // the row and the month's sessions of its old colour took it
};
// Row `row` of the month's legend takes `newColor`, and so do the month's sessions of its old colour.
RecolorResult RecolorLegendRow(StatsData& stats, const vt::DateTime& month, std::int32_t newColor, int row);

enum class CarryoverResult { NothingToCopy, Merged };
// Last month's rows come into this month's legend: this month's rows stay, last month's colours that are
// missing are added after them in their order, and where both have a colour this month's subject wins.
CarryoverResult MergeLastMonthLegend(StatsData& stats, const vt::DateTime& month);

}  // namespace vantorel::stats
