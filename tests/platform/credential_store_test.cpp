// Where secrets are kept: a private file in the data folder, or a real keyring on a session bus of the
// test's own; either way, one data folder is one user.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/services/CredentialStore.h"
#include "support/AppFixture.h"
#include "support/ChildProcess.h"

namespace vantorel {
namespace {

namespace fs = std::filesystem;

TEST(FileCredentials, KeptPrivatelyPerDataFolder) {
    auto one = testing::FreshFolder("cred-one"), two = testing::FreshFolder("cred-two");
    {
        vt::FileCredentialStore a(one);
        EXPECT_FALSE(a.Get("loginPassword"));
        ASSERT_TRUE(a.Set("loginPassword", "pässword \"quoted\""));
        ASSERT_TRUE(a.Set("cloud.session", "{}"));
    }
    struct stat st {};
    ASSERT_EQ(::stat((one / "credentials.json").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    vt::FileCredentialStore again(one);
    EXPECT_EQ(again.Get("loginPassword"), "pässword \"quoted\"");
    EXPECT_FALSE(vt::FileCredentialStore(two).Get("loginPassword"));
    ASSERT_TRUE(again.Erase("loginPassword"));
    ASSERT_TRUE(again.Erase("cloud.session"));
    EXPECT_FALSE(fs::exists(one / "credentials.json"));  // nothing left, no file
    fs::remove_all(one);
    fs::remove_all(two);
}

TEST(FileCredentials, ALinkIsNeverFollowedAndADamagedFileIsKeptAside) {
    auto dir = testing::FreshFolder("cred-link");
    std::ofstream(dir / "elsewhere") << R"({"loginPassword":"planted"})";
    fs::create_symlink(dir / "elsewhere", dir / "credentials.json");
    vt::FileCredentialStore linked(dir);
    EXPECT_FALSE(linked.Get("loginPassword"));
    EXPECT_FALSE(linked.Set("loginPassword", "mine"));
    fs::remove(dir / "credentials.json");

    std::ofstream(dir / "credentials.json") << "{not json";
    ::chmod((dir / "credentials.json").c_str(), 0600);
    vt::FileCredentialStore damaged(dir);
    EXPECT_FALSE(damaged.Get("loginPassword"));
    EXPECT_TRUE(fs::exists(dir / "credentials.json.damaged"));
    EXPECT_TRUE(damaged.Set("loginPassword", "fresh"));
    EXPECT_EQ(vt::FileCredentialStore(dir).Get("loginPassword"), "fresh");
    fs::remove_all(dir);
}

// The real binary in a desktop session of the test's own (a private session bus and a login keyring
// under a home folder of its own): secrets left in the file move into the keyring, stay there for the
// next run, and belong to their data folder only.
TEST(KeyringCredentials, TheAppKeepsItsSecretsInARealKeyringPerDataFolder) {
    if (std::system("command -v gnome-keyring-daemon >/dev/null && command -v dbus-run-session >/dev/null") !=
        0)
        GTEST_SKIP() << "no gnome-keyring-daemon here (scripts/install-deps.sh --test installs it)";
    // Short: the keyring's socket path under it must fit a socket address.
    char templ[] = "/tmp/vt-kr-XXXXXX";
    ASSERT_TRUE(::mkdtemp(templ));
    fs::path home = templ;
    auto one = home / "one", two = home / "two";
    const char* session =
        "export HOME=\"$1\" XDG_RUNTIME_DIR=\"$1\" XDG_DATA_HOME=\"$1/data\"; shift; "
        "printf pw | gnome-keyring-daemon --login >/dev/null 2>&1; "
        "gnome-keyring-daemon --start --components=secrets >/dev/null 2>&1; exec \"$@\"";
    auto run = [&](const fs::path& data, const std::vector<std::string>& commands) {
        fs::create_directories(data);
        std::ofstream(data / "cloud.json") << R"({"credentialStore": "keyring"})";
        testing::ChildProcess app({"/usr/bin/dbus-run-session", "--", "/bin/sh", "-c", session, "sh",
                                   home.string(), VT_APP_BINARY, "--headless", "--driver", "--data-dir",
                                   data.string(), "--clock", "2026-03-14T09:00:00"});
        std::vector<std::string> answers;
        for (const std::string& c : commands) answers.push_back(app.Ask(c));
        app.Ask(R"({"cmd":"quit"})");
        app.Wait();
        return answers;
    };
    fs::create_directories(one);
    std::ofstream(one / "credentials.json") << R"({"loginPassword": "from the file"})";
    ::chmod((one / "credentials.json").c_str(), 0600);
    auto first = run(
        one, {R"({"cmd":"setpref","key":"loginUsername","type":"text","value":"ann"})", R"({"cmd":"log"})"});
    EXPECT_NE(first[1].find("Secrets moved from the credentials file into the desktop keyring"),
              std::string::npos)
        << first[1];
    EXPECT_FALSE(fs::exists(one / "credentials.json"));

    const std::vector<std::string> open = {
        R"({"cmd":"step","frames":40})",
        R"({"cmd":"press","path":"Menu UI/Hamburger"})",
        R"({"cmd":"press","path":"Menu UI/Hamburger/Content/accountButton"})",
        R"j({"cmd":"press","path":"Cloud/Login/AccountUIToggle(true)"})j",
        R"({"cmd":"step"})",
        R"({"cmd":"node","path":"AccountUI/loggedin"})"};
    auto again = run(one, open);
    EXPECT_NE(again.back().find(R"("visible":true)"), std::string::npos) << again.back();  // remembered
    run(two, {R"({"cmd":"setpref","key":"loginUsername","type":"text","value":"ann"})"});
    auto otherOpen = run(two, open);
    EXPECT_NE(otherOpen.back().find(R"("visible":false)"), std::string::npos) << otherOpen.back();
    std::error_code ec;
    fs::remove_all(home, ec);
}

}  // namespace
}  // namespace vantorel
