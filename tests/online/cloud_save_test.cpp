// The whole saved state saved to the cloud and loaded back, against a real server: the same text on
// another device, the per-run limit, what cannot be read, and a server that is down or hangs.
#ifdef VT_CLOUD_BINARY
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>

#include "core/state/StateJson.h"
#include "online/online_fixture.h"
#include "platform/Platform.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/AuthService.h"
#include "support/ChildProcess.h"
#include "support/FaultyDisk.h"

namespace vantorel {
namespace {

using testing::OnlineFixture;
using testing::Parse;

constexpr const char* kState =
    R"("coins": 812, "carrots": 7, "hmPoints": 312.25, "challengeModeHoursPerDayGoal": 2.5,
       "ownedItems": [{"name": "goldBun", "x": -12.375, "y": 40.1, "scaleX": 0.8333333, "scaleY": 1.25,
                       "rotation": 12.5, "visible": true, "category": "buncolor"}],
       "stats": {"sessionBlocks": [{"color": 3, "sessionStarted": 639090756006666667,
                                    "sessionEnded": 639090792006666667}], "monthLegends": []})";

struct CloudSave : OnlineFixture {
    std::string StoredState() { return app->Prefs().GetString("STATE"); }
    void SaveToCloud() {
        Press("Cloud/Loggedin/CloudSave");
        Press("Cloud/Loggedin/CloudSaveWarning/Panel/CloudSaveButton");
    }
    void LoadFromCloud() {
        Press("Cloud/Loggedin/CloudLoad");
        Press("Cloud/Loggedin/CloudLoadWarning/Panel/CloudLoadButton");
    }
    std::string Message() { return Text("Cloud/Loggedin/LoggedinMsg"); }
    std::string Uid() { return app->Platform().auth->CurrentUser()->uid; }
};

// A listener on loopback that takes connections and never answers: a server that hangs.
struct HungServer {
    int fd = -1;
    int port = 0;
    HungServer() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd, 16);
        socklen_t len = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~HungServer() { ::close(fd); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }
};

TEST_F(CloudSave, AKilledDeviceSaveLoadsOnAnotherToTheLastDigit) {
    std::string email = NewEmail("twodevices");
    vtc::test::SignUp(*server, email, true);
    auto first = testing::FreshFolder("first");
    std::string savedState;
    {
        // The first device is the real binary, killed right after its save is confirmed.
        testing::ChildProcess a({VT_APP_BINARY, "--headless", "--driver", "--data-dir", first.string(),
                                 "--clock", "2026-03-14T09:00:00", "--seed", "3", "--cloud-url",
                                 server->url()});
        ASSERT_TRUE(a.Started());
        auto ok = [&](const std::string& c) {
            auto r = Parse(a.Ask(c));
            EXPECT_TRUE(r["ok"].GetBool()) << c;
            return r;
        };
        std::string state = "{" + std::string(kState) +
                            R"(, "bunnyName": "Pom", "hmTutorialCompleted": true, "isTutorialCompleted": true,
                               "announcementCounter": 69})";
        rapidjson::Document set;
        set.SetObject();
        set.AddMember("cmd", "setpref", set.GetAllocator());
        set.AddMember("key", "STATE", set.GetAllocator());
        set.AddMember("type", "text", set.GetAllocator());
        set.AddMember("value", rapidjson::Value(state.c_str(), set.GetAllocator()), set.GetAllocator());
        rapidjson::StringBuffer sb;
        rapidjson::Writer<rapidjson::StringBuffer> w(sb);
        set.Accept(w);
        ok(sb.GetString());
        ok(R"({"cmd":"setpref","key":"2023MochletPromo","type":"int","value":1})");
        ok(R"({"cmd":"setpref","key":"askLanguage","type":"int","value":1})");
        ok(R"({"cmd":"step","frames":40})");
        for (const char* p : {"Menu UI/Hamburger", "Menu UI/Hamburger/Content/accountButton"})
            ok(std::string(R"({"cmd":"press","path":")") + p + "\"}");
        ok(R"({"cmd":"type","path":"Cloud/Login/EmailInput","text":")" + email + "\"}");
        ok(R"({"cmd":"type","path":"Cloud/Login/PasswordInput","text":"secret1"})");
        ok(R"({"cmd":"press","path":"Cloud/Login/LoginButton"})");
        ok(R"({"cmd":"net","wait":true})");
        ok(R"({"cmd":"advance","seconds":3.05})");
        ok(R"({"cmd":"press","path":"Cloud/Loggedin/CloudSave"})");
        ok(R"({"cmd":"press","path":"Cloud/Loggedin/CloudSaveWarning/Panel/CloudSaveButton"})");
        ok(R"({"cmd":"net","wait":true})");
        ok(R"({"cmd":"advance","seconds":1.05})");
        auto msg = ok(R"({"cmd":"node","path":"Cloud/Loggedin/LoggedinMsg"})");
        EXPECT_STREQ(msg["text"].GetString(), "Cloud save success.");
        savedState = ok(R"({"cmd":"prefs"})")["prefs"]["STATE"]["value"].GetString();
        a.Ask(R"({"cmd":"kill"})");
        a.Wait();
    }
    std::filesystem::remove_all(first);

    // The second device holds data of its own, which the load replaces whole.
    LaunchOnline(R"("coins": 3, "friendList": [{"email": "x@example.org"}])");
    LoggedIn(email, false);
    LoadFromCloud();
    EXPECT_EQ(Message(), "Cloud loading...");
    EXPECT_TRUE(Visible("Cloud/Loggedin/lock"));
    EXPECT_FALSE(Visible("Cloud/Loggedin/CloudLoadWarning"));
    NetWait();
    Advance(0.9);
    EXPECT_EQ(Message(), "Cloud loading...");  // a second after the answer
    Advance(0.15);
    EXPECT_EQ(Message(), "Cloud load success.\nPlease restart app.");
    EXPECT_EQ(StoredState(), savedState);
    EXPECT_EQ(St().coins, 812);
    EXPECT_TRUE(St().friendList.empty());
    EXPECT_TRUE(Logged("[Saving cloud load]"));
    EXPECT_TRUE(Visible("Cloud/Loggedin/lock"));
    for (const char* b : {"LogOut", "CloudSave", "CloudLoad"})
        EXPECT_FALSE(Interactable(std::string("Cloud/Loggedin/") + b));
    // Showing the screen again frees the two buttons; the lock still covers them until a restart.
    CloseCloud();
    OpenCloud();
    EXPECT_TRUE(Interactable("Cloud/Loggedin/CloudSave"));
    EXPECT_TRUE(Visible("Cloud/Loggedin/lock"));
    Relaunch();
    EXPECT_EQ(St().coins, 812);
}

