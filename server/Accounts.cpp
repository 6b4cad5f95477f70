// Sign-up, sign-in, the current user, refresh, sign-out and the two mails.
#include "App.h"
#include "Log.h"
#include "Text.h"

namespace vtc {
namespace {

// The WEAK_PASSWORD message in signup spells out both bounds as text, so a change here needs one
// there.
constexpr std::size_t kMinPassword = 6;
constexpr std::size_t kMaxPassword = 1024;

Response BadRequest(std::string_view message) {
    return ErrorReply(http::status::bad_request, "BAD_REQUEST", message);
}

// Counts UTF-16 units rather than bytes: six letters "é" are 12 bytes in UTF-8 but 6 units, just
// enough, while an emoji outside the basic plane counts as two.
bool PasswordFits(const std::string& password) {
    auto n = Utf16Length(password);
    return n >= kMinPassword && n <= kMaxPassword;
}

}  // namespace

// Reads the user afresh after the caller's transaction has issued the tokens, so emailVerified is
// the stored value at reply time. An account removed in between gives 401 instead of a session.
// expiresIn is the lifetime of the access token, not of the refresh token.
Response App::Session(http::status status, const std::string& uid, const Tokens& tokens) {
    auto user = store_.Read([&](SqlConn& c) { return Store::UserByUid(c, uid); });
    if (!user) return ErrorReply(http::status::unauthorized, "UNAUTHORIZED", "The account is gone.");
    return JsonReply(status, JsonObject()
                                 .Str("uid", user->uid)
                                 .Str("email", user->email)
                                 .Raw("emailVerified", user->verified ? "true" : "false")
                                 .Str("accessToken", tokens.access)
                                 .Raw("expiresIn", std::to_string(config_.accessTokenTtl))
                                 .Str("refreshToken", tokens.refresh)
                                 .Done());
}

// Settles the action name and HTTP method first, so everything below can rely on a known action.
// The actions then fall into groups by what they need: a signed-in user, a refresh token, an email
// alone, or an email with a password. Each branch returns, and what reaches the end is signin.
Response App::Accounts(const Call& call, std::string_view action) {
    const auto& req = call.req;
    bool isGet = req.method() == http::verb::get;
    bool isPost = req.method() == http::verb::post;
    if (action == "me") {
        if (!isGet) return ErrorReply(http::status::method_not_allowed, "METHOD_NOT_ALLOWED", "Use GET.");
    } else if (action == "signup" || action == "signin" || action == "refresh" || action == "signout" ||
               action == "verification" || action == "password-reset") {
        if (!isPost) return ErrorReply(http::status::method_not_allowed, "METHOD_NOT_ALLOWED", "Use POST.");
    } else {
        return ErrorReply(http::status::not_found, "NOT_FOUND", "No such endpoint.");
    }
    // One reading of the clock serves the whole request, so a new user and its first session get
    // the same time.
    auto now = clock_.Now();
    const auto& body = req.body();

    if (action == "me" || action == "signout" || action == "verification") {
        auto who = Authenticate(req);
        if (!who) return ErrorReply(http::status::unauthorized, "UNAUTHORIZED", "Sign in first.");
        if (action == "me")
            return JsonReply(http::status::ok, JsonObject()
                                                   .Str("uid", who->uid)
                                                   .Str("email", who->email)
                                                   .Raw("emailVerified", who->verified ? "true" : "false")
                                                   .Done());
        if (action == "signout") {
            // Revokes the session this request was authenticated with, by its id; the user's other
            // sessions are not named here.
            store_.Tx([&](SqlConn& c) { Store::RevokeSession(c, who->sessionId); });
            return Reply(http::status::no_content, "", "application/json");
        }
        if (auto refused = Limit({{"verify:acct:" + who->uid, config_.limitPerAccount},
                                  {"verify:addr:" + call.client, config_.limitPerAddress}},
                                 false))
            return *refused;
        // An already verified user gets the same 202 and empty object, but no mail is queued. The
        // limit above has been applied by then either way.
        if (!who->verified) {
            store_.Tx([&](SqlConn& c) { QueueLinkMail(c, who->uid, who->email, "verify"); });
            // Kick follows the transaction, so the mail is queued before the mailer is woken.
            mailer_.Kick();
        }
        return JsonReply(http::status::accepted, "{}");
    }

    if (action == "refresh") {
        auto token = StringMember(body, "refreshToken");
        if (!token) return BadRequest("Expected {\"refreshToken\": \"...\"}.");
        // No Authenticate call comes before this: the refresh token in the body is the credential,
        // so a client whose access token has run out can still renew. The result pairs the uid
        // with the new tokens.
        auto renewed = store_.Tx([&](SqlConn& c) {
            return Store::Refresh(c, *token, now, config_.accessTokenTtl, config_.refreshTokenTtl);
        });
        if (!renewed)
            return ErrorReply(http::status::bad_request, "INVALID_TOKEN", "The refresh token is not valid.");
        return Session(http::status::ok, renewed->first, renewed->second);
    }

    auto rawEmail = StringMember(body, "email");
    if (!rawEmail) return BadRequest("Expected a JSON object with \"email\".");
    // An address that cannot be normalized leaves email empty and is not refused yet, because the
    // actions differ: signup answers INVALID_EMAIL, while password-reset and signin carry on to
    // their usual replies.
    auto email = NormalizeEmail(*rawEmail);

    if (action == "password-reset") {
        // Falls back to the address as typed, so requests with an unusable one are limited per
        // account key too.
        std::string key = email ? *email : *rawEmail;
        if (auto refused = Limit({{"reset:acct:" + key, config_.limitPerAccount},
                                  {"reset:addr:" + call.client, config_.limitPerAddress}},
                                 false))
            return *refused;
        if (email) {
            // Lookup and queueing share one transaction, which returns whether a mail was queued.
            // That decides only the Kick; the reply is the same 202 whether or not the address has
            // an account.
            bool queued = store_.Tx([&](SqlConn& c) {
                auto user = Store::UserByEmail(c, *email);
                if (user) QueueLinkMail(c, user->uid, user->email, "reset");
                return user.has_value();
            });
            if (queued) mailer_.Kick();
        }
        return JsonReply(http::status::accepted, "{}");
    }

    auto password = StringMember(body, "password");
    if (!password) return BadRequest("Expected a JSON object with \"email\" and \"password\".");

    if (action == "signup") {
        if (!email)
            return ErrorReply(http::status::bad_request, "INVALID_EMAIL", "This address cannot be used.");
        if (!PasswordFits(*password))
            return ErrorReply(http::status::bad_request, "WEAK_PASSWORD",
                              "The password must have 6 to 1024 characters.");
        if (auto refused = Limit({{"signup:acct:" + *email, config_.limitPerAccount},
                                  {"signup:addr:" + call.client, config_.limitPerAddress}},
                                 false))
            return *refused;
        // Done outside the transaction because hashing is slow by design and would otherwise hold
        // it open.
        auto hash = hasher_.Hash(*password);
        // The user, the first session and the verification mail are written in one transaction.
        // When CreateUser yields no uid, the lambda leaves before the other two, and the empty
        // result becomes the 409 below.
        auto created = store_.Tx([&](SqlConn& c) -> std::optional<std::pair<std::string, Tokens>> {
            auto uid = Store::CreateUser(c, *email, hash, now);
            if (!uid) return std::nullopt;
            auto tokens = Store::NewSession(c, *uid, now, config_.accessTokenTtl, config_.refreshTokenTtl);
            QueueLinkMail(c, *uid, *email, "verify");
            return std::make_pair(*uid, tokens);
        });
        if (!created)
            return ErrorReply(http::status::conflict, "EMAIL_EXISTS", "This address already has an account.");
        mailer_.Kick();
        log::Info("account_created", {{"uid", created->first}});
        return Session(http::status::created, created->first, created->second);
    }

    // signin
    std::string key = email ? *email : *rawEmail;
    // Applied before the lookup and the hash check, so a request over the limit costs neither.
    if (auto refused = Limit({{"signin:acct:" + key, config_.limitPerAccount},
                              {"signin:addr:" + call.client, config_.limitPerAddress}},
                             false))
        return *refused;
    auto user = email ? store_.Read([&](SqlConn& c) { return Store::UserByEmail(c, *email); }) : std::nullopt;
    // Verify runs even when there is no user, on DummyHash(), so an unknown address goes through
    // the same step as a wrong password and gets the same reply. The last operand makes ok imply
    // that user is set, which the dereferences below rely on.
    bool ok = hasher_.Verify(user ? user->passwordHash : DummyHash(), *password) && user;
    if (!ok)
        return ErrorReply(http::status::unauthorized, "INVALID_CREDENTIALS", "Wrong address or password.");
    auto tokens = store_.Tx([&](SqlConn& c) {
        return Store::NewSession(c, user->uid, now, config_.accessTokenTtl, config_.refreshTokenTtl);
    });
    return Session(http::status::ok, user->uid, tokens);
}

}  // namespace vtc
