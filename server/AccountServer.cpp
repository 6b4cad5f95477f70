// POST /account.php: the basic login's form protocol. Its reply words are what the app compares.
#include "App.h"
#include "Log.h"
#include "Text.h"

namespace vtc {
namespace {

constexpr std::size_t kMaxName = 64;
// Bounds the password and the hint alike, counted in bytes.
constexpr std::size_t kMaxSecret = 1024;

// Refuses control characters, DEL and the single quote. The loop reads unsigned char so that bytes
// from 0x80 up, as in UTF-8 letters, pass; as negative signed values they would fall below 0x20.
bool NameAllowed(const std::string& name) {
    if (name.empty() || name.size() > kMaxName) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '\'') return false;
    return true;
}

// Outcomes such as "fail" and "taken" also go out with status 200, as the body word carries the
// result.
Response Word(std::string word) {
    return TextReply(http::status::ok, std::move(word));
}

Response Refused(http::status status, std::string body) {
    return TextReply(status, std::move(body));
}

}  // namespace

Response App::AccountServer(const Call& call) {
    if (call.req.method() != http::verb::post) return Refused(http::status::method_not_allowed, "use POST");
    auto form = ParseForm(call.req.body());
    if (!form) return Refused(http::status::bad_request, "bad form");
    // The pointer leads into form, so it is valid only while form lives and is unchanged; null
    // means the field was not sent.
    auto field = [&](const char* name) -> const std::string* {
        auto it = form->find(name);
        return it == form->end() ? nullptr : &it->second;
    };
    const std::string* action = field("action");
    const std::string* username = field("username");
    if (!action || !username) return Refused(http::status::bad_request, "missing field");
    auto now = clock_.Now();

    // A hint is asked for without a password, so this branch ends before that field is required.
    // An unknown name and an empty hint both answer "fail".
    if (*action == "hint") {
        if (auto refused = Limit({{"legacy-hint:addr:" + call.client, config_.limitPerAddress}}, true))
            return *refused;
        auto account = store_.Read([&](SqlConn& c) { return Store::GetLegacy(c, *username); });
        return Word(account && !account->hint.empty() ? account->hint : "fail");
    }

    const std::string* password = field("password");
    if (!password) return Refused(http::status::bad_request, "missing field");

    if (*action == "register") {
        const std::string* hint = field("passwordhint");
        if (!hint) return Refused(http::status::bad_request, "missing field");
        if (auto refused = Limit({{"legacy-register:addr:" + call.client, config_.limitPerAddress}}, true))
            return *refused;
        if (!NameAllowed(*username) || password->empty() || password->size() > kMaxSecret || hint->empty() ||
            hint->size() > kMaxSecret)
            return Word("invalid");
        // Hashed before the transaction opens, so the store is not held for the length of the
        // hashing.
        auto hash = hasher_.Hash(*password);
        bool created =
            store_.Tx([&](SqlConn& c) { return Store::CreateLegacy(c, *username, hash, *hint, now); });
        return Word(created ? "success" : "taken");
    }

    if (*action != "login" && *action != "save" && *action != "load")
        return Refused(http::status::bad_request, "unknown action");
    const std::string* data = field("data");
    // Tested ahead of the limit below, so a save without data returns before Limit is called.
    if (*action == "save" && !data) return Refused(http::status::bad_request, "missing field");

    // Every password check counts, so that save and load are no way around the login limit.
    if (auto refused = Limit({{"legacy:acct:" + *username, config_.limitPerAccount},
                              {"legacy:addr:" + call.client, config_.limitPerAddress}},
                             true))
        return *refused;
    auto account = store_.Read([&](SqlConn& c) { return Store::GetLegacy(c, *username); });
    // An overlong password is turned down before any hashing. For an unknown name Verify runs on
    // DummyHash(), so that case costs a hash check too, and the closing test of account keeps ok
    // false whatever Verify returned.
    bool ok = password->size() <= kMaxSecret &&
              hasher_.Verify(account ? account->passwordHash : DummyHash(), *password) && account;
    if (*action == "login") return Word(ok ? "Logged in" : "fail");
    if (!ok) return Refused(http::status::unauthorized, "unauthorized");
    if (*action == "save") {
        store_.Tx([&](SqlConn& c) { Store::SaveLegacyData(c, *username, *data); });
        return Word("saved");
    }
    // ok implies that account holds a value, so it can be dereferenced here; an account with no
    // saved data answers "notfound".
    return Word(account->data ? *account->data : "notfound");
}

}  // namespace vtc