TEST_F(CloudSave, TheSixthConfirmationOfARunDoesNothingAndAnotherUserSeesNothing) {
    LaunchOnline(kState);
    LoggedIn(NewEmail("limit"));
    for (int i = 1; i <= 5; ++i) {
        SaveToCloud();
        NetWait();
        Advance(1.05);
        EXPECT_EQ(Message(), "Cloud save success.") << i;
        EXPECT_FALSE(Visible("Cloud/Loggedin/lock"));
    }
    std::size_t before = Requests().size();
    SaveToCloud();
    NetWait();
    EXPECT_EQ(Requests().size(), before);
    EXPECT_TRUE(Visible("Cloud/Loggedin/CloudSaveWarning"));  // stays open
    Press("Cloud/Loggedin/CloudSaveWarning/Panel/ToggleCloudSaveWarning");

    // Another user on another data folder has a node of their own.
    LaunchOnline(R"("coins": 5)");
    LoggedIn(NewEmail("other"));
    LoadFromCloud();
    NetWait();
    Advance(1.05);
    EXPECT_EQ(Message(), "Nothing to Cloud load.");
    EXPECT_FALSE(Visible("Cloud/Loggedin/lock"));
    EXPECT_EQ(St().coins, 5);
    EXPECT_TRUE(Interactable("Cloud/Loggedin/CloudLoad"));
}

TEST_F(CloudSave, AStoredTextThatCannotBeReadLeavesTheStateUntouched) {
    std::string email = NewEmail("damaged");
    auto account = vtc::test::SignUp(*server, email, true);
    LaunchOnline(kState);
    LoggedIn(email, false);
    std::string before = StoredState();
    for (const char* stored : {R"({"coins": "many", "carrots": 3})", R"({"ownedItems": 7})"}) {
        auto put = server->client().Put("/v1/db/users/" + account.uid + "/gameData", stored, account.access);
        ASSERT_EQ(put.status, 204) << put.body;
        LoadFromCloud();
        NetWait();
        Advance(1.05);
        EXPECT_EQ(Message(), "Cloud load failed.") << stored;
        EXPECT_FALSE(Visible("Cloud/Loggedin/lock"));
        EXPECT_EQ(StoredState(), before);
        EXPECT_EQ(St().coins, 812);
        EXPECT_TRUE(Interactable("Cloud/Loggedin/CloudLoad"));
    }
}

TEST_F(CloudSave, ALoadTheDiskCannotKeepIsToldAsFailedAndUndone) {
    std::string email = NewEmail("fulldisk");
    auto account = vtc::test::SignUp(*server, email, true);
    auto put = server->client().Put("/v1/db/users/" + account.uid + "/gameData",
                                    "{" + std::string(kState) + "}", account.access);
    ASSERT_EQ(put.status, 204) << put.body;
    testing::FaultyDisk disk;
    LaunchOnline(R"("coins": 3)");
    LoggedIn(email, false);
    std::string before = StoredState();
    disk.SetFull(true);
    LoadFromCloud();
    NetWait();
    Advance(1.05);
    EXPECT_EQ(Message(), "Cloud load failed.");
    EXPECT_FALSE(Visible("Cloud/Loggedin/lock"));
    EXPECT_TRUE(Interactable("Cloud/Loggedin/CloudLoad"));
    EXPECT_EQ(St().coins, 3);
    EXPECT_EQ(StoredState(), before);
    EXPECT_TRUE(Visible("SaveNotice"));
    Press("SaveNotice/Panel/CloseSaveNotice");

    // With room on the disk again the same load succeeds, and a restart starts from it.
    disk.SetFull(false);
    LoadFromCloud();
    NetWait();
    Advance(1.05);
    EXPECT_EQ(Message(), "Cloud load success.\nPlease restart app.");
    Relaunch();
    EXPECT_EQ(St().coins, 812);
    app.reset();  // its files are on this disk
}

