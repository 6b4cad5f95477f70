#include "core/AppSession.h"

#include <stdexcept>
#include <string>

#include "core/state/StateStorage.h"
#include "platform/Platform.h"
#include "platform/engine/Node.h"
#include "platform/engine/World.h"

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

AppSession::Scope::Scope(AppSession& session) : previous_(gCurrent) {
    gCurrent = &session;
}
AppSession::Scope::~Scope() {
    gCurrent = previous_;
}

void AppSession::LoadState() {
    auto& platform = vt::Platform::Current();
    LoadOutcome outcome = vantorel::LoadState(*platform.prefs, platform.dataFolder, *platform.clock);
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

void AppSession::Save(std::string_view message) {
    if (!state) return;
    // A failed flush is logged by SaveState; the state stays pending and the next save retries it.
    SaveState(*vt::Platform::Current().prefs, *state, message);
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
