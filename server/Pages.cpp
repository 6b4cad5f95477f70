// The pages that links in mails open: verifying an address and choosing a new password.
#include "App.h"
#include "Log.h"
#include "Text.h"

namespace vtc {
namespace {

// Both arguments go into the markup as they are. A caller must pass fixed text, or run values from
// a request through HtmlEscape first, as the token and the error text are below.
std::string Page(std::string_view title, std::string_view inner) {
    return "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
           "<title>" +
           std::string(title) +
           " – Vantorel</title><style>"
           "body{font-family:system-ui,sans-serif;background:#fdf6ee;color:#3b2f2a;display:flex;"
           "justify-content:center;padding:3em 1em}main{background:#fff;border-radius:16px;padding:2em;"
           "max-width:24em;box-shadow:0 2px 12px #0002}h1{font-size:1.4em}label{display:block;margin:.8em 0 "
           ".2em}"
           "input{width:100%;padding:.5em;box-sizing:border-box}button{margin-top:1.2em;padding:.6em 1.4em;"
           "border:0;border-radius:8px;background:#e58fa7;color:#fff;font-size:1em}.error{color:#ba0004}"
           "</style></head><body><main><h1>" +
           std::string(title) + "</h1>" + std::string(inner) + "</main></body></html>";
}

// One answer for a form that cannot be parsed and for a token that fails its peek or its spend, so
// the visitor is not told which of them happened.
Response Invalid() {
    return HtmlReply(http::status::bad_request,
                     Page("Link not valid", "<p id=\"result\">This link is invalid or has expired.</p>"));
}

// An empty error leaves out the error paragraph. The token travels in a hidden field, so a form
// shown again after a rejected password can still be submitted without reopening the link.
std::string ResetForm(const std::string& token, std::string_view error) {
    std::string inner;
    if (!error.empty()) inner += "<p class=\"error\" id=\"error\">" + HtmlEscape(error) + "</p>";
    inner +=
        "<form method=\"post\" action=\"/v1/reset\"><input type=\"hidden\" name=\"token\" value=\"" +
        HtmlEscape(token) +
        "\"><label for=\"password\">New password</label>"
        "<input id=\"password\" name=\"password\" type=\"password\" autocomplete=\"new-password\" required>"
        "<label for=\"confirm\">Confirm the new password</label>"
        "<input id=\"confirm\" name=\"confirm\" type=\"password\" autocomplete=\"new-password\" required>"
        "<button type=\"submit\">Change password</button></form>";
    return Page("Choose a new password", inner);
}

}  // namespace

// The page "verify" confirms an address; any other value is handled as the password reset. On
// both, GET only peeks at the token and shows a form, and POST is what spends it.
Response App::Pages(const Call& call, std::string_view page) {
    const auto& req = call.req;
    // Read once, so that the peek and the spend judge expiry against the same moment, however long
    // the hashing between them takes.
    auto now = clock_.Now();
    bool isPost = req.method() == http::verb::post;
    if (!isPost && req.method() != http::verb::get)
        return ErrorReply(http::status::method_not_allowed, "METHOD_NOT_ALLOWED", "Use GET or POST.");
    std::map<std::string, std::string> form;
    if (isPost) {
        auto parsed = ParseForm(req.body());
        if (!parsed) return Invalid();
        form = std::move(*parsed);
    }
    // A POST without a token field yields an empty string, because the map inserts a missing key,
    // and then goes through the same token check as a wrong one.
    std::string token = isPost ? form["token"] : QueryParam(call.query, "token");

    if (page == "verify") {
        if (!isPost) {
            // Opening the link spends nothing: mail scanners fetch links too.
            if (!store_.Read([&](SqlConn& c) { return Store::PeekLinkToken(c, token, "verify", now); }))
                return Invalid();
            return HtmlReply(
                http::status::ok,
                Page("Verify your address",
                     "<p>Press the button to verify the address of your Vantorel account.</p>"
                     "<form method=\"post\" action=\"/v1/verify\"><input type=\"hidden\" name=\"token\" "
                     "value=\"" +
                         HtmlEscape(token) + "\"><button type=\"submit\">Verify my address</button></form>"));
        }
        // Spending the token and marking the address share one transaction, so the link is not
        // used up without its effect.
        auto uid = store_.Tx([&](SqlConn& c) {
            auto spent = Store::SpendLinkToken(c, token, "verify", now);
            if (spent) Store::SetVerified(c, *spent);
            return spent;
        });
        if (!uid) return Invalid();
        log::Info("address_verified", {{"uid", *uid}});
        return HtmlReply(http::status::ok, Page("Address verified",
                                                "<p id=\"result\">Your address is verified. You can sign in "
                                                "to Vantorel now.</p>"));
    }

    // reset
    if (!isPost) {
        if (!store_.Read([&](SqlConn& c) { return Store::PeekLinkToken(c, token, "reset", now); }))
            return Invalid();
        return HtmlReply(http::status::ok, ResetForm(token, ""));
    }
    // This reference stays valid when the lookup of "confirm" below inserts a missing key, because
    // std::map does not move its elements.
    const auto& password = form["password"];
    // The limits count UTF-16 units, not bytes or visible characters: five plain letters are
    // refused and six pass, while three emoji of two units each also reach 6.
    auto units = Utf16Length(password);
    if (units < 6 || units > 1024)
        return HtmlReply(
            http::status::bad_request,
            ResetForm(token, "The password must have at least 6 characters (and at most 1024)."));
    if (password != form["confirm"])
        return HtmlReply(http::status::bad_request, ResetForm(token, "The two passwords do not match."));
    // Turns a bad token away before the expensive hash. The password checks come earlier and spend
    // nothing, so a typing mistake leaves the link usable.
    if (!store_.Read([&](SqlConn& c) { return Store::PeekLinkToken(c, token, "reset", now); }))
        return Invalid();
    // Hashed outside the transaction, so that the slow computation does not hold the database's
    // write lock.
    auto hash = hasher_.Hash(password);
    // The token, the new hash and the end of the old sessions belong together: without the shared
    // transaction a failure could leave the password changed and the old sign-ins alive.
    auto uid = store_.Tx([&](SqlConn& c) {
        auto spent = Store::SpendLinkToken(c, token, "reset", now);
        if (spent) {
            Store::SetPasswordHash(c, *spent, hash);
            Store::RevokeAllSessions(c, *spent);
        }
        return spent;
    });
    // The peek reserves nothing, so another request may have used the token since. In that case
    // neither the password nor the sessions were touched.
    if (!uid) return Invalid();
    log::Info("password_reset", {{"uid", *uid}});
    return HtmlReply(http::status::ok,
                     Page("Password changed",
                          "<p id=\"result\">Your password has been changed. Sign in to Vantorel "
                          "with the new one; every other sign-in has ended.</p>"));
}

}  // namespace vtc
