#pragma once
// The statistics page's figures from a cloud save, computed by the app's own statistics code so
// that the page shows what the app's screens show.
#include <optional>
#include <string>
#include <string_view>

#include "core/state/State.h"
#include "platform/time/DateTime.h"

namespace vtc {

// "2026-12-24": a calendar date as the browser sends it; nullopt for anything else.
std::optional<vt::DateTime> ParseDay(std::string_view text);

// The JSON reply of GET /v1/stats/<uid> (docs/cloud-api.md): the week and month of `selected`,
// today's totals, the totals by subject and the friends whose rooms may be shown.
std::string StatsReport(const vantorel::State& state, const vt::DateTime& today,
                        const vt::DateTime& selected);

// The same figures for an account with no cloud save yet: everything empty.
std::string EmptyStatsReport(const vt::DateTime& today, const vt::DateTime& selected);

}  // namespace vtc
