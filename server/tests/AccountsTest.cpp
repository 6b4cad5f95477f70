// Accounts over real HTTP: sign-up, sign-in, the mail links, tokens and their lifetimes.
#include "Fixture.h"

namespace vtc::test {
namespace {

// Exercises the account endpoints as a client would: requests go over HTTP, links are taken from
// the mails the server writes, and lifetimes are tested by moving the server's clock instead of
// waiting. Tests use SignUp to get an account with its tokens, then check both the answer at hand
// and what later requests with the old tokens or passwords do. Credentials builds the JSON body by
// plain joining, so its arguments must hold no quotes or backslashes.
std::string Credentials(const std::string& email, const std::string& password) {
    return "{\"email\":\"" + email + "\",\"password\":\"" + password + "\"}";
}

class Accounts : public ServerTest {};

// Covers what sign-up normalises, what it refuses and what it hands out. The addresses and
// passwords sit on both sides of each limit.
TEST_P(Accounts, SignUpGivesAnUnverifiedSessionAndOneAccountPerAddress) {
    auto c = client();
    // The address is stored trimmed and in lower case, and "secret" has exactly the 6 characters
    // that are the least allowed.
    auto r = c.PostJson("/v1/accounts/signup", Credentials("  Ann.Lee@Example.org ", "secret"));
    ASSERT_EQ(r.status, 201) << r.body;
    EXPECT_EQ(JsonField(r.body, "email"), "ann.lee@example.org");
    EXPECT_EQ(JsonField(r.body, "emailVerified"), "false");
    EXPECT_EQ(JsonField(r.body, "expiresIn"), "3600");
    EXPECT_EQ(JsonField(r.body, "uid").size(), 20u);
    // Later tests build made-up tokens of this same length, so that they are refused for being
    // unknown and not for their length.
    EXPECT_EQ(JsonField(r.body, "accessToken").size(), 43u);

    // Differs from the first address in case alone, so it must meet the same account and get a
    // conflict.
    auto again = c.PostJson("/v1/accounts/signup", Credentials("ANN.LEE@example.org", "another1"));
    EXPECT_EQ(again.status, 409);
    EXPECT_EQ(again.body,
              R"({"error":{"code":"EMAIL_EXISTS","message":"This address already has an account."}})");

    // 5 characters are one too few, and the 1025 below are refused as too long.
    EXPECT_EQ(c.PostJson("/v1/accounts/signup", Credentials("bob@example.org", "12345")).status, 400);
    EXPECT_EQ(
        c.PostJson("/v1/accounts/signup", Credentials("bob@example.org", std::string(1025, 'p'))).status,
        400);
    auto weak = c.PostJson("/v1/accounts/signup", Credentials("bob@example.org", "12345"));
    EXPECT_EQ(JsonField(weak.body, "code"), "WEAK_PASSWORD");
    // No domain, a comma, a space, brackets and an empty address: each must be named as a bad
    // address, although the password is long enough.
    for (std::string bad : {"bob", "bob,x@example.org", "bob x@example.org", "b[o]b@example.org", ""}) {
        auto refused = c.PostJson("/v1/accounts/signup", Credentials(bad, "secret1"));
        EXPECT_EQ(refused.status, 400) << bad;
        EXPECT_EQ(JsonField(refused.body, "code"), "INVALID_EMAIL") << bad;
    }
    // Valid JSON with a number where the address belongs is refused just like text that is no
    // JSON.
    EXPECT_EQ(c.PostJson("/v1/accounts/signup", "{\"email\":1,\"password\":\"secret1\"}").status, 400);
    EXPECT_EQ(c.PostJson("/v1/accounts/signup", "not json").status, 400);
    // The same address now succeeds, which shows that none of the refused attempts above left an
    // account behind.
    EXPECT_EQ(c.PostJson("/v1/accounts/signup", Credentials("bob@example.org", "123456")).status, 201);
}

TEST_P(Accounts, SignInAndTheCurrentUserFollowVerification) {
    auto c = client();
    auto a = SignUp(server(), "cara@example.org", false);
    // A wrong password and an unknown address get the same status.
    EXPECT_EQ(c.PostJson("/v1/accounts/signin", Credentials("cara@example.org", "wrong12")).status, 401);
    EXPECT_EQ(c.PostJson("/v1/accounts/signin", Credentials("nobody@example.org", "secret1")).status, 401);
    auto in = c.PostJson("/v1/accounts/signin", Credentials(" CARA@example.org", "secret1"));
    ASSERT_EQ(in.status, 200) << in.body;
    EXPECT_EQ(JsonField(in.body, "emailVerified"), "false");
    auto token = JsonField(in.body, "accessToken");

    EXPECT_EQ(JsonField(c.Get("/v1/accounts/me", token).body, "emailVerified"), "false");
    // Follows the mailed link for this address; the session opened above stays in use, which lets
    // the next request show that the state is read afresh and not fixed in the token.
    VerifyThroughMail(server(), a.email);
    auto me = c.Get("/v1/accounts/me", token);  // the same token sees the change at once
    EXPECT_EQ(me.status, 200);
    EXPECT_EQ(JsonField(me.body, "emailVerified"), "true");
    EXPECT_EQ(JsonField(me.body, "uid"), a.uid);
    // Three ways to fail: no token at all, one of the wrong length, and one of the right length
    // that was never issued.
    EXPECT_EQ(c.Get("/v1/accounts/me").status, 401);
    EXPECT_EQ(c.Get("/v1/accounts/me", "x").status, 401);
    EXPECT_EQ(c.Get("/v1/accounts/me", std::string(43, 'A')).status, 401);
}

TEST_P(Accounts, VerificationLinkWorksOnceAndFor24Hours) {
    auto c = client();
    auto a = SignUp(server(), "dan@example.org", false);
    auto link = LinkIn(server().WaitMail(a.email));
    // The link must start with the server's own public address, or a reader of the mail could not
    // open it.
    ASSERT_EQ(link.rfind(server().url() + "/v1/verify?token=", 0), 0u) << link;
    auto token = TokenIn(link);
    // Opening the page spends nothing; only the button does, once.
    EXPECT_EQ(c.Get("/v1/verify?token=" + token).status, 200);
    EXPECT_EQ(c.Get("/v1/verify?token=" + token).status, 200);
    auto first = c.PostForm("/v1/verify", {{"token", token}});
    EXPECT_EQ(first.status, 200);
    EXPECT_NE(first.body.find("Your address is verified."), std::string::npos);
    auto second = c.PostForm("/v1/verify", {{"token", token}});
    EXPECT_EQ(second.status, 400);
    EXPECT_NE(second.body.find("invalid or has expired"), std::string::npos);

    // A resent mail's link, opened after its day is over, does nothing.
    auto b = SignUp(server(), "eve@example.org", false);
    ASSERT_EQ(c.PostJson("/v1/accounts/verification", "", b.access).status, 202);
    // The sign-up mail is the first to this address, so the resent one is the second.
    auto resent = TokenIn(LinkIn(server().WaitMail(b.email, 2)));
    // 86,401 seconds, one more than the day the link lasts.
    server().Advance(24 * 3600 + 1);
    EXPECT_EQ(c.PostForm("/v1/verify", {{"token", resent}}).status, 400);
    // A new sign-in is needed to look at the state, since the access token from sign-up lasts
    // 3,600 seconds and is over too.
    auto in = c.PostJson("/v1/accounts/signin", Credentials(b.email, b.password));
    EXPECT_EQ(JsonField(in.body, "emailVerified"), "false");
    EXPECT_EQ(c.PostForm("/v1/verify", {{"token", "not-a-token"}}).status, 400);
    EXPECT_EQ(c.Get("/v1/verify").status, 400);
}

TEST_P(Accounts, AccessTokensExpireAndRefreshTokensRotate) {
    auto c = client();
    auto a = SignUp(server(), "fay@example.org", true);
    EXPECT_EQ(c.Get("/v1/accounts/me", a.access).status, 200);
    // Pins the exact end of the token's life: at 3,599 seconds it still works, and one second
    // later, at the 3,600 that expiresIn announced, it does not.
    server().Advance(3599);
    EXPECT_EQ(c.Get("/v1/accounts/me", a.access).status, 200);
    server().Advance(1);
    EXPECT_EQ(c.Get("/v1/accounts/me", a.access).status, 401);

    // The access token has run out by now, yet the refresh token still gives a new pair.
    auto r1 = c.PostJson("/v1/accounts/refresh", "{\"refreshToken\":\"" + a.refresh + "\"}");
    ASSERT_EQ(r1.status, 200) << r1.body;
    auto access2 = JsonField(r1.body, "accessToken"), refresh2 = JsonField(r1.body, "refreshToken");
    EXPECT_NE(refresh2, a.refresh);
    EXPECT_EQ(JsonField(r1.body, "emailVerified"), "true");
    EXPECT_EQ(c.Get("/v1/accounts/me", access2).status, 200);
    // Uses up refresh2 in its turn, so that the next step can present a token that has already
    // been exchanged.
    auto r2 = c.PostJson("/v1/accounts/refresh", "{\"refreshToken\":\"" + refresh2 + "\"}");
    ASSERT_EQ(r2.status, 200);
    auto access3 = JsonField(r2.body, "accessToken"), refresh3 = JsonField(r2.body, "refreshToken");

    // The rotated token comes back: the whole sign-in ends, the newest tokens included.
    auto reuse = c.PostJson("/v1/accounts/refresh", "{\"refreshToken\":\"" + refresh2 + "\"}");
    EXPECT_EQ(reuse.status, 400);
    EXPECT_EQ(JsonField(reuse.body, "code"), "INVALID_TOKEN");
    // access3 is fresh by the clock, so a 401 here can come from the ended session alone.
    EXPECT_EQ(c.Get("/v1/accounts/me", access3).status, 401);
    EXPECT_EQ(c.PostJson("/v1/accounts/refresh", "{\"refreshToken\":\"" + refresh3 + "\"}").status, 400);

    // Another sign-in of the same account is not touched.
    auto other = c.PostJson("/v1/accounts/signin", Credentials(a.email, a.password));
    EXPECT_EQ(c.Get("/v1/accounts/me", JsonField(other.body, "accessToken")).status, 200);

    // Refresh tokens have their own lifetime.
    auto late = JsonField(other.body, "refreshToken");
    // Moves on by 30 days, 2,592,000 seconds, after which this unused refresh token must be
    // refused.
    server().Advance(30 * 86400);
    EXPECT_EQ(c.PostJson("/v1/accounts/refresh", "{\"refreshToken\":\"" + late + "\"}").status, 400);
}

TEST_P(Accounts, SignOutRevokesTheSession) {
    auto c = client();
    auto a = SignUp(server(), "gus@example.org", true);
    // A second session of the same account, kept aside to show that signing out ends one session
    // and not the account's others.
    auto in = c.PostJson("/v1/accounts/signin", Credentials(a.email, a.password));
    EXPECT_EQ(c.PostJson("/v1/accounts/signout", "", a.access).status, 204);
    EXPECT_EQ(c.Get("/v1/accounts/me", a.access).status, 401);
    EXPECT_EQ(c.PostJson("/v1/accounts/refresh", "{\"refreshToken\":\"" + a.refresh + "\"}").status, 400);
    EXPECT_EQ(c.Get("/v1/accounts/me", JsonField(in.body, "accessToken")).status, 200);
    // The token was revoked by the first sign-out, so a second one is refused as unauthorized.
    EXPECT_EQ(c.PostJson("/v1/accounts/signout", "", a.access).status, 401);
}

// Follows a reset from the request to the new password, then checks that every earlier credential
// has stopped working and that an overdue link changes nothing.
TEST_P(Accounts, PasswordResetAnswersAlikeAndEndsEverySession) {
    auto c = client();
    auto a = SignUp(server(), "hal@example.org", true);
    auto known = c.PostJson("/v1/accounts/password-reset", "{\"email\":\"HAL@example.org\"}");
    // Status and body must match those for a known address, or the answer would tell who has an
    // account.
    auto unknown = c.PostJson("/v1/accounts/password-reset", "{\"email\":\"nobody@example.org\"}");
    EXPECT_EQ(known.status, 202);
    EXPECT_EQ(unknown.status, known.status);
    EXPECT_EQ(unknown.body, known.body);
    auto link = LinkIn(server().WaitMail(a.email, 2));
    ASSERT_NE(link.find("/v1/reset?token="), std::string::npos);
    // Looked at after the other reset mail has arrived, so the sending has had time to happen.
    EXPECT_TRUE(server().MailsTo("nobody@example.org").empty());
    auto token = TokenIn(link);

    auto form = c.Get("/v1/reset?token=" + token);
    EXPECT_EQ(form.status, 200);
    EXPECT_NE(form.body.find("name=\"password\""), std::string::npos);
    // Refused forms must not spend the link: the same token goes through a mismatch and a short
    // password and still works for the real change after them.
    auto mismatch =
        c.PostForm("/v1/reset", {{"token", token}, {"password", "newpass1"}, {"confirm", "newpass2"}});
    EXPECT_EQ(mismatch.status, 400);
    EXPECT_NE(mismatch.body.find("do not match"), std::string::npos);
    auto tooShort = c.PostForm("/v1/reset", {{"token", token}, {"password", "abc"}, {"confirm", "abc"}});
    EXPECT_NE(tooShort.body.find("at least 6"), std::string::npos);
    auto done =
        c.PostForm("/v1/reset", {{"token", token}, {"password", "newpass1"}, {"confirm", "newpass1"}});
    EXPECT_EQ(done.status, 200);
    EXPECT_NE(done.body.find("Your password has been changed."), std::string::npos);
    // "other12" is long enough and repeated correctly, so the spent token is the one reason left
    // for the 400.
    EXPECT_EQ(
        c.PostForm("/v1/reset", {{"token", token}, {"password", "other12"}, {"confirm", "other12"}}).status,
        400);

    EXPECT_EQ(c.Get("/v1/accounts/me", a.access).status, 401);
    EXPECT_EQ(c.PostJson("/v1/accounts/refresh", "{\"refreshToken\":\"" + a.refresh + "\"}").status, 400);
    EXPECT_EQ(c.PostJson("/v1/accounts/signin", Credentials(a.email, a.password)).status, 401);
    EXPECT_EQ(c.PostJson("/v1/accounts/signin", Credentials(a.email, "newpass1")).status, 200);

    // A reset link lasts an hour.
    c.PostJson("/v1/accounts/password-reset", "{\"email\":\"hal@example.org\"}");
    // The third mail to this address, after the one from sign-up and the first reset.
    auto late = TokenIn(LinkIn(server().WaitMail(a.email, 3)));
    // One second past the hour of 3,600; both the page and the form must now refuse the token.
    server().Advance(3601);
    EXPECT_EQ(c.Get("/v1/reset?token=" + late).status, 400);
    EXPECT_EQ(
        c.PostForm("/v1/reset", {{"token", late}, {"password", "late123"}, {"confirm", "late123"}}).status,
        400);
    // The password set earlier still works, so the overdue form did not change it.
    EXPECT_EQ(c.PostJson("/v1/accounts/signin", Credentials(a.email, "newpass1")).status, 200);
}

TEST_P(Accounts, ServiceEndpoints) {
    auto c = client();
    EXPECT_EQ(c.Get("/healthz").body, "ok");
    EXPECT_EQ(c.Get("/readyz").status, 200);
    EXPECT_EQ(c.Get("/nothing").status, 404);
    // A known path asked with the wrong method gives 405, unlike the unknown path above, which
    // gives 404.
    EXPECT_EQ(c.Get("/v1/accounts/signup").status, 405);
}

VT_ON_BOTH_STORES(Accounts);

}  // namespace
}  // namespace vtc::test
