#pragma once
// The account server of the basic login: form posts to its account.php, and the login this device
// remembers (the user name in the preference store, the password only in the credential store).
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/HttpClient.h"

namespace vantorel {

// Posts the fields, in this order, to account.php; null when there are no cloud services to post with.
std::shared_ptr<vt::HttpTask> PostAccount(const std::vector<std::pair<std::string, std::string>>& fields);

// A finished post: the reply's text, or why no usable reply came (no answer, an HTTP error status).
struct AccountReply {
    bool transportFailed = true;
    std::string error;
    std::string body;
};
AccountReply ReplyOf(const std::shared_ptr<vt::HttpTask>& task);

inline constexpr const char* kLoginUsername = "loginUsername";
inline constexpr const char* kLoginPassword = "loginPassword";

// The remembered password. One that an older version left in the preference store moves into the
// credential store first, and leaves the preference store.
std::optional<std::string> RememberedPassword();
// A basic login is remembered exactly while both its user name and its password are.
bool LoginRemembered();
// False when the password could not be kept (nothing is remembered then).
bool RememberLogin(const std::string& username, const std::string& password);
void ForgetLogin();

}  // namespace vantorel
