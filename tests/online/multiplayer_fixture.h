#pragma once
// The multiplayer page of users signed in on data folders of their own, against the suite's server.
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "online/online_fixture.h"

namespace vantorel::testing {

class MultiplayerFixture : public OnlineFixture {
  protected:
    inline static const std::string kPage = "Store UI/MultiplayerUI";
    static int Serial() {
        static int n = 0;
        return ++n;
    }

    // A verified account for `email`, signed in on a fresh data folder of its own with these members.
    // `typed`: the address as the user types it at log-in, when it differs.
    void LaunchUser(const std::string& email, const std::string& members = "",
                    const std::string& typed = "") {
        cloudUrl = server->url();
        if (!accounts.count(email)) accounts[email] = vtc::test::SignUp(*server, email, true);
        if (app) app->Shutdown();
        if (folders.empty()) folders.push_back(dataDir);  // the fixture's own, made before any user
        folders.push_back(dataDir = FreshFolder("user-" + std::to_string(Serial())));
        LaunchOnline(members);
        LoggedIn(typed.empty() ? email : typed, false);
        ASSERT_TRUE(Visible("Cloud/Loggedin")) << email;
        CloseCloud();
    }
    void OpenMultiplayer() {
        if (!Visible("Menu UI/Hamburger/Content")) Press("Menu UI/Hamburger");
        Press("Menu UI/Hamburger/Content/shopButton");
        Press("Store UI/Tabs/MultiplayerButton");
        Step(2);
    }
    std::string Message() { return Text(kPage + "/Message"); }
    std::string MessageColour() {
        auto node = Ask(R"({"cmd":"node","path":"Store UI/MultiplayerUI/Message"})");
        auto c = node["color"].GetArray();
        char hex[8];
        std::snprintf(hex, sizeof hex, "%02X%02X%02X", int(std::lround(c[0].GetDouble() * 255)),
                      int(std::lround(c[1].GetDouble() * 255)), int(std::lround(c[2].GetDouble() * 255)));
        return hex;
    }
    void AddFriend(const std::string& typed) {
        Press(kPage + "/AddFriendButton");
        Type(kPage + "/FriendList/AddFriendInputFieldHidden", typed);
    }
    // The room as its owner (or, `asOther`, as another verified user) reads it from the server.
    std::string ReadRoom(const std::string& owner, const std::string& key, bool asOther = false) {
        std::string token = accounts.at(owner).access;
        if (asOther) token = vtc::test::SignUp(*server, NewEmail("reader"), true).access;
        return server->client().Get("/v1/db/multiplayer/" + key, token).body;
    }
    // The database requests so far: what this page sends.
    std::vector<std::string> DatabaseRequests() {
        std::vector<std::string> out;
        for (const std::string& r : Requests())
            if (r.find(" /v1/db/") != std::string::npos) out.push_back(r);
        return out;
    }
    std::string FriendRow(int i) { return kPage + "/FriendList/Scrollable/Content/" + std::to_string(i); }
    int CountNamed(const std::string& name) {
        int n = 0;
        vt::Node& ui = app->World().Root().Require("Canvas/UIContainer");
        for (std::size_t i = 0; i < ui.ChildCount(); ++i)
            n += ui.Child(i)->Name() == name && !ui.Child(i)->IsDestroyed();
        return n;
    }

    void TearDown() override {
        OnlineFixture::TearDown();
        for (const auto& f : folders) std::filesystem::remove_all(f);
    }

    std::map<std::string, vtc::test::Account> accounts;
    std::vector<std::filesystem::path> folders;
};

}  // namespace vantorel::testing
