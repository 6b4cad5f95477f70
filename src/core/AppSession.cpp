/*
 * Holds the pointer through which the screens reach the running session, loads and saves its
 * state, and looks up screen objects. A Scope installs the session and LoadState fills it. Save
 * hands the whole state to the preferences and counts the call; Commit later flushes them to disk
 * and uses that count to decide when a failed flush is worth retrying. Outcomes the user should
 * hear of are left as notice texts.
 */
#include "core/AppSession.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "core/state/StateStorage.h"
#include "platform/Platform.h"
#include "platform/engine/Node.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace vantorel {
namespace {
AppSession* gCurrent = nullptr;
}

AppSession& AppSession::Current() {
    if (!gCurrent) throw std::logic_error("no app session is running");
    return *gCurrent;
}

AppSession* AppSession::TryCurrent() {
    return gCurrent;
}

// Scopes nest: each remembers the session before it, so they must end in reverse order or a stale
// pointer is put back.
AppSession::Scope::Scope(AppSession& session) : previous_(gCurrent) {
    gCurrent = &session;
}
AppSession::Scope::~Scope() {
    gCurrent = previous_;
}

void AppSession::LoadState() {
    auto& platform = vt::Platform::Current();
    // The qualifier selects the free function; a bare LoadState would find this member instead.
    LoadOutcome outcome = vantorel::LoadState(*platform.prefs, platform.dataFolder, *platform.clock);
    state = std::make_unique<State>(std::move(outcome.state));
    if (!outcome.KeptAside()) return;
    const std::string where = outcome.keptAside.empty() ? "in the app's storage" : "in " + outcome.keptAside;
    std::string notice;
    if (outcome.damaged) {
        notice = "Your saved data could not be read, so Vantorel started fresh. The old data was kept " +
                 where + ".";
    } else {
        std::string fields;
        for (std::size_t i = 0; i < outcome.reset.size() && i < 5; ++i)
            fields += (i ? ", " : "") + outcome.reset[i];
        // With seven reset fields the text names five and adds "and 2 more".
        if (outcome.reset.size() > 5) fields += " and " + std::to_string(outcome.reset.size() - 5) + " more";
        notice = "Part of your saved data could not be read and was reset to its starting value (" + fields +
                 "). Everything else was kept. The data as it was is kept " + where + ".";
    }
    // The preference file itself may have been set aside before: both are said.
    damagedStateNotice = damagedStateNotice.empty() ? notice : damagedStateNotice + "\n\n" + notice;
}

void AppSession::Save(std::string_view message) {
    if (!state) return;
    SaveState(*vt::Platform::Current().prefs, *state, message);
    ++saves_;
}

bool AppSession::Commit() {
    vt::PreferenceStore* prefs = vt::Platform::Current().prefs;
    if (!prefs) return true;
    // After a failure with 12 saves counted, calls return false without another flush until a
    // thirteenth save arrives.
    if (!saveProblem_.empty() && saves_ == savesAtFailure_) return false;
    if (prefs->Flush()) {
        if (!saveProblem_.empty()) {
            saveProblem_.clear();
            saveNotice_ = "Vantorel could save again: all your changes are safe on disk now.";
            vt::log::Info("Saving works again: every pending change is on disk");
        }
        return true;
    }
    savesAtFailure_ = saves_;
    std::string problem = prefs->FlushProblem();
    if (problem.empty()) problem = "the preferences could not be written";
    // A retry that fails for the same reason is logged again but gives the user no second notice.
    if (problem != saveProblem_) {
        saveProblem_ = problem;
        saveNotice_ = "Vantorel could not save: " + problem +
                      ". Your changes are kept and will be saved as soon as that is possible.";
    }
    vt::log::Error("Could not save: " + problem + "; the changes stay pending");
    return false;
}

std::string AppSession::TakeSaveNotice() {
    return std::exchange(saveNotice_, {});
}

vt::Node* AppSession::FindUI() const {
    vt::World* world = vt::Platform::Current().world;
    return world ? world->Root().Find("Canvas/UIContainer") : nullptr;
}

vt::Node& AppSession::Find(std::string_view path) const {
    vt::Node* ui = FindUI();
    if (!ui) throw std::runtime_error("the screens are not there (looking for " + std::string(path) + ")");
    return ui->Require(path);
}

}  // namespace vantorel
