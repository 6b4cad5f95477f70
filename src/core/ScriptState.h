#pragma once
// The part of the main controller that owns the saved state.
#include <memory>
#include <string>
#include <string_view>

#include "core/state/State.h"

namespace vantorel {

class ScriptState {
  public:
    static constexpr const char* PLAYERPREF_STATE = "STATE";
    // The one saved state; set by LoadState, replaced only by a cloud load.
    static inline std::unique_ptr<State> state;
    // Set when the stored state could not be read and was kept aside; the user is told once.
    static inline std::string damagedStateNotice;

    void LoadState();
    // Writes the whole state under "STATE", flushes the store and logs the message with the JSON.
    static void Save(std::string_view message);
};

}  // namespace vantorel
