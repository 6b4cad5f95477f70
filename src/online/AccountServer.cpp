/*
 * Posts forms to the account server, turns finished posts into plain replies, and keeps the
 * remembered login. That login spans two stores, the user name in the preferences and the password
 * in the credential store, so the functions here keep an order between the two that avoids
 * half-written pairs. RememberedPassword also moves a password still found in the preferences,
 * which means that merely reading it can change both stores.
 */
#include "online/AccountServer.h"

#include "platform/Platform.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/CloudConfig.h"
#include "platform/services/CredentialStore.h"

namespace vantorel {

std::shared_ptr<vt::HttpTask> PostAccount(const std::vector<std::pair<std::string, std::string>>& fields) {
    auto& platform = vt::Platform::Current();
    if (!platform.http || !platform.cloud) return nullptr;
    const std::string& server = platform.cloud->AccountServer();
    vt::HttpRequest r;
    r.method = "POST";
    // Without a configured server the URL stays empty, not a bare path, and the request still goes
    // to Send; the null above stands for a missing service.
    r.url = server.empty() ? "" : server + "/account.php";
    r.headers = {"Content-Type: application/x-www-form-urlencoded"};
    r.body = vt::FormBody(fields);
    return platform.http->Send(std::move(r));
}

AccountReply ReplyOf(const std::shared_ptr<vt::HttpTask>& task) {
    // Starts out as failed, so the early returns need only fill in the error; the flag is cleared
    // on the last path alone.
    AccountReply reply;
    if (!task) {
        reply.error = "the cloud services are not set up";
        return reply;
    }
    const vt::HttpResponse& r = task->Response();
    if (!r.Succeeded()) {
        reply.error = r.ErrorDescription();
        return reply;
    }
    reply.transportFailed = false;
    reply.body = r.body;
    return reply;
}

std::optional<std::string> RememberedPassword() {
    auto& platform = vt::Platform::Current();
    if (!platform.credentials) return std::nullopt;
    vt::PreferenceStore& prefs = *platform.prefs;
    if (prefs.HasKey(kLoginPassword)) {
        // The copy in the preferences is deleted only after the credential store has accepted it,
        // so a failed move loses nothing and is tried again on the next call.
        if (platform.credentials->Set(kLoginPassword, prefs.GetString(kLoginPassword))) {
            prefs.DeleteKey(kLoginPassword);
            vt::log::Info("The remembered password moved from the preferences to " +
                          platform.credentials->Where());
        } else {
            vt::log::Error("The remembered password could not be moved out of the preferences");
        }
    }
    return platform.credentials->Get(kLoginPassword);
}

bool LoginRemembered() {
    auto& platform = vt::Platform::Current();
    // Called on its own line so that the move out of the preferences happens even when no user
    // name is stored.
    bool password = RememberedPassword().has_value();
    return password && platform.prefs->HasKey(kLoginUsername);
}

bool RememberLogin(const std::string& username, const std::string& password) {
    auto& platform = vt::Platform::Current();
    // The password goes first: if it cannot be kept, the new user name is not written beside an
    // older password.
    if (!platform.credentials || !platform.credentials->Set(kLoginPassword, password)) return false;
    platform.prefs->SetString(kLoginUsername, username);
    return true;
}

void ForgetLogin() {
    auto& platform = vt::Platform::Current();
    platform.prefs->DeleteKey(kLoginUsername);
    // Without this, a password still in the preferences would be moved back into the credential
    // store by the next RememberedPassword.
    platform.prefs->DeleteKey(kLoginPassword);
    if (platform.credentials) platform.credentials->Erase(kLoginPassword);
}

}  // namespace vantorel
