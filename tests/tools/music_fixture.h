#pragma once
// The app with the first-run panels seen, the music player open, and its rows and player at hand.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/audio/TrackPlayer.h"
#include "platform/engine/Graphic.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/AppFixture.h"
#include "tools/MusicUi.h"

namespace vantorel::testing {

inline constexpr const char* kRows = "Music UI/scrollable/content/";

class MusicFixture : public AppFixture {
  protected:
    // Starts on a fresh data folder with these saved-state members.
    void LaunchWith(const std::string& members) {
        LaunchFresh(R"({"bunnyName": "Pom", "hmTutorialCompleted": true, "isTutorialCompleted": true,
                       "announcementCounter": 69)" +
                        (members.empty() ? "" : ", " + members) + "}",
                    [](vt::PreferenceStore& p) {
                        p.SetInt("2023MochletPromo", 1);
                        p.SetInt("askLanguage", 1);
                    },
                    "2026-03-14T09:00:00");
    }
    void MarkLog() { logStart = vt::log::LinesFrom(0).next; }
    // Through the menu, as a person opens it.
    void OpenMusic() {
        if (!Visible("Menu UI/Hamburger/Content")) Cmd(R"({"cmd":"press","path":"Menu UI/Hamburger"})");
        ASSERT_TRUE(Press("Menu UI/Hamburger/Content/musicButton"));
        ASSERT_TRUE(Visible("Music UI"));
    }
    bool Ok(const std::string& answer) { return answer.find("\"ok\":true") != std::string::npos; }
    bool Press(const std::string& path) { return Ok(Cmd(R"({"cmd":"press","path":")" + path + R"("})")); }
    // Rows are named by their titles, and our own releases' titles hold "/" and line breaks, which a
    // path cannot: rows are found by name, and their buttons tapped where they are on the screen.
    vt::Node& Row(const std::string& title) {
        vt::Node* row = Ui("Music UI/scrollable/content").FindChild(title);
        if (!row) throw std::runtime_error("no row " + title);
        return *row;
    }
    bool PressRow(const std::string& title, const std::string& button) {
        if (title.find_first_of("/\n") == std::string::npos) return Press(kRows + title + "/" + button);
        vt::Node& b = Row(title).Require(button);
        if (!b.ActiveInHierarchy()) return false;
        vt::Vec2 at = b.ScreenPosition();
        std::string took =
            Cmd(R"({"cmd":"tap","x":)" + std::to_string(at.x) + R"(,"y":)" + std::to_string(at.y) + "}");
        return took.find("/" + button + "\"") != std::string::npos;
    }
    bool RowShows(const std::string& title, const std::string& child) {
        return Row(title).Require(child).ActiveInHierarchy();
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) app->Frame(dt);
    }
    musicui& Music() { return *musicui::Instance(); }
    vt::TrackPlayer& Player() { return app->Music(); }
    vt::TrackPlayer::Status Now() { return Player().Current(); }
    std::string TextOf(const std::string& path) { return Ui(path).GetComponent<vt::Text>()->text; }
};

}  // namespace vantorel::testing
