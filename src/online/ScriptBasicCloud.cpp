/*
 * Saves game data to the account server and loads it back, using the login remembered on this
 * device. Both coroutines write a progress message, post the name and password with an action,
 * wait, and report the reply on their own panel. A save sends the exported state as JSON. A load
 * passes the reply to LoadSet, which applies it to the shared state and saves that state if no
 * failure is reported.
 */
#include "online/ScriptBasicCloud.h"

#include "core/ControlBinder.h"
#include "online/AccountServer.h"
#include "online/ExportPayload.h"
#include "online/OnlineUi.h"
#include "platform/Platform.h"
#include "platform/engine/Guarded.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace vantorel {
namespace {

using online::SetInteractable;
using online::SetText;

constexpr const char* kSaveUI = "AccountUI/loggedin/cloudsaveUI";
constexpr const char* kLoadUI = "AccountUI/loggedin/cloudloadUI";

// Joins a panel path and a child name, so the same child names, such as "message" and "no", serve
// both panels.
std::string Under(const char* ui, const char* child) {
    return std::string(ui) + "/" + child;
}

}  // namespace

void ScriptBasicCloud::BindControls(ControlBinder& bind) {
    bind.Click("AccountUI/loggedin/cloudsave", [this] { CloudSaveUIToggle(true); });
    bind.Click(Under(kSaveUI, "no"), [this] { CloudSaveUIToggle(false); });
    bind.Click(Under(kSaveUI, "save"), [this] { CloudSave(); });
    bind.Click(Under(kSaveUI, "CloudSaveUIHelpToggle"), [this] { CloudSaveUIHelpToggle(); });
    bind.Click("AccountUI/loggedin/cloudload", [this] { CloudLoadUIToggle(true); });
    bind.Click(Under(kLoadUI, "no"), [this] { CloudLoadUIToggle(false); });
    // Closes the panel just as "no" does, until a finished load disables both.
    bind.Click(Under(kLoadUI, "bgdark"), [this] { CloudLoadUIToggle(false); });
    bind.Click(Under(kLoadUI, "confirm"), [this] { CloudLoad(); });
}

void ScriptBasicCloud::CloudSaveUIToggle(bool on) {
    vt::Guarded("Cloud Save UI Toggle", [&] { Find(kSaveUI).SetActive(on); });
}

void ScriptBasicCloud::CloudSaveUIHelpToggle() {
    vt::Guarded("Cloud Save UI Help Toggle", [&] {
        vt::Node& help = Find(Under(kSaveUI, "helpinfo"));
        // The object's own active flag is the state here, so each press flips it and no separate
        // field has to be kept in step.
        help.SetActive(!help.ActiveSelf());
    });
}

void ScriptBasicCloud::CloudSave() {
    StartTask(CloudSaving());
}

void ScriptBasicCloud::CloudLoadUIToggle(bool on) {
    vt::Guarded("Cloud Load UI Toggle", [&] { Find(kLoadUI).SetActive(on); });
}

void ScriptBasicCloud::CloudLoad() {
    StartTask(CloudLoading());
}

vt::Task ScriptBasicCloud::CloudSaving() {
    // Writing the message also tests the panel: if that fails, the coroutine ends before anything
    // is posted.
    if (!vt::Guarded("Cloud Saving", [&] { SetText(Find(Under(kSaveUI, "message")), "Saving..."); }))
        co_return;
    auto& prefs = *vt::Platform::Current().prefs;
    // With no remembered password an empty one is sent, and the server's reply settles the
    // outcome.
    std::string password = RememberedPassword().value_or("");
    auto task = PostAccount({{"username", prefs.GetString(kLoginUsername, "")},
                             {"password", password},
                             {"data", ExportDataJson(state(), prefs)},
                             {"action", "save"}});
    // The request has its password by now, so the local copy is overwritten before the coroutine
    // suspends.
    password.assign(password.size(), '\0');
    if (task) co_await vt::Until([&task] { return task->IsCompleted(); });
    AccountReply reply = ReplyOf(task);
    vt::Guarded("Cloud Saving", [&] {
        vt::Node& message = Find(Under(kSaveUI, "message"));
        if (reply.transportFailed) {
            vt::log::Error(reply.error);
            SetText(message, "Network error: " + reply.error);
            return;
        }
        vt::log::Info("POST complete! " + reply.body);
        SetText(message, reply.body == "saved" ? "Your account has been saved!" : "Failed to save");
    });
}

vt::Task ScriptBasicCloud::CloudLoading() {
    if (!vt::Guarded("Cloud Loading", [&] { SetText(Find(Under(kLoadUI, "message")), "Loading..."); }))
        co_return;
    std::string password = RememberedPassword().value_or("");
    auto task = PostAccount({{"username", vt::Platform::Current().prefs->GetString(kLoginUsername, "")},
                             {"password", password},
                             {"action", "load"}});
    password.assign(password.size(), '\0');
    if (task) co_await vt::Until([&task] { return task->IsCompleted(); });
    AccountReply reply = ReplyOf(task);
    vt::Guarded("Cloud Loading", [&] {
        vt::Node& message = Find(Under(kLoadUI, "message"));
        if (reply.transportFailed) {
            vt::log::Error(reply.error);
            SetText(message, "Network error: " + reply.error);
            return;
        }
        // This word has to be tested first, because any other body is taken as exported data and
        // handed to LoadSet.
        if (reply.body == "notfound") {
            SetText(message, "Data not found. Make sure you cloud save before loading.");
        } else {
            // LoadSet reports a partial failure in the message instead of returning it, so the
            // controls below are disabled in that case too.
            LoadSet(reply.body, message);
            // The outcome stays on screen until the app starts again.
            for (const char* control : {"bgdark", "no", "confirm"})
                SetInteractable(Find(Under(kLoadUI, control)), false);
        }
        vt::log::Info("POST complete! " + reply.body);
    });
}

void ScriptBasicCloud::LoadSet(const std::string& jsonData, vt::Node& msg) {
    LoadSetOutcome outcome = ApplyExportData(state(), jsonData);
    // The report goes to the screen, while the error detail goes to the log alone.
    std::string report = outcome.report;
    if (outcome.failed) {
        vt::log::Error("Load partially failed: " + outcome.error);
        report = "Load partially failed: " + report;
    } else {
        // Skipped after a partial failure: parts of the state may have changed in memory by then,
        // but this method does not save them.
        Save("Saving Legacy cloud load");
    }
    SetText(msg, report + "\nPlease restart the app.");
}

}  // namespace vantorel
