#pragma once
// The hosted accounts of the cloud server: at most one current user, kept across runs. The user's
// renewal (refresh) token lives only in the credential store; the access token only in memory, renewed
// when the server refuses it (it lasts an hour, and a sign-out elsewhere ends it at once).
//
// Everything runs on the main thread: a call starts requests and returns a task at once, and the
// continuations that follow (renewing, the request again) run in the HTTP client's Poll.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/CloudTask.h"
#include "platform/services/CredentialStore.h"
#include "platform/services/HttpClient.h"

namespace vt {

struct CloudUser {
    std::string uid;  // the key of the user's node in the database
    std::string email;
    bool emailVerified = false;
};

class AuthService {
  public:
    // `server`: the cloud server's address ("https://…"); empty when none is configured (every call fails).
    AuthService(HttpClient& http, CredentialStore& credentials, std::string server);
    AuthService(const AuthService&) = delete;
    AuthService& operator=(const AuthService&) = delete;

    // The signed-in user, or null.
    const CloudUser* CurrentUser() const { return user_ ? &*user_ : nullptr; }

    // A new, unverified account that becomes the current user; the error code EMAIL_EXISTS when the
    // address already has one.
    std::shared_ptr<CloudTask> CreateUser(const std::string& email, const std::string& password);
    std::shared_ptr<CloudTask> SignIn(const std::string& email, const std::string& password);
    std::shared_ptr<CloudTask> SendEmailVerification();
    std::shared_ptr<CloudTask> SendPasswordResetEmail(const std::string& email);
    // At once: nobody is signed in from here on. The server is told in the background.
    void SignOut();

    // A request on the current user's behalf, its path under the server ("/v1/db/…"). A refused access
    // token is renewed once and the request sent again; a renewal the server refuses ends the sign-in.
    std::shared_ptr<CloudTask> SendAuthorized(std::string method, std::string path, std::string body);

    const std::string& Server() const { return server_; }

  private:
    struct Attempt;
    std::shared_ptr<HttpTask> Post(const std::string& path, const std::string& json,
                                   const std::string& accessToken = "");
    std::shared_ptr<CloudTask> StartSession(std::shared_ptr<HttpTask> request);
    bool TakeSession(const HttpResponse& reply);
    void Forget();
    void Store();
    void Renew(std::function<void(bool renewed)> then);
    void RenewThenTry(std::shared_ptr<Attempt> attempt);
    void Try(std::shared_ptr<Attempt> attempt);

    HttpClient& http_;
    CredentialStore& credentials_;
    std::string server_;
    std::optional<CloudUser> user_;
    std::string accessToken_;
    std::string refreshToken_;
    // Counts sign-ins and sign-outs: an answer that arrives for an earlier one is not applied.
    std::uint64_t generation_ = 0;
    bool renewing_ = false;
    std::vector<std::function<void(bool)>> renewWaiters_;
};

}  // namespace vt
