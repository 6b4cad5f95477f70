#pragma once
// One run of the app as its screens share it: the saved state, the app-wide drag flag, the selections one
// screen hands to another, and the doors through which the features reach each other. The runtime owns
// it and installs it for its lifetime, so a test that starts a fresh runtime gets a fresh session.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/state/State.h"
#include "platform/time/DateTime.h"

namespace vt {
class Node;
}

namespace vantorel {

class Catalogue;
class BunnyHost;
class StoreHost;
class ScriptBunny;
class ScriptEditBunny;
class ScriptRoom;

// What the statistics screen and its dialogs hand each other.
struct StatsSelection {
    vt::DateTime dateSelected;
    std::int32_t editSeshBlk_lastBlockPickedIndex = -1;
    std::int32_t editSeshBlk_lastColorPickedIndex = -1;
    std::int32_t editLgd_lastLegendPickedIndex = -1;
    std::int32_t editLgd_lastColorPickedIndex = -1;
    std::string addTimeButton_lastDateStringPicked;
    std::string statsBarMode;  // "addTime", "editSession" or ""
    std::string legendMode;    // "add", "edit" or ""
};

// The main controller's parts that screen components and static operations reach, and the doors upwards
// of the lower features. Set by the main controller while the main scene lives; null otherwise.
struct Controllers {
    ScriptBunny* bunny = nullptr;
    ScriptEditBunny* editBunny = nullptr;
    ScriptRoom* room = nullptr;
    BunnyHost* bunnyHost = nullptr;
    StoreHost* storeHost = nullptr;
};

class AppSession {
  public:
    AppSession() = default;
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    // ---- the saved state
    // The one saved state; set by LoadState, replaced only by a cloud load.
    std::unique_ptr<State> state;
    // Set when the stored state (or the whole preference file) could not be read and was kept aside;
    // the user is told once.
    std::string damagedStateNotice;
    void LoadState();
    // Writes the whole state under "STATE" and logs the message with the JSON. It reaches the disk with
    // every other save of the same user operation at the next Commit.
    void Save(std::string_view message);
    // Makes every change since the last commit durable in one transaction; called by the runtime once a
    // user operation has ended (after each frame, each automation command, going to the background),
    // before the app shows or answers anything. False when it could not: the changes stay pending, the
    // user is told why, and the commit after the next save tries again.
    bool Commit();
    // What the user must be told about saving, once (a commit failed for a new reason, or succeeded
    // after failing); empty when there is nothing new.
    std::string TakeSaveNotice();
    // Why changes are waiting to be saved, or empty when everything is on disk.
    const std::string& SaveProblem() const { return saveProblem_; }

    // ---- shared between screens
    // A room item (or a visiting friend's bunny or item) is held: at most one at a time.
    bool dragging = false;
    // The bunny's last look, which every later change of the other half starts from.
    std::string mostRecentEmotionalState;
    std::string mostRecentBunAction;
    // The store item whose popup is open, and whether the store must rebuild its lists when shown.
    std::string recentStoreItemClicked;
    bool forceStoreRefresh = false;
    // The catalogue the store lists instead of the installed one (a test's or a benchmark's), or null.
    const Catalogue* catalogueOverride = nullptr;
    StatsSelection stats;
    // The music preview's counter: the main controller's tick advances it, the music player reads it.
    static constexpr float demoMusicTimeLimit = 10;
    float demoMusicCounter = demoMusicTimeLimit;
    // Whether a preview runs: the counter alone cannot tell one that reached the limit exactly from none.
    bool demoMusicRunning = false;

    Controllers controllers;

    // ---- the screens
    // The UI root `Canvas/UIContainer` of the running scene, or null before the main scene is there.
    vt::Node* FindUI() const;
    // An object under the UI root; throws, naming the path, when it does not exist.
    vt::Node& Find(std::string_view path) const;

    // The session in force; throws std::logic_error when none is installed.
    static AppSession& Current();
    // The same, or null: for destructors, which must not throw.
    static AppSession* TryCurrent();
    class Scope {
      public:
        explicit Scope(AppSession& session);
        ~Scope();
        Scope(const Scope&) = delete;

      private:
        AppSession* previous_;
    };

  private:
    std::string saveProblem_;
    std::string saveNotice_;
    // Saves made so far, and how many there were when a commit last failed: a failed commit is tried
    // again once something new was saved, not on every frame.
    std::uint64_t saves_ = 0;
    std::uint64_t savesAtFailure_ = 0;
};

// Shorthand for AppSession::Current().
inline AppSession& Session() {
    return AppSession::Current();
}

}  // namespace vantorel
