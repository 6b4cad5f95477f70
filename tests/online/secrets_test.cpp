// No password or token of either login leaves the credential store: not in the log, the preferences, the
// saved state (which cloud saves upload) or anything the driver answers.
#ifdef VT_CLOUD_BINARY
#include <gtest/gtest.h>

#include "app/RunProgram.h"
#include "online/online_fixture.h"
#include "platform/Platform.h"
#include "platform/services/CredentialStore.h"

namespace vantorel {
namespace {

using testing::OnlineFixture;

struct Secrets : OnlineFixture {};

// Logs in to the hosted and the basic account with known passwords, makes a cloud save with each,
// then joins everything readable into one string and searches it for the secrets.
TEST_F(Secrets, StayInTheCredentialStore) {
    // Two different passwords, so a failed check tells which login's secret got out.
    const std::string hosted = "Hosted-Pass-7731", basic = "Basic-Pass-9917";
    std::string email = NewEmail("secret");
    LaunchOnline();
    LoggedIn(email, true, hosted);
    Press("Cloud/Loggedin/CloudSave");
    Press("Cloud/Loggedin/CloudSaveWarning/Panel/CloudSaveButton");
    NetWait();
    Advance(1.05);
    ASSERT_EQ(Text("Cloud/Loggedin/LoggedinMsg"), "Cloud save success.");
    Press("Cloud/Loggedin/AccountUIToggle(true)");
    Press("AccountUI/login/SignupUIButton");
    Type("AccountUI/signup/Username", "secretkeeper");
    Type("AccountUI/signup/Password", basic);
    Type("AccountUI/signup/PasswordHint", "hint");
    Press("AccountUI/signup/registerbutton");
    NetWait();
    Press("AccountUI/signup/SignupClose");
    Type("AccountUI/login/Username", "secretkeeper");
    Type("AccountUI/login/Password", basic);
    Press("AccountUI/login/loginButton");
    NetWait();
    Advance(2.05);
    Press("AccountUI/loggedin/cloudsave");
    Press("AccountUI/loggedin/cloudsaveUI/save");
    NetWait();
    ASSERT_EQ(Text("AccountUI/loggedin/cloudsaveUI/message"), "Your account has been saved!");

    // Shows that the secrets really are in the store; otherwise the searches below would pass for
    // values that were never kept.
    auto session = app->Platform().credentials->Get("cloud.session");
    ASSERT_TRUE(session);
    std::string refresh = vtc::test::JsonField(*session, "refreshToken");
    // The length also guards the search: an empty token would be found at position 0 of any
    // string.
    ASSERT_EQ(refresh.size(), 43u);
    EXPECT_EQ(app->Platform().credentials->Get("loginPassword"), basic);

    // Asked before the relaunch, while both logins are still live in memory. The two node commands
    // cover what the password fields themselves answer.
    std::string seen;
    for (const char* c : {R"({"cmd":"log"})", R"({"cmd":"prefs"})", R"({"cmd":"state"})", R"({"cmd":"net"})",
                          R"({"cmd":"node","path":"AccountUI/login/Password"})",
                          R"({"cmd":"node","path":"Cloud/Login/PasswordInput"})"})
        seen += Cmd(c) + "\n";
    Relaunch();  // what reached the disk
    seen += testing::ReadWholeFile(dataDir / "vantorel.log");
    seen += Cmd(R"({"cmd":"prefs"})");
    // Fetches the uploaded save as the basic user. The password goes out with the request, so the
    // body must neither echo it nor carry it inside the saved state.
    auto cloudText = server->client().PostForm(
        "/account.php", {{"username", "secretkeeper"}, {"password", basic}, {"action", "load"}});
    seen += cloudText.body;
    for (const std::string& secret : {hosted, basic, refresh})
        EXPECT_EQ(seen.find(secret), std::string::npos) << secret;
    EXPECT_NE(seen.find("secretkeeper"), std::string::npos);  // the check reads real output
}

}  // namespace
}  // namespace vantorel
#endif
