/*
 * Holds the saved state in static members, so every instance works on the same one: LoadState
 * fills it from the preference store, and Save writes it back or does nothing while there is none.
 */
#include "core/ScriptState.h"

#include "core/state/StateStorage.h"
#include "platform/Platform.h"
#include "platform/log/Log.h"

namespace vantorel {

void ScriptState::LoadState() {
    auto& platform = vt::Platform::Current();
    LoadOutcome outcome = vantorel::LoadState(*platform.prefs, platform.dataFolder, *platform.clock);
    // Replaces the object, so a State reference taken before this call must not be used
    // afterwards.
    state = std::make_unique<State>(std::move(outcome.state));
    if (outcome.damaged) {
        damagedStateNotice =
            outcome.keptAside.empty()
                ? "Your saved data could not be read, so Vantorel started fresh. The old data "
                  "was kept in the app's storage."
                : "Your saved data could not be read, so Vantorel started fresh. The old data "
                  "was kept in " +
                      outcome.keptAside + ".";
    }
}

void ScriptState::Save(std::string_view message) {
    if (!state) return;
    // A failed flush is logged by SaveState; the state stays pending and the next save retries it.
    SaveState(*vt::Platform::Current().prefs, *state, message);
}

}  // namespace vantorel
