// The basic login on `AccountUI` against the real server's account.php: registering, the log-in lock with
// its hint, the remembered login and where its password lives, and the payload's save and load.
#ifdef VT_CLOUD_BINARY
#include <gtest/gtest.h>

#include <fstream>

#include "online/online_fixture.h"
#include "platform/Platform.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/CredentialStore.h"

namespace vantorel {
namespace {

using testing::OnlineFixture;

// Drives the `AccountUI` panels by their paths. Registering and logging in both wait for the
// network before they return, so a test can read the message right after; the change of panel
// after a log-in comes later and needs time advanced.
struct BasicLogin : OnlineFixture {
    // The way in is a button on the `Cloud` log-in panel, so that screen is opened first. The
    // extra frame matters because a remembered login shows its panel only on the frame after the
    // press.
    void OpenAccountUI() {
        OpenCloud();
        Press("Cloud/Login/AccountUIToggle(true)");
        Step();
    }
    // Starts from the log-in panel and leaves the sign-up panel open with its message. The caller
    // closes it before registering again or logging in.
    void Register(const std::string& name, const std::string& password, const std::string& hint) {
        Press("AccountUI/login/SignupUIButton");
        Type("AccountUI/signup/Username", name);
        Type("AccountUI/signup/Password", password);
        Type("AccountUI/signup/PasswordHint", hint);
        Press("AccountUI/signup/registerbutton");
        NetWait();
    }
    // Also used for presses that the lock refuses; those send no request, so there is nothing to
    // wait for.
    void LogIn(const std::string& name, const std::string& password) {
        Type("AccountUI/login/Username", name);
        Type("AccountUI/login/Password", password);
        Press("AccountUI/login/loginButton");
        NetWait();
    }
    std::string Message() { return Text("AccountUI/login/message"); }
    // A missing key reads as 0, so this does not tell a counter that was removed from one that was
    // set to zero.
    int Attempts() { return app->Prefs().GetInt("loginAttempts", 0); }
    // The part of a new address before the "@", so names differ from each other just as the
    // addresses do.
    std::string NewName(const std::string& tag) {
        std::string email = NewEmail(tag);
        return email.substr(0, email.find('@'));
    }
};

TEST_F(BasicLogin, RegisterSaysWhatHappened) {
    LaunchOnline();
    OpenAccountUI();
    std::string name = NewName("reg");
    Press("AccountUI/login/SignupUIButton");
    Type("AccountUI/signup/Username", name);
    Type("AccountUI/signup/Password", "pw");
    // No hint was typed, and that alone is enough for the refusal. The request count below shows
    // that it happened on the screen.
    Press("AccountUI/signup/registerbutton");
    EXPECT_EQ(Text("AccountUI/signup/message"), "Missing register information.");
    EXPECT_TRUE(Requests().size() <= 1u);
    Press("AccountUI/signup/SignupClose");
    Register(name, "pw one", "the usual");
    EXPECT_EQ(Text("AccountUI/signup/message"), "Successfully registered!");
    EXPECT_FALSE(Interactable("AccountUI/signup/registerbutton"));
    EXPECT_TRUE(Logged("POST complete! success"));
    Press("AccountUI/signup/SignupClose");
    // Only the name repeats; password and hint are new. The name alone decides that the
    // registration is refused.
    Register(name, "pw two", "another");  // the panel opens with the button usable again
    EXPECT_EQ(Text("AccountUI/signup/message"), "Username is taken or ' is not allowed");
    EXPECT_TRUE(Interactable("AccountUI/signup/registerbutton"));
    Press("AccountUI/signup/SignupClose");
    // An apostrophe gets the same text as a taken name, so the message alone does not tell the two
    // causes apart.
    Register("o'brien", "pw", "hint");
    EXPECT_EQ(Text("AccountUI/signup/message"), "Username is taken or ' is not allowed");
}

TEST_F(BasicLogin, FiveFailuresLockForMoreThanTenMinutesAndTheThirdShowsTheHint) {
    LaunchOnline();
    OpenAccountUI();
    std::string name = NewName("lock");
    Register(name, "right one", "my cat");
    Press("AccountUI/signup/SignupClose");

    Type("AccountUI/login/Password", "only this");
    Press("AccountUI/login/loginButton");  // one field only, no failure counted: nothing at all
    EXPECT_EQ(Message(), "");
    // Failures 1 and 2 show the general message, 3 to 5 the hint. The counter starts at 1 here,
    // which also proves that the press with one empty field was not counted.
    for (int i = 1; i <= 5; ++i) {
        LogIn(name, "wrong");
        EXPECT_EQ(Message(), i >= 3 ? "Password hint: my cat" : "Login failed. Invalid user or password.")
            << i;
        EXPECT_EQ(Attempts(), i);
        EXPECT_TRUE(Interactable("AccountUI/login/loginButton"));
    }
    // Compared again after the last refused press: while the lock holds, not even the right
    // password reaches the server.
    std::size_t sent = Requests().size();
    LogIn(name, "right one");
    EXPECT_EQ(Message(), "Too many login attempts, please try again after 10 minutes.");
    // The refused press is counted as well, from 5 to 6, and the start of the lock is now in the
    // preferences.
    EXPECT_EQ(Attempts(), 6);
    std::string started = app->Prefs().GetString("loginAttemptsDate");
    EXPECT_FALSE(started.empty());
    Type("AccountUI/login/Username", "");
    Type("AccountUI/login/Password", "");
    Press("AccountUI/login/loginButton");
    EXPECT_EQ(Message(), "Missing login information.");  // also while locked

    // 590 seconds is ten short of the ten minutes. The next step makes it 600, which is still
    // refused, and one second more makes 601, which is let through: the time passed must be more
    // than ten minutes, not equal to it.
    Ask(R"({"cmd":"clock","add":590})");
    LogIn(name, "right one");  // a later refused press does not move the start
    EXPECT_EQ(app->Prefs().GetString("loginAttemptsDate"), started);
    Ask(R"({"cmd":"clock","add":10})");  // exactly ten minutes: still refused
    LogIn(name, "right one");
    EXPECT_EQ(Message(), "Too many login attempts, please try again after 10 minutes.");
    EXPECT_EQ(Requests().size(), sent);
    EXPECT_TRUE(Logged("time passed: 10"));

    Ask(R"({"cmd":"clock","add":1})");
    LogIn(name, "right one");
    EXPECT_EQ(Message(), "Successfully logged in! Redirecting...");
    // A success clears both the counter and the start of the lock, so later failures are counted
    // from zero again.
    EXPECT_EQ(Attempts(), 0);
    EXPECT_FALSE(app->Prefs().HasKey("loginAttemptsDate"));
    Advance(2.05);
    EXPECT_TRUE(Visible("AccountUI/loggedin"));
    EXPECT_EQ(Text("AccountUI/loggedin/email"), name);
}

TEST_F(BasicLogin, AHintOfFailShowsNothingAndATransportFailureCountsNothing) {
    LaunchOnline();
    OpenAccountUI();
    // The third failure would show a hint, but the server's "fail" is not taken for one and the
    // general message stays. All three are counted nevertheless.
    for (int i = 0; i < 3; ++i) LogIn("nobody-" + NewName("x"), "pw");  // no such name: the hint is "fail"
    EXPECT_EQ(Message(), "Login failed. Invalid user or password.");
    EXPECT_TRUE(Logged("POST complete! fail"));
    EXPECT_EQ(Attempts(), 3);

    // Nothing is expected to listen on this port, so the connection itself fails. The restart
    // makes the app use the new address; the three failures survive it because they are kept in
    // the preferences.
    cloudUrl = "http://127.0.0.1:1";
    Relaunch();
    OpenAccountUI();
    LogIn("someone", "pw");
    EXPECT_EQ(Message().rfind("Failed to login: ", 0), 0u) << Message();
    // Longer than the bare prefix, so some reason must follow it. Its wording is left open.
    EXPECT_GT(Message().size(), std::string("Failed to login: ").size());
    EXPECT_EQ(Attempts(), 3);
    EXPECT_TRUE(Interactable("AccountUI/login/loginButton"));
}

TEST_F(BasicLogin, TheRememberedPasswordLivesOnlyInTheCredentialStore) {
    LaunchOnline();
    OpenAccountUI();
    std::string name = NewName("remember");
    Register(name, "s3cret pw", "hint");
    Press("AccountUI/signup/SignupClose");
    LogIn(name, "s3cret pw");
    Advance(2.05);
    // The password is in the credential store and absent from the preferences, while the name is
    // an ordinary preference.
    EXPECT_EQ(app->Platform().credentials->Get("loginPassword"), "s3cret pw");
    EXPECT_FALSE(app->Prefs().HasKey("loginPassword"));
    EXPECT_EQ(app->Prefs().GetString("loginUsername"), name);

    // Shown again after a restart: the logged-in panel on the next frame, without asking the server.
    Relaunch();
    std::size_t before = Requests().size();
    OpenCloud();
    // Pressed directly and not through the fixture's helper, whose extra frame would hide that the
    // panel is not there yet.
    Press("Cloud/Login/AccountUIToggle(true)");
    EXPECT_FALSE(Visible("AccountUI/loggedin"));
    Step();
    EXPECT_TRUE(Visible("AccountUI/loggedin"));
    EXPECT_EQ(Text("AccountUI/loggedin/email"), name);
    EXPECT_EQ(Requests().size(), before);

    Press("AccountUI/loggedin/LogOffButton");
    EXPECT_EQ(Message(), "Logged off");
    // Logs in once more so that both fields have just been typed into. Logging off then has to
    // empty the password field but keep the name in its own, while both remembered values are
    // deleted.
    LogIn(name, "s3cret pw");
    Advance(2.05);
    Press("AccountUI/loggedin/LogOffButton");
    EXPECT_EQ(Text("AccountUI/login/Username"), name);
    EXPECT_EQ(Text("AccountUI/login/Password"), "");
    EXPECT_FALSE(app->Platform().credentials->Get("loginPassword"));
    EXPECT_FALSE(app->Prefs().HasKey("loginUsername"));

    // A password an older version left in the preferences moves out of them when the login is looked for.
    app->Prefs().SetString("loginUsername", name);
    app->Prefs().SetString("loginPassword", "s3cret pw");
    // Closing and opening again makes the app look for the login. The password has moved by the
    // time the press returns, before the frame that shows the logged-in panel.
    Press("AccountUI/AccountUIToggle(false)");
    Press("Cloud/Login/AccountUIToggle(true)");
    EXPECT_FALSE(app->Prefs().HasKey("loginPassword"));
    EXPECT_EQ(app->Platform().credentials->Get("loginPassword"), "s3cret pw");
    Step();
    EXPECT_TRUE(Visible("AccountUI/loggedin"));
}

TEST_F(BasicLogin, ThePayloadSavesAndMergesBackOnAnotherDevice) {
    LaunchOnline(R"("coins": 120, "carrots": 5, "musicOwned": "Lo-fi Beats Mix,Clock Ticking Sound,Rain",
                    "dailyLuckRewardUsesLeft": 2, "ownedItems": [{"name": "lamp", "visible": true}],
                    "todoListItems": [{"checkbox": true, "text": "read"}])");
    OpenAccountUI();
    std::string name = NewName("payload");
    Register(name, "pw pw", "hint");
    Press("AccountUI/signup/SignupClose");
    LogIn(name, "pw pw");
    Advance(2.05);
    // Copies, because the next launch replaces the state they are compared with.
    const std::vector<PlayerOwnedItem> owned = St().ownedItems;
    const int uses = St().dailyLuckRewardUsesLeft;
    Press("AccountUI/loggedin/cloudsave");
    Press("AccountUI/loggedin/cloudsaveUI/save");
    EXPECT_EQ(Text("AccountUI/loggedin/cloudsaveUI/message"), "Saving...");
    NetWait();
    EXPECT_EQ(Text("AccountUI/loggedin/cloudsaveUI/message"), "Your account has been saved!");

    // The other device: a new launch with different data against the same server. Coins going from
    // 1 to 120 can therefore only come from the load.
    LaunchOnline(R"("coins": 1, "bunnyName": "Pom")");
    OpenAccountUI();
    LogIn(name, "pw pw");
    Advance(2.05);
    Press("AccountUI/loggedin/cloudload");
    Press("AccountUI/loggedin/cloudloadUI/confirm");
    EXPECT_EQ(Text("AccountUI/loggedin/cloudloadUI/message"), "Loading...");
    NetWait();
    EXPECT_EQ(
        Text("AccountUI/loggedin/cloudloadUI/message"),
        "Loaded 120 coins, 5 carrots, owned items, todo list, music, flashcards, stats\nPlease restart the "
        "app.");
    EXPECT_EQ(St().coins, 120);
    EXPECT_EQ(St().dailyLuckRewardUsesLeft, uses);
    EXPECT_EQ(St().ownedItems, owned);
    ASSERT_EQ(St().todoListItems.size(), 1u);
    EXPECT_EQ(St().todoListItems[0].text, "read");
    EXPECT_TRUE(Logged("[Saving Legacy cloud load]"));
    // After a successful load the panel's controls stay off, as the app asks for a restart. After
    // the failed load below, the confirm button is usable for another try.
    for (const char* c : {"bgdark", "no", "confirm"})
        EXPECT_FALSE(Interactable(std::string("AccountUI/loggedin/cloudloadUI/") + c));

    // A name with nothing saved; and a password the server refuses.
    LaunchOnline();
    OpenAccountUI();
    std::string empty = NewName("empty");
    Register(empty, "pw pw", "hint");
    Press("AccountUI/signup/SignupClose");
    LogIn(empty, "pw pw");
    Advance(2.05);
    Press("AccountUI/loggedin/cloudload");
    Press("AccountUI/loggedin/cloudloadUI/confirm");
    NetWait();
    EXPECT_EQ(Text("AccountUI/loggedin/cloudloadUI/message"),
              "Data not found. Make sure you cloud save before loading.");
    EXPECT_TRUE(Interactable("AccountUI/loggedin/cloudloadUI/confirm"));
    // Changes the stored password behind the screen's back. The 401 that follows shows that a load
    // sends the password from the credential store, not the one typed at log-in.
    app->Platform().credentials->Set("loginPassword", "not it");
    Press("AccountUI/loggedin/cloudloadUI/confirm");
    NetWait();
    EXPECT_EQ(Text("AccountUI/loggedin/cloudloadUI/message").rfind("Network error: HTTP 401", 0), 0u);
}

}  // namespace
}  // namespace vantorel
#endif
