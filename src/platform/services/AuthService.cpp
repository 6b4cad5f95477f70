/*
 * Keeps one cloud sign-in going and sends requests in its name. Signing in and renewing both end
 * in TakeSession, which swaps in the user and both tokens and has Store write them out without the
 * access token; Forget undoes all of it. SendAuthorized wraps a request in an Attempt, which goes
 * to Try directly, or through Renew first when no access token is at hand. The continuations
 * capture this, so the service must outlive the requests it has started. generation_ lets an
 * answer be matched to the sign-in it was asked under.
 */
#include "platform/services/AuthService.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <initializer_list>
#include <utility>

#include "platform/log/Log.h"

namespace vt {
namespace {

constexpr const char* kSessionKey = "cloud.session";

// Takes pointers so that the initializer list does not copy the strings; they need to live only
// until the call returns. Passing the size keeps a zero byte inside a value, which the writer
// escapes instead of ending the text there. An email of x gives {"email":"x"}.
std::string JsonObject(std::initializer_list<std::pair<const char*, const std::string*>> members) {
    rapidjson::StringBuffer sb;
    rapidjson::Writer<rapidjson::StringBuffer> w(sb);
    w.StartObject();
    for (auto& [name, value] : members) {
        w.Key(name);
        w.String(value->c_str(), static_cast<rapidjson::SizeType>(value->size()));
    }
    w.EndObject();
    return sb.GetString();
}

// A missing member and one that is not a string both come back empty, so callers need one empty()
// test for either.
std::string Text(const rapidjson::Value& o, const char* name) {
    auto m = o.FindMember(name);
    return m != o.MemberEnd() && m->value.IsString() ? std::string(m->value.GetString()) : "";
}

}  // namespace

// What a request needs to be sent a second time. The continuations share it, and renewed stays set
// once a renewal was asked for, which limits the request to one.
struct AuthService::Attempt {
    std::string method, path, body;
    std::shared_ptr<CloudTask> task;
    std::uint64_t generation = 0;
    bool renewed = false;
};

AuthService::AuthService(HttpClient& http, CredentialStore& credentials, std::string server)
    : http_(http), credentials_(credentials), server_(std::move(server)) {
    while (!server_.empty() && server_.back() == '/') server_.pop_back();
    // Only the user and the refresh token are restored. Unless a new sign-in comes first, the
    // first SendAuthorized after a start therefore finds accessToken_ empty and renews before it
    // sends.
    auto stored = credentials_.Get(kSessionKey);
    if (!stored) return;
    rapidjson::Document d;
    d.Parse(stored->c_str(), stored->size());
    if (d.HasParseError() || !d.IsObject() || Text(d, "uid").empty() || Text(d, "refreshToken").empty()) {
        log::Warn("The stored cloud sign-in could not be read; nobody is signed in");
        return;
    }
    auto verified = d.FindMember("emailVerified");
    // A missing or non-boolean flag counts as unverified here, while TakeSession turns down a
    // reply without it.
    user_ = CloudUser{Text(d, "uid"), Text(d, "email"),
                      verified != d.MemberEnd() && verified->value.IsBool() && verified->value.GetBool()};
    refreshToken_ = Text(d, "refreshToken");
}

std::shared_ptr<HttpTask> AuthService::Post(const std::string& path, const std::string& json,
                                            const std::string& accessToken) {
    HttpRequest r;
    r.method = "POST";
    r.url = server_.empty() ? "" : server_ + path;
    r.headers = {"Content-Type: application/json"};
    if (!accessToken.empty()) r.headers.push_back("Authorization: Bearer " + accessToken);
    r.body = json;
    return http_.Send(std::move(r));
}

// Checks everything before it changes anything: a reply without a uid, either token or a boolean
// emailVerified leaves the current sign-in as it was. An absent email is accepted as empty.
bool AuthService::TakeSession(const HttpResponse& reply) {
    rapidjson::Document d;
    d.Parse(reply.body.c_str(), reply.body.size());
    if (d.HasParseError() || !d.IsObject()) return false;
    std::string uid = Text(d, "uid"), access = Text(d, "accessToken"), refresh = Text(d, "refreshToken");
    auto verified = d.FindMember("emailVerified");
    if (uid.empty() || access.empty() || refresh.empty() || verified == d.MemberEnd() ||
        !verified->value.IsBool())
        return false;
    user_ = CloudUser{uid, Text(d, "email"), verified->value.GetBool()};
    accessToken_ = access;
    refreshToken_ = refresh;
    Store();
    return true;
}

void AuthService::Store() {
    if (!user_) return;
    rapidjson::StringBuffer sb;
    rapidjson::Writer<rapidjson::StringBuffer> w(sb);
    w.StartObject();
    w.Key("uid"), w.String(user_->uid.c_str());
    w.Key("email"), w.String(user_->email.c_str());
    w.Key("emailVerified"), w.Bool(user_->emailVerified);
    w.Key("refreshToken"), w.String(refreshToken_.c_str());
    w.EndObject();
    if (!credentials_.Set(kSessionKey, sb.GetString()))
        log::Error("The cloud sign-in could not be kept; it lasts until the app closes");
}

void AuthService::Forget() {
    user_.reset();
    accessToken_.clear();
    refreshToken_.clear();
    // A sign-in or renewal still under way holds the older number from here on, so its answer
    // cannot bring the user back.
    ++generation_;
    credentials_.Erase(kSessionKey);
}

std::shared_ptr<CloudTask> AuthService::StartSession(std::shared_ptr<HttpTask> request) {
    auto task = std::make_shared<CloudTask>();
    // Counted when the sign-in starts, not when it succeeds, so the latest call wins whatever the
    // order of the answers: with calls numbered 4 and 5, the answer to 4 fails its task even if it
    // arrives last.
    std::uint64_t generation = ++generation_;
    request->Then([this, task, generation](const HttpResponse& reply) {
        if (!reply.Succeeded()) {
            task->Complete(reply);
            return;
        }
        if (generation != generation_) {
            task->Fail("", "a later sign-in or sign-out came first");
            return;
        }
        if (!TakeSession(reply)) {
            task->Fail("", "the server's answer was not a sign-in");
            return;
        }
        task->Complete(reply);
    });
    return task;
}

std::shared_ptr<CloudTask> AuthService::CreateUser(const std::string& email, const std::string& password) {
    return StartSession(
        Post("/v1/accounts/signup", JsonObject({{"email", &email}, {"password", &password}})));
}

std::shared_ptr<CloudTask> AuthService::SignIn(const std::string& email, const std::string& password) {
    return StartSession(
        Post("/v1/accounts/signin", JsonObject({{"email", &email}, {"password", &password}})));
}

std::shared_ptr<CloudTask> AuthService::SendEmailVerification() {
    return SendAuthorized("POST", "/v1/accounts/verification", "{}");
}

std::shared_ptr<CloudTask> AuthService::SendPasswordResetEmail(const std::string& email) {
    auto task = std::make_shared<CloudTask>();
    Post("/v1/accounts/password-reset", JsonObject({{"email", &email}}))->Then([task](const HttpResponse& r) {
        task->Complete(r);
    });
    return task;
}

void AuthService::SignOut() {
    if (!user_) return;
    // Copied before Forget clears them, as the server still has to be told which session ends.
    // With just a refresh token, an access token is fetched first, because the sign-out call
    // carries one.
    std::string access = accessToken_, refresh = refreshToken_;
    Forget();
    // The server ends the session too, so that its tokens cannot be used again; nothing waits for it.
    if (!access.empty()) {
        Post("/v1/accounts/signout", "", access);
    } else if (!refresh.empty()) {
        Post("/v1/accounts/refresh", JsonObject({{"refreshToken", &refresh}}))
            ->Then([this](const HttpResponse& r) {
                rapidjson::Document d;
                d.Parse(r.body.c_str(), r.body.size());
                if (r.Succeeded() && d.IsObject() && !Text(d, "accessToken").empty())
                    Post("/v1/accounts/signout", "", Text(d, "accessToken"));
            });
    }
}

void AuthService::Renew(std::function<void(bool renewed)> then) {
    // Callers that arrive during a renewal only join the queue, so three requests refused together
    // cause one refresh, and its outcome goes to all three.
    renewWaiters_.push_back(std::move(then));
    if (renewing_) return;
    renewing_ = true;
    std::uint64_t generation = generation_;
    Post("/v1/accounts/refresh", JsonObject({{"refreshToken", &refreshToken_}}))
        ->Then([this, generation](const HttpResponse& reply) {
            renewing_ = false;
            bool renewed = false;
            if (generation != generation_) {
                // Signed out or in again meanwhile: this answer is not the current sign-in's.
            } else if (reply.Succeeded()) {
                // TakeSession replaces the refresh token along with the access token and leaves
                // generation_ alone, so the requests waiting on this renewal still pass the check
                // in Try.
                renewed = TakeSession(reply);
            } else if (reply.status == 400 || reply.status == 401) {
                // Only these two statuses end the sign-in. After a lost connection or a 503 the
                // refresh token is kept, and a later request can try the renewal again.
                log::Info("The cloud sign-in has ended (" + reply.ErrorDescription() +
                          "); nobody is signed in");
                Forget();
            }
            // Taken out of the member before the calls: a waiter may ask for another renewal,
            // which then queues for a new round instead of growing the list being walked.
            auto waiters = std::move(renewWaiters_);
            for (auto& w : waiters) w(renewed);
        });
}

std::shared_ptr<CloudTask> AuthService::SendAuthorized(std::string method, std::string path,
                                                       std::string body) {
    auto attempt = std::make_shared<Attempt>();
    attempt->method = std::move(method);
    attempt->path = std::move(path);
    attempt->body = std::move(body);
    attempt->task = std::make_shared<CloudTask>();
    // Remembered now, so that Try can tell whether the sign-in changed while a renewal was
    // pending.
    attempt->generation = generation_;
    if (!user_) {
        attempt->task->Fail("UNAUTHORIZED", "nobody is signed in");
        return attempt->task;
    }
    // Without a token the request would only earn a 401, so it renews first, which uses up its one
    // renewal.
    if (accessToken_.empty()) {
        RenewThenTry(attempt);
    } else {
        Try(attempt);
    }
    return attempt->task;
}

// One renewal per request: a second 401 after renewing is the server's answer, not a stale token.
void AuthService::RenewThenTry(std::shared_ptr<Attempt> attempt) {
    attempt->renewed = true;
    Renew([this, attempt](bool renewed) {
        if (!renewed) {
            attempt->task->Fail("UNAUTHORIZED", "the sign-in could not be renewed");
            return;
        }
        Try(attempt);
    });
}

void AuthService::Try(std::shared_ptr<Attempt> attempt) {
    // Never sent with another user's token: the user it was made for signed out meanwhile.
    if (attempt->generation != generation_) {
        attempt->task->Fail("UNAUTHORIZED", "signed out while the request waited");
        return;
    }
    HttpRequest r;
    r.method = attempt->method;
    r.url = server_.empty() ? "" : server_ + attempt->path;
    // The token is read at sending time, so a second try carries the one the renewal brought.
    r.headers = {"Content-Type: application/json", "Authorization: Bearer " + accessToken_};
    r.body = attempt->body;
    http_.Send(std::move(r))->Then([this, attempt](const HttpResponse& reply) {
        // The task stays open across the renewal and is settled by what follows it. If user_ is
        // gone by now there is nothing to renew with, and the 401 goes to the caller as it is.
        if (reply.status == 401 && !attempt->renewed && user_) {
            RenewThenTry(attempt);
            return;
        }
        attempt->task->Complete(reply);
    });
}

}  // namespace vt
