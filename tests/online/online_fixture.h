#pragma once
// The app, first-run panels seen, speaking to a real vantorel-cloud on loopback that the suite starts
// with a folder, a store and an outbox of its own; driven through the automation driver.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <memory>
#include <string>
#include <vector>

#include "Support.h"
#include "support/AppFixture.h"
#include "support/DriverJson.h"

namespace vantorel::testing {

class OnlineFixture : public AppFixture {
  protected:
    static inline std::unique_ptr<vtc::test::Server> server;
    static void SetUpTestSuite() { server = std::make_unique<vtc::test::Server>(vtc::test::Backend::Sqlite); }
    static void TearDownTestSuite() { server.reset(); }

    // A fresh address for each use, so that the cases of a suite never meet on the server.
    static std::string NewEmail(const std::string& tag) {
        static int n = 0;
        return tag + std::to_string(++n) + "@example.org";
    }

    // Starts on a fresh data folder with these saved-state members, speaking to the suite's server.
    void LaunchOnline(const std::string& members = "", const std::string& clock = "2026-03-14T09:00:00") {
        if (!cloudUrl) cloudUrl = server->url();
        LaunchFresh(R"({"bunnyName": "Pom", "hmTutorialCompleted": true, "isTutorialCompleted": true,
                       "announcementCounter": 69)" +
                        (members.empty() ? "" : ", " + members) + "}",
                    [](vt::PreferenceStore& p) {
                        p.SetInt("2023MochletPromo", 1);
                        p.SetInt("askLanguage", 1);
                    },
                    clock);
    }

    rapidjson::Document Ask(const std::string& json) { return Parse(Cmd(json)); }
    void Press(const std::string& path) {
        auto r = Ask(R"({"cmd":"press","path":")" + path + R"("})");
        ASSERT_TRUE(r["ok"].GetBool())
            << path << ": " << (r.HasMember("error") ? r["error"].GetString() : "");
    }
    void Type(const std::string& path, const std::string& text) {
        rapidjson::Document d;
        d.SetObject();
        auto& a = d.GetAllocator();
        d.AddMember("cmd", "type", a);
        d.AddMember("path", rapidjson::Value(path.c_str(), a), a);
        d.AddMember("text", rapidjson::Value(text.c_str(), a), a);
        rapidjson::StringBuffer sb;
        rapidjson::Writer<rapidjson::StringBuffer> w(sb);
        d.Accept(w);
        ASSERT_TRUE(Ask(sb.GetString())["ok"].GetBool()) << path;
    }
    // Waits until no request is in flight; the frames it ran.
    int NetWait() {
        auto r = Ask(R"({"cmd":"net","wait":true})");
        EXPECT_TRUE(r["ok"].GetBool()) << (r.HasMember("error") ? r["error"].GetString() : "");
        return r.HasMember("frames") ? r["frames"].GetInt() : 0;
    }
    // The requests so far, as "METHOD path status" lines.
    std::vector<std::string> Requests() {
        auto r = Ask(R"({"cmd":"net"})");
        std::vector<std::string> out;
        for (auto& q : r["requests"].GetArray())
            out.push_back(std::string(q["method"].GetString()) + " " + q["path"].GetString() + " " +
                          (q["status"].IsNull() ? "-" : std::to_string(q["status"].GetInt64())));
        return out;
    }
    void Advance(double seconds) { Ask(R"({"cmd":"advance","seconds":)" + std::to_string(seconds) + "}"); }
    void Step(int frames = 1) { Ask(R"({"cmd":"step","frames":)" + std::to_string(frames) + "}"); }
    std::string Text(const std::string& path) {
        auto r = Ask(R"({"cmd":"node","path":")" + path + R"("})");
        return r.HasMember("text") ? r["text"].GetString() : "<no text>";
    }
    bool Interactable(const std::string& path) {
        return Ask(R"({"cmd":"node","path":")" + path + R"("})")["interactable"].GetBool();
    }

    // ---- the hosted account screen
    void OpenCloud() {
        if (!Visible("Menu UI/Hamburger/Content")) Press("Menu UI/Hamburger");
        Press("Menu UI/Hamburger/Content/accountButton");
    }
    void CloseCloud() { Press("Cloud/Close"); }
    // Signs up through the screen; the server's mail is in its outbox.
    void SignUpOnScreen(const std::string& email, const std::string& password = "secret1") {
        Press("Cloud/Login/SignUpButton");
        Type("Cloud/Signup/EmailInput", email);
        Type("Cloud/Signup/NewPasswordInput", password);
        Type("Cloud/Signup/ConfirmPasswordInput", password);
        Press("Cloud/Signup/SignUpButton");
        NetWait();
    }
    void LogInOnScreen(const std::string& email, const std::string& password = "secret1") {
        Type("Cloud/Login/EmailInput", email);
        Type("Cloud/Login/PasswordInput", password);
        Press("Cloud/Login/LoginButton");
        NetWait();
    }
    // Logged in on the screen, the logged-in panel shown; `make`: first a verified account made through the
    // API.
    void LoggedIn(const std::string& email, bool make = true, const std::string& password = "secret1") {
        if (make) vtc::test::SignUp(*server, email, true, password);
        OpenCloud();
        LogInOnScreen(email, password);
        Advance(3.05);
    }
};

}  // namespace vantorel::testing
