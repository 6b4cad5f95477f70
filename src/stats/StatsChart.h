#pragma once
// The month's study time by subject as a bar chart picture, drawn by the app's own renderer.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/state/State.h"
#include "platform/time/DateTime.h"

namespace vantorel::stats {

struct SubjectTotal {
    std::int32_t color = 10;
    std::string subject;  // from the month's legend; empty when the colour has no row there
    double hours = 0;
};
// The month's blocks (by their start) totalled by colour, the largest first.
std::vector<SubjectTotal> MonthTotalsBySubject(const StatsData& stats, const vt::DateTime& month);

// Writes the chart of the month of `month` as a PNG, whole or not at all.
bool RenderMonthChart(const StatsData& stats, const vt::DateTime& month, const std::filesystem::path& file,
                      const std::string& assetDir, std::string* error = nullptr);

}  // namespace vantorel::stats
