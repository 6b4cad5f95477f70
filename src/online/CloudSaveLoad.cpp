// The whole saved state saved to the cloud and loaded back, on the logged-in panel of `Cloud`.
#include <memory>
#include <string>
#include <utility>

#include "core/AppSession.h"
#include "core/state/StateJson.h"
#include "online/Cloud.h"
#include "online/OnlineUi.h"
#include "platform/Platform.h"
#include "platform/engine/Guarded.h"
#include "platform/log/Log.h"
#include "platform/services/AuthService.h"
#include "platform/services/CloudDatabase.h"

namespace vantorel {
namespace {

using online::SetInteractable;
using online::SetText;

// The user's saved state in the cloud, or empty when nobody is signed in.
std::string GameDataPath() {
    auto& platform = vt::Platform::Current();
    const vt::CloudUser* user = platform.auth ? platform.auth->CurrentUser() : nullptr;
    if (!user || !platform.database) return "";
    return "users/" + user->uid + "/gameData";
}

void Flip(vt::Node& n) {
    n.SetActive(!n.ActiveSelf());
}

}  // namespace

void Cloud::ToggleCloudSaveWarning() {
    vt::Guarded("Toggle Cloud Save Warning", [&] { Flip(GetNode().Require("Loggedin/CloudSaveWarning")); });
}

void Cloud::ToggleCloudLoadWarning() {
    vt::Guarded("Toggle Cloud Load Warning", [&] { Flip(GetNode().Require("Loggedin/CloudLoadWarning")); });
}

void Cloud::CloudSaveButton() {
    ++cloudSaveCounter;
    if (cloudSaveCounter > cloudSaveLimit) return;
    Run(CloudSave());
}

void Cloud::CloudLoadButton() {
    Run(CloudLoad());
}

vt::Task Cloud::CloudSave() {
    std::string path = GameDataPath();
    if (path.empty() || !Session().state) co_return;
    // The state as it is now: what changes while the save runs goes with the next one.
    auto task = vt::Platform::Current().database->SetRawJsonValue(path, ToJson(*Session().state));
    vt::Guarded("Cloud Save", [&] {
        SetText(Panel(loggedinMsg), "Cloud saving...");
        Flip(Panel(loggedin).Require("CloudSaveWarning"));
        Panel(loggedin).Require("lock").SetActive(true);
    });
    co_await vt::Until([&task] { return task->IsCompleted(); });
    co_await vt::Wait(1);
    if (task->IsFaulted()) vt::log::Error("Cloud save failed: " + task->ErrorMessage());
    vt::Guarded("Cloud Save", [&] {
        SetText(Panel(loggedinMsg), task->IsFaulted() ? "Cloud save failed." : "Cloud save success.");
        Panel(loggedin).Require("lock").SetActive(false);
    });
}

vt::Task Cloud::CloudLoad() {
    std::string path = GameDataPath();
    if (path.empty()) co_return;
    auto task = vt::Platform::Current().database->GetValue(path);
    vt::Guarded("Cloud Load", [&] {
        SetText(Panel(loggedinMsg), "Cloud loading...");
        Flip(Panel(loggedin).Require("CloudLoadWarning"));
        Panel(loggedin).Require("lock").SetActive(true);
    });
    co_await vt::Until([&task] { return task->IsCompleted(); });
    co_await vt::Wait(1);
    vt::Guarded("Cloud Load", [&] {
        vt::Node& panel = Panel(loggedin);
        auto end = [&](const char* message) {
            SetText(Panel(loggedinMsg), message);
            panel.Require("lock").SetActive(false);
        };
        if (task->IsFaulted()) {
            vt::log::Error("Cloud load failed: " + task->ErrorMessage());
            return end("Cloud load failed.");
        }
        std::optional<std::string> json = task->RawJson();
        if (!json) return end("Nothing to Cloud load.");
        // Only a text read whole replaces the state: what cannot be read leaves this device's data as it is.
        ParseResult<State> loaded = FromJson<State>(*json);
        std::string unreadable = !loaded                   ? loaded.error
                                 : !loaded.ignored.empty() ? "unreadable values at " + loaded.ignored.front()
                                                           : "";
        if (!unreadable.empty() || !Session().state) {
            vt::log::Error("Cloud load failed: the saved state in the cloud cannot be read (" + unreadable +
                           ")");
            return end("Cloud load failed.");
        }
        // Replaced in place: the record stays where everything finds it, with every value from the cloud.
        State previous = std::exchange(*Session().state, std::move(*loaded.value));
        Session().Save("Saving cloud load");
        // On disk before success is told: the user is asked to restart, which would drop a load still
        // pending. One that cannot be kept is undone, so that no later save writes it unannounced.
        if (!Session().Commit()) {
            vt::log::Error("Cloud load failed: the loaded state could not be saved (" +
                           Session().SaveProblem() + ")");
            *Session().state = std::move(previous);
            Session().Save("Saving the state from before the failed cloud load");
            return end("Cloud load failed.");
        }
        SetText(Panel(loggedinMsg), "Cloud load success.\nPlease restart app.");
        for (const char* button : {"LogOut", "CloudSave", "CloudLoad"})
            SetInteractable(panel.Require(button), false);
    });
}

}  // namespace vantorel
