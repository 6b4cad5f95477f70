#pragma once
// The summary's totals: today, the selected week, the selected month and all time, the first three also by
// colour.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/state/State.h"
#include "platform/time/DateTime.h"

namespace vantorel::stats {

struct PeriodTotals {
    double hours = 0;
    std::map<std::int32_t, double> byColor;  // only colours that have study in the period
    void Add(std::int32_t color, double h) {
        hours += h;
        byColor[color] += h;
    }
};

struct SummaryTotals {
    PeriodTotals today, week, month;
    double lifetimeHours = 0;
};

// Today is the day of `now`; the week (Sunday to Saturday) and the month are those of `selected`. A block
// counts for today and the month by its start, for the week only when it lies wholly inside it.
SummaryTotals Summarize(const std::vector<SessionBlock>& blocks, const vt::DateTime& now,
                        const vt::DateTime& selected);

// "2 h 5 m": whole hours, then the rest in minutes rounded half away from zero, 60 carried into the hour.
std::string HourMinuteText(double hours);

}  // namespace vantorel::stats
