#pragma once
// Loading and saving the saved state under its preference key.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/state/State.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/time/Clock.h"

namespace vantorel {

inline constexpr const char* kStateKey = "STATE";
// An unreadable saved state is copied here before anything can overwrite it.
inline constexpr const char* kDamagedStateKey = "STATE.damaged";
// Written with every save: which writer made the stored text, so that a load can tell it is already
// the JSON it would log.
inline constexpr const char* kStateMarkKey = "STATE.written";

inline constexpr const char* kLoadLogFormat = "[Loading state]\n{0}";
inline constexpr const char* kSaveLogFormat = "[{0}]\n{1}";

struct LoadOutcome {
    State state;
    bool damaged = false;  // the stored state could not be read; state holds the defaults
    // Values that could not be read and were reset to their defaults (their paths); the rest was read.
    std::vector<std::string> reset;
    std::string keptAside;  // the file holding the original text (empty if that write failed)

    // The original was kept aside (wholly unreadable or partly reset): the user is told once.
    bool KeptAside() const { return damaged || !reset.empty(); }
};

// Reads the state (all defaults when none is stored) and logs it. A stored state
// that cannot be read whole is never lost: text that is not JSON, a row the store
// cannot read, and text whose values were partly of the wrong type or out of range
// are copied to kDamagedStateKey (flushed) and to a new file
// "state-damaged-<ticks>.json" in dataFolder before anything can overwrite them,
// and the outcome says so, so that the user can be told.
LoadOutcome LoadState(vt::PreferenceStore& prefs, const std::filesystem::path& dataFolder);
// The same, naming the kept-aside file from the given clock.
LoadOutcome LoadState(vt::PreferenceStore& prefs, const std::filesystem::path& dataFolder,
                      const vt::Clock& clock);

// Stores the state's JSON and logs the message with the JSON. The store makes it
// durable at its next Flush: the app flushes once when a user operation has
// ended, so that all the saves of one operation reach the disk together.
void SaveState(vt::PreferenceStore& prefs, const State& state, std::string_view message);

}  // namespace vantorel
