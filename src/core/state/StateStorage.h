#pragma once
// Loading and saving the saved state under its preference key.
#include <filesystem>
#include <string>
#include <string_view>

#include "core/state/State.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/time/Clock.h"

namespace vantorel {

inline constexpr const char* kStateKey = "STATE";
// An unreadable saved state is copied here before anything can overwrite it.
inline constexpr const char* kDamagedStateKey = "STATE.damaged";

inline constexpr const char* kLoadLogFormat = "[Loading state]\n{0}";
inline constexpr const char* kSaveLogFormat = "[{0}]\n{1}";

struct LoadOutcome {
    State state;
    bool damaged = false;   // the stored text could not be read; state holds the defaults
    std::string keptAside;  // the file holding the unreadable text (empty if that write failed)
};

// Reads the state (all defaults when none is stored) and logs it. Text that
// cannot be parsed is never lost: it is copied to kDamagedStateKey (flushed)
// and to a new file "state-damaged-<ticks>.json" in dataFolder, and the
// defaults are returned with damaged set so that the user can be told.
LoadOutcome LoadState(vt::PreferenceStore& prefs, const std::filesystem::path& dataFolder);
// The same, naming the kept-aside file from the given clock.
LoadOutcome LoadState(vt::PreferenceStore& prefs, const std::filesystem::path& dataFolder,
                      const vt::Clock& clock);

// Stores the state's JSON, flushes the store and logs the message with the
// JSON. False when the flush failed (the value stays pending in the store).
bool SaveState(vt::PreferenceStore& prefs, const State& state, std::string_view message);

}  // namespace vantorel
