/*
 * Turns one request into one reply. Handle cuts the target into path and query, Route picks the
 * endpoint group by path, and whatever an endpoint throws becomes an error reply in Handle.
 * BodyLimit and HashesPassword look at no more than the method and target, so they can be asked
 * before there is a body. The private helpers at the end serve the endpoints: they check the
 * bearer token, count attempts and queue link mails, taking the time from clock_ and the lifetimes
 * and window from config_.
 */
#include "App.h"

#include "Log.h"
#include "Text.h"

namespace vtc {
namespace {

constexpr std::size_t kSmallBody = 16 * 1024;
constexpr std::size_t kSavedStateBody = 16 * 1024 * 1024;
constexpr std::size_t kRoomBody = 1024 * 1024;

bool StartsWith(std::string_view s, std::string_view prefix) {
    // substr clamps the length, so an s shorter than the prefix compares unequal instead of
    // throwing.
    return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

App::App(const Config& config, Store& store, PasswordHasher& hasher, Mailer& mailer, const Clock& clock)
    : config_(config), store_(store), hasher_(hasher), mailer_(mailer), clock_(clock) {}

std::size_t App::BodyLimit(const Request& header) const {
    std::string_view target = header.target();
    // The query is cut off first, so "/account.php?x=1" still gets the 16 MiB limit. Without a
    // '?', find gives npos and the whole target is the path.
    auto path = target.substr(0, target.find('?'));
    if (path == "/account.php") return kSavedStateBody;
    if (StartsWith(path, "/v1/db/multiplayer/")) return kRoomBody;
    if (StartsWith(path, "/v1/db/users/")) return kSavedStateBody;
    return kSmallBody;
}

bool App::HashesPassword(const Request& req) const {
    if (req.method() != http::verb::post) return false;
    std::string_view target = req.target();
    auto path = target.substr(0, target.find('?'));
    // Exact paths, matched apart from Route: an endpoint that starts to hash passwords must be
    // added here too, or this still answers false for it.
    return path == "/v1/accounts/signup" || path == "/v1/accounts/signin" || path == "/v1/reset" ||
           path == "/account.php";
}

bool App::Ready() {
    // Draining answers before storage is touched. Below, a storage exception counts as not ready,
    // so it does not reach Handle.
    if (draining) return false;
    try {
        return store_.Read([](SqlConn& c) { return !c.Exec("SELECT 1").empty(); });
    } catch (const std::exception&) {
        return false;
    }
}

Response App::Handle(const Request& req, const std::string& client) {
    std::string_view target = req.target();
    auto q = target.find('?');
    Call call{req, target.substr(0, q),
              q == std::string_view::npos ? std::string_view{} : target.substr(q + 1), client};
    try {
        return Route(call);
    } catch (const StorageError& e) {
        // The exception text goes to the log alone; the client gets a fixed message, with 503 for
        // storage and 500 for the rest.
        log::Error("storage_failed", {{"path", call.path}, {"error", e.what()}});
        return ErrorReply(http::status::service_unavailable, "UNAVAILABLE", "Storage is unavailable.");
    } catch (const std::exception& e) {
        log::Error("request_failed", {{"path", call.path}, {"error", e.what()}});
        return ErrorReply(http::status::internal_server_error, "INTERNAL", "Internal error.");
    }
}

Response App::Route(const Call& call) {
    auto p = call.path;
    if (p == "/healthz") return TextReply(http::status::ok, "ok");
    if (p == "/readyz")
        return Ready() ? TextReply(http::status::ok, "ready")
                       : TextReply(http::status::service_unavailable, "not ready");
    // 13 is the length of "/v1/accounts/", so "/v1/accounts/signin" passes on "signin"; likewise 4
    // below turns "/v1/reset" into "reset".
    if (StartsWith(p, "/v1/accounts/")) return Accounts(call, p.substr(13));
    if (p == "/v1/verify" || p == "/v1/reset") return Pages(call, p.substr(4));
    if (StartsWith(p, "/v1/db/")) return Database(call);
    if (p == "/account.php") return AccountServer(call);
    if (StartsWith(p, "/v1/stats/")) return Stats(call);
    if (p == "/" || p == "/stats" || StartsWith(p, "/stats/")) return Web(call);
    return ErrorReply(http::status::not_found, "NOT_FOUND", "No such endpoint.");
}

std::optional<Authenticated> App::Authenticate(const Request& req) {
    auto token = BearerToken(req);
    if (token.empty()) return std::nullopt;
    auto now = clock_.Now();
    return store_.Read([&](SqlConn& c) { return Store::Authenticate(c, token, now); });
}

std::optional<Response> App::Limit(std::initializer_list<std::pair<std::string, std::int64_t>> keys,
                                   bool plainText) {
    auto now = clock_.Now();
    std::int64_t retry = 0;
    // The loop goes on after a refusal, so the attempt is counted under each key, and the longest
    // wait is reported: waits of 40 and 300 give 300.
    for (const auto& [key, limit] : keys) {
        auto hit =
            store_.Read([&](SqlConn& c) { return Store::Hit(c, key, limit, config_.limitWindow, now); });
        if (!hit.allowed) retry = std::max(retry, hit.retryAfter);
    }
    if (retry == 0) return std::nullopt;
    log::Warn("rate_limited", {{"retry_after", std::to_string(retry)}});
    return RateLimited(retry, plainText);
}

// The first caller computes the hash while concurrent callers wait. If hashing throws, the
// once-flag stays unset and the next call tries again.
const std::string& App::DummyHash() {
    // Checking a password of an unknown name costs as much as of a known one.
    std::call_once(dummyOnce_, [&] { dummyHash_ = hasher_.Hash(NewToken()); });
    return dummyHash_;
}

void App::QueueLinkMail(SqlConn& c, const std::string& uid, const std::string& email,
                        const std::string& purpose) {
    auto now = clock_.Now();
    // Any purpose other than "verify" gets the reset lifetime, link and text.
    bool verify = purpose == "verify";
    auto token =
        Store::NewLinkToken(c, uid, purpose, now + (verify ? config_.verifyTokenTtl : config_.resetTokenTtl));
    // LoadConfig strips trailing slashes from publicUrl, so the joined link has no double slash
    // here.
    std::string link = config_.publicUrl + (verify ? "/v1/verify?token=" : "/v1/reset?token=") + token;
    std::string subject = verify ? "Verify your Vantorel address" : "Reset your Vantorel password";
    std::string body =
        verify ? "Hello,\n\nopen this link to verify your address for Vantorel:\n\n" + link +
                     "\n\nThe link works once, for 24 hours. If you did not sign up, ignore this mail.\n"
               : "Hello,\n\nopen this link to choose a new Vantorel password:\n\n" + link +
                     "\n\nThe link works once, for 1 hour. If you did not ask for it, ignore this mail;"
                     " your password stays as it is.\n";
    Store::EnqueueMail(c, email, subject, body, now);
}

}  // namespace vtc
