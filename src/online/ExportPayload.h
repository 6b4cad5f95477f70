#pragma once
// The basic login's cloud payload `ExportData`: built from the saved state, and applied back to it
// part by part.
#include <string>
#include <string_view>

#include "core/state/State.h"

namespace vt {
class PreferenceStore;
}

namespace vantorel {

// The payload's JSON text: the currencies, the owned items, the to-do list, the music, the daily-luck
// uses, the statistics and the flashcards (the referral counters from the preference store).
std::string ExportDataJson(const State& state, const vt::PreferenceStore& prefs);

struct LoadSetOutcome {
    std::string report;   // what was applied, in order ("Loaded 120 coins, 5 carrots, owned items, ...")
    bool failed = false;  // a part could not be read: the parts after it were not applied
    std::string error;
};
// Applies the payload to `state` part by part, up to the first part that cannot be read.
LoadSetOutcome ApplyExportData(State& state, std::string_view json);

}  // namespace vantorel