TEST_F(CloudSave, AServerThatIsDownOrHangsFailsAndLosesNothing) {
    std::string email = NewEmail("down");
    vtc::test::SignUp(*server, email, true);
    HungServer hung;
    // Settings of the data folder's own: a hung server is given up after a second without a byte.
    LaunchOnline(kState);
    std::ofstream(dataDir / "cloud.json") << R"({"timeouts": {"connect": 1, "idle": 1, "total": 1}})";
    Relaunch();
    LoggedIn(email, false);
    std::string before = StoredState();
    const vt::CloudUser* user = app->Platform().auth->CurrentUser();
    ASSERT_NE(user, nullptr);

    // The same sign-in, now against a server that accepts and never answers.
    cloudUrl = hung.Url();
    Relaunch();
    OpenCloud();
    ASSERT_TRUE(Visible("Cloud/Loggedin"));
    SaveToCloud();
    NetWait();
    Advance(1.05);
    EXPECT_EQ(Message(), "Cloud save failed.");
    LoadFromCloud();
    NetWait();
    Advance(1.05);
    EXPECT_EQ(Message(), "Cloud load failed.");
    EXPECT_EQ(StoredState(), before);
    EXPECT_NE(app->Platform().auth->CurrentUser(), nullptr);  // still signed in

    // And against nothing at all.
    cloudUrl = "http://127.0.0.1:1";
    Relaunch();
    OpenCloud();
    SaveToCloud();
    NetWait();
    Advance(1.05);
    EXPECT_EQ(Message(), "Cloud save failed.");
    EXPECT_EQ(StoredState(), before);
    Press("Cloud/Loggedin/LogOut");  // signing out works without the server
    NetWait();
    Advance(1.6);
    EXPECT_TRUE(Visible("Cloud/Login"));
    LogInOnScreen(email);
    EXPECT_EQ(Text("Cloud/Login/LoginMsg"), "Log in failed.");
    EXPECT_TRUE(Interactable("Cloud/Login/LoginButton"));
}

TEST_F(CloudSave, AnExpiredAccessTokenIsRenewedAndARevokedSignInEnds) {
    std::string email = NewEmail("renew");
    vtc::test::SignUp(*server, email, true);
    LaunchOnline(kState);
    LoggedIn(email, false);
    // A restart keeps only the renewal token: the first request renews the sign-in, then goes.
    Relaunch();
    OpenCloud();
    SaveToCloud();
    NetWait();
    Advance(1.05);
    EXPECT_EQ(Message(), "Cloud save success.");
    std::string uid = Uid();
    auto requests = Requests();
    ASSERT_GE(requests.size(), 3u);
    EXPECT_EQ(requests[requests.size() - 2], "POST /v1/accounts/refresh 200");
    EXPECT_EQ(requests.back(), "PUT /v1/db/users/" + uid + "/gameData 204");

    // An hour later the server refuses the access token: it is renewed once and the request sent again.
    server->Advance(3700);
    SaveToCloud();
    NetWait();
    Advance(1.05);
    EXPECT_EQ(Message(), "Cloud save success.");
    requests = Requests();
    EXPECT_EQ(requests[requests.size() - 3], "PUT /v1/db/users/" + uid + "/gameData 401");
    EXPECT_EQ(requests[requests.size() - 2], "POST /v1/accounts/refresh 200");

    // Signed out everywhere (a password reset): the save fails, nobody is signed in, and log out still leads
    // back.
    server->client().PostJson("/v1/accounts/password-reset", R"({"email":")" + email + R"("})");
    auto link = vtc::test::LinkIn(server->WaitMail(email, 2));
    auto reset = server->client().PostForm(
        "/v1/reset", {{"token", vtc::test::TokenIn(link)}, {"password", "secret2"}, {"confirm", "secret2"}});
    ASSERT_EQ(reset.status, 200) << reset.body;
    SaveToCloud();
    NetWait();
    Advance(1.05);
    EXPECT_EQ(Message(), "Cloud save failed.");
    EXPECT_EQ(app->Platform().auth->CurrentUser(), nullptr);
    EXPECT_FALSE(app->Platform().credentials->Get("cloud.session"));
    Press("Cloud/Loggedin/LogOut");
    Advance(1.6);
    EXPECT_TRUE(Visible("Cloud/Login"));
}

}  // namespace
}  // namespace vantorel
#endif
