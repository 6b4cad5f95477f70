// Hosted accounts on the `Cloud` screen against a real server: signing up, verifying, logging in and
// out, the per-run limits, and the sign-in kept across restarts.
#ifdef VT_CLOUD_BINARY
#include <gtest/gtest.h>

#include "online/Cloud.h"
#include "online/online_fixture.h"
#include "platform/Platform.h"
#include "platform/services/AuthService.h"

namespace vantorel {
namespace {

using testing::OnlineFixture;

// Gives the tests two views besides the screen: the signed-in user as the app's auth service holds
// it, and the requests the server really received. Checking both tells a refusal made on the
// screen from one made by the server.
struct Accounts : OnlineFixture {
    // Null when nobody is signed in, so a test asserts on it before reading the address or the
    // verified flag.
    const vt::CloudUser* User() { return app->Platform().auth->CurrentUser(); }
    // Counts log entries, which read like "POST /v1/accounts/refresh 200". The space added after
    // the path ends the match there, so a longer path with the same beginning is not counted. The
    // status is not looked at: refused requests count as well.
    std::size_t Posts(const std::string& path) {
        std::size_t n = 0;
        for (const std::string& r : Requests())
            if (r.rfind("POST " + path + " ", 0) == 0) ++n;
        return n;
    }
};

TEST_F(Accounts, SignUpChecksInOrderAndSendsTheTrimmedAddress) {
    LaunchOnline();
    OpenCloud();
    Press("Cloud/Login/SignUpButton");
    // Several rows break more than one rule, and the message shows which check comes first. An
    // empty password is also too short and differs from "secret1", yet the answer is about the
    // missing password. An empty confirmation also fails to match, yet the answer asks for it.
    // "12345" is confirmed correctly, so only its length can be at fault.
    struct Case {
        const char *email, *password, *confirm, *message;
    } cases[] = {
        {"", "secret1", "secret1", "Please enter a valid email address."},
        {"ann.example.org", "secret1", "secret1", "Please enter a valid email address."},
        {"ann@example.org", "", "secret1", "Please enter a new password."},
        {"ann@example.org", "12345", "12345", "Password must be at least 6 characters."},
        {"ann@example.org", "secret1", "", "Please confirm your password."},
        {"ann@example.org", "secret1", "Secret1", "Passwords do not match."},
    };
    for (const Case& c : cases) {
        Type("Cloud/Signup/EmailInput", c.email);
        Type("Cloud/Signup/NewPasswordInput", c.password);
        Type("Cloud/Signup/ConfirmPasswordInput", c.confirm);
        Press("Cloud/Signup/SignUpButton");
        EXPECT_EQ(Text("Cloud/Signup/SignupMsg"), c.message) << c.email << " / " << c.password;
    }
    EXPECT_EQ(Posts("/v1/accounts/signup"), 0u);  // refusals send nothing and count nothing

    std::string email = NewEmail("trim");
    // Blanks and a tab surround the address; the comparison of the user's email with the bare
    // address further down proves they were cut off before sending.
    Type("Cloud/Signup/EmailInput", "  " + email + " \t");
    Type("Cloud/Signup/NewPasswordInput", "123456");  // exactly six is enough
    Type("Cloud/Signup/ConfirmPasswordInput", "123456");
    Press("Cloud/Signup/SignUpButton");
    // Read before the wait, because the server's answer replaces this text. The button is off
    // meanwhile, so a second press cannot send the form twice.
    EXPECT_EQ(Text("Cloud/Signup/SignupMsg"), "Registering...");
    EXPECT_FALSE(Interactable("Cloud/Signup/SignUpButton"));
    NetWait();
    EXPECT_EQ(
        Text("Cloud/Signup/SignupMsg"),
        "We've sent you an email with a link to activate your account! If you have not received an email "
        "yet, please check your spam/junk folder.");
    EXPECT_FALSE(Visible("Cloud/Signup/SignUpButton"));
    EXPECT_TRUE(Visible("Cloud/Signup/ResendVerificationEmailButton"));
    EXPECT_TRUE(Visible("Cloud/Signup/LoginButton"));
    EXPECT_FALSE(Interactable("Cloud/Signup/EmailInput"));
    ASSERT_NE(User(), nullptr);  // the new, unverified user stays signed in
    EXPECT_EQ(User()->email, email);
    EXPECT_FALSE(User()->emailVerified);
    server->WaitMail(email);                       // the server's mailer writes the outbox beside the request
    EXPECT_EQ(server->MailsTo(email).size(), 1u);  // one verification mail, not two

    // Back to the log-in panel and to sign-up again: an empty form.
    Press("Cloud/Signup/LoginButton");
    EXPECT_TRUE(Visible("Cloud/Login"));
    Press("Cloud/Login/SignUpButton");
    EXPECT_EQ(Text("Cloud/Signup/EmailInput"), "");
    EXPECT_EQ(Text("Cloud/Signup/SignupMsg"), "");
    EXPECT_TRUE(Visible("Cloud/Signup/SignUpButton"));
    EXPECT_FALSE(Visible("Cloud/Signup/ResendVerificationEmailButton"));
}

TEST_F(Accounts, ATakenAddressIsSaidAndTheSixthSignUpOfARunDoesNothing) {
    std::string email = NewEmail("taken");
    // Made straight on the server, so it uses up none of the five sign-ups the app allows in a
    // run. The address is left unverified, which is enough for it to be taken.
    vtc::test::SignUp(*server, email, false);
    LaunchOnline();
    OpenCloud();
    Press("Cloud/Login/SignUpButton");
    // Refused sign-ups count towards the limit too. Each of the five reaches the server, and the
    // button must come back after each or the next press would do nothing.
    for (int i = 1; i <= 5; ++i) {
        Type("Cloud/Signup/EmailInput", email);
        Type("Cloud/Signup/NewPasswordInput", "secret1");
        Type("Cloud/Signup/ConfirmPasswordInput", "secret1");
        Press("Cloud/Signup/SignUpButton");
        NetWait();
        EXPECT_EQ(Text("Cloud/Signup/SignupMsg"), "This email address already has an account.");
        EXPECT_TRUE(Interactable("Cloud/Signup/SignUpButton"));
    }
    // Another address, so that a sixth request would not be bound to get the same refusal. The old
    // message together with a count still at 5 shows that the press was dropped in the app.
    Type("Cloud/Signup/EmailInput", "someone.else@example.org");
    Press("Cloud/Signup/SignUpButton");
    NetWait();
    EXPECT_EQ(Posts("/v1/accounts/signup"), 5u);
    EXPECT_EQ(Text("Cloud/Signup/SignupMsg"), "This email address already has an account.");  // unchanged
}

TEST_F(Accounts, ResendsCountEveryPressAndStopAtFive) {
    LaunchOnline();
    OpenCloud();
    // The method is called on the component itself because the resend button is hidden until a
    // sign-up has succeeded.
    auto* cloud = Ui("Cloud").GetComponent<Cloud>();
    ASSERT_NE(cloud, nullptr);
    cloud->ResendVerificationEmail();  // nobody signed in: uses one up all the same
    EXPECT_EQ(cloud->sendVerificationEmailCounter, 1);
    std::string email = NewEmail("resend");
    SignUpOnScreen(email);
    // The call above left the counter at 1, so these six presses take it from 2 to 7. Values 2 to
    // 5 each send a request, which makes four; 6 and 7 only count.
    for (int i = 0; i < 6; ++i) Press("Cloud/Signup/ResendVerificationEmailButton");
    NetWait();
    EXPECT_EQ(cloud->sendVerificationEmailCounter, 7);
    EXPECT_EQ(Posts("/v1/accounts/verification"), 4u);  // presses 2 to 5
    // The logged number is the counter's value, so 5 is the last one that gets as far as
    // resending.
    EXPECT_TRUE(Logged("resending: 5"));
    EXPECT_FALSE(Logged("resending: 6"));
    EXPECT_EQ(Text("Cloud/Signup/SignupMsg"),
              "Resent verification email! If you have not received an email yet, please check your spam/junk "
              "folder.");

    // The unverified user is still the current one after a restart, and the screen offers only the log-in.
    Relaunch();
    ASSERT_NE(User(), nullptr);
    OpenCloud();
    EXPECT_TRUE(Visible("Cloud/Login"));
    EXPECT_FALSE(Visible("Cloud/Loggedin"));
}

// The opposite of signing up, where the new unverified user stays signed in: a log-in with such an
// address leaves no user behind, and the buttons are usable again.
TEST_F(Accounts, AnUnverifiedAddressIsSignedOutAtOnce) {
    std::string email = NewEmail("unverified");
    vtc::test::SignUp(*server, email, false);
    LaunchOnline();
    OpenCloud();
    LogInOnScreen(email);
    EXPECT_EQ(Text("Cloud/Login/LoginMsg"), "Email address is not verified.");
    EXPECT_EQ(User(), nullptr);
    EXPECT_TRUE(Interactable("Cloud/Login/LoginButton"));
    EXPECT_TRUE(Interactable("Cloud/Login/ForgotPassword"));
    // Nothing of it is kept for the next start either.
    Relaunch();
    EXPECT_EQ(User(), nullptr);
}

TEST_F(Accounts, LogInWaitsThreeSecondsAndTheSignInIsKeptAcrossRestarts) {
    std::string email = NewEmail("Kept");  // the server keeps it in small letters
    // The first four letters, "Kept", are swapped for "kept", so the account exists in small
    // letters while the test types the capital. The logged-in panel must later show the account's
    // spelling and not the typed one.
    vtc::test::SignUp(*server, "kept" + email.substr(4), true);
    LaunchOnline();
    OpenCloud();
    Type("Cloud/Login/EmailInput", email);
    Type("Cloud/Login/PasswordInput", "secret1");
    Press("Cloud/Login/LoginButton");
    EXPECT_EQ(Text("Cloud/Login/LoginMsg"), "Logging in...");
    for (const char* b : {"LoginButton", "SignUpButton", "ForgotPassword"})
        EXPECT_FALSE(Interactable(std::string("Cloud/Login/") + b));
    NetWait();
    EXPECT_EQ(Text("Cloud/Login/LoginMsg"), "Logged in! Redirecting...");
    // 2.9 seconds and then 3.1 in all: the panel must change between the two, a tenth of a second
    // either side of the three-second delay.
    Advance(2.9);
    EXPECT_TRUE(Visible("Cloud/Login"));
    Advance(0.2);
    EXPECT_FALSE(Visible("Cloud/Login"));
    EXPECT_TRUE(Visible("Cloud/Loggedin"));
    EXPECT_EQ(Text("Cloud/Loggedin/LoggedinEmail"), "kept" + email.substr(4));

    Relaunch();
    OpenCloud();
    EXPECT_TRUE(Visible("Cloud/Loggedin"));  // at the screen's creation, without asking the server
    EXPECT_EQ(Text("Cloud/Loggedin/LoggedinEmail"), "kept" + email.substr(4));
    // At most one and not exactly one, so the test does not depend on whether the readiness check
    // has already arrived.
    EXPECT_TRUE(Requests().size() <= 1u);  // the start-up's readiness check only
}

TEST_F(Accounts, FailedLogInsAndResetsStopAtTheirLimits) {
    std::string email = NewEmail("limits");
    vtc::test::SignUp(*server, email, true);
    LaunchOnline();
    OpenCloud();
    // This press and the next are refused on the screen, first for the address and then for the
    // password. They use up no attempt, since all five wrong passwords below still reach the
    // server.
    Press("Cloud/Login/LoginButton");
    EXPECT_EQ(Text("Cloud/Login/LoginMsg"), "Please enter a valid email address.");
    Type("Cloud/Login/EmailInput", email);
    Press("Cloud/Login/LoginButton");
    EXPECT_EQ(Text("Cloud/Login/LoginMsg"), "Please enter a password.");
    for (int i = 0; i < 5; ++i) {
        Type("Cloud/Login/PasswordInput", "wrong-password");
        Press("Cloud/Login/LoginButton");
        NetWait();
        EXPECT_EQ(Text("Cloud/Login/LoginMsg"), "Log in failed.");
    }
    Type("Cloud/Login/PasswordInput", "secret1");  // right, but the run's five are used up
    Press("Cloud/Login/LoginButton");
    NetWait();
    // The sixth press sent nothing, so the message is still that of the fifth failure, and the
    // right password signed nobody in.
    EXPECT_EQ(Posts("/v1/accounts/signin"), 5u);
    EXPECT_EQ(Text("Cloud/Login/LoginMsg"), "Log in failed.");
    EXPECT_EQ(User(), nullptr);

    // Refused before sending and not counted: of the four presses with a good address that follow,
    // three are still sent and only the fourth is dropped.
    Type("Cloud/Login/EmailInput", " no-at-sign ");
    Press("Cloud/Login/ForgotPassword");
    EXPECT_EQ(Text("Cloud/Login/LoginMsg"), "Please enter a valid email address.");
    Type("Cloud/Login/EmailInput", email);
    for (int i = 0; i < 4; ++i) Press("Cloud/Login/ForgotPassword");
    NetWait();
    EXPECT_EQ(Posts("/v1/accounts/password-reset"), 3u);
    EXPECT_EQ(Text("Cloud/Login/LoginMsg"), "Password reset email sent.");
    // One verification mail from the sign-up and three resets. The mails are written beside the
    // requests, so the count is polled instead of read once.
    EXPECT_TRUE(vtc::test::Eventually([&] { return server->MailsTo(email).size() == 4u; }));  // 1 + 3
}

TEST_F(Accounts, LogOutEndsTheSessionOnTheServerAndReturnsToTheLogInPanel) {
    std::string email = NewEmail("logout");
    LaunchOnline();
    LoggedIn(email);
    ASSERT_TRUE(Visible("Cloud/Loggedin"));
    std::string token;
    {
        // The renewal token is copied out before logging out, because logging out deletes this
        // entry. The test needs it at the end to ask the server about the ended session.
        auto stored = app->Platform().credentials->Get("cloud.session");
        ASSERT_TRUE(stored);
        token = vtc::test::JsonField(*stored, "refreshToken");
    }
    Press("Cloud/Loggedin/LogOut");
    // All of this holds before the wait for the network: the app forgets the user at the press and
    // does not need the server's answer for it.
    EXPECT_EQ(Text("Cloud/Loggedin/LoggedinMsg"), "Logged out! Redirecting...");
    EXPECT_TRUE(Visible("Cloud/Loggedin/lock"));
    EXPECT_EQ(User(), nullptr);
    NetWait();
    // 1.45 seconds and then 1.55 in all, either side of the one and a half seconds that the
    // farewell message stays up.
    Advance(1.45);
    EXPECT_TRUE(Visible("Cloud/Loggedin"));
    Advance(0.1);
    EXPECT_TRUE(Visible("Cloud/Login"));
    EXPECT_FALSE(Visible("Cloud/Loggedin"));
    EXPECT_EQ(Text("Cloud/Login/EmailInput"), "");
    EXPECT_EQ(Text("Cloud/Login/LoginMsg"), "");
    EXPECT_TRUE(Interactable("Cloud/Login/LoginButton"));
    EXPECT_FALSE(app->Platform().credentials->Get("cloud.session"));
    // The server ended the session: its renewal token no longer works.
    auto refresh =
        server->client().PostJson("/v1/accounts/refresh", R"({"refreshToken":")" + token + R"("})");
    EXPECT_EQ(refresh.status, 400);
}

}  // namespace
}  // namespace vantorel
#endif
