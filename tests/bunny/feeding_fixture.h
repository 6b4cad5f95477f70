#pragma once
// The app on its main screen from a seeded saved state, with fingers that drag the carrot, the
// pose editor's bunny copy and the room as a person does.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "bunny/Feeding.h"
#include "core/state/StateJson.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Physics.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/AppFixture.h"

namespace vantorel::testing {

// The bunny's action from the moment it changed, seconds from the start of a watch.
struct Change {
    double at;
    std::string action;
    friend bool operator==(const Change&, const Change&) = default;
};
inline std::ostream& operator<<(std::ostream& o, const Change& c) {
    return o << c.at << " \"" << c.action << "\"";
}

class FeedingFixture : public AppFixture {
  protected:
    static constexpr float kDt = 1.f / 60.f;
    static constexpr const char* kCarrot = "Menu UI/HappyMeterUI/DraggableCarrot";

    // Starts on a fresh data folder with these saved-state members (first-run panels already seen).
    void LaunchWith(const std::string& members,
                    const std::function<void(vt::PreferenceStore&)>& morePrefs = nullptr) {
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        SeedPrefs([&](vt::PreferenceStore& p) {
            p.SetString("STATE",
                        R"({"bunnyName": "Pom", "hmTutorialCompleted": true, "isTutorialCompleted": true,
                                     "announcementCounter": 69)" +
                            (members.empty() ? "" : ", " + members) + "}");
            p.SetInt("2023MochletPromo", 1);
            p.SetInt("askLanguage", 1);
            if (morePrefs) morePrefs(p);
        });
        Launch();
        // No blink in the middle of a face being checked.
        S().Timer().timeToBlink = 1e6f;
    }

    Script& S() { return *Script::Instance(); }
    vt::Node& Carrot() { return Ui(kCarrot); }
    DraggableCarrot& CarrotScript() { return *Carrot().GetComponent<DraggableCarrot>(); }
    // The middle of the area where the bunny eats, wherever the bunny stands now.
    vt::Vec2 Mouth() {
        vt::Rect r = Ui("BunnyEatingArea").GetComponent<vt::Collider2D>()->Bounds();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }

    void Down(int id, vt::Vec2 p) {
        app->World().GetInput().PushDown(id, p);
        app->Frame(kDt);
    }
    void Move(int id, vt::Vec2 p) {
        app->World().GetInput().PushMove(id, p);
        app->Frame(kDt);
    }
    void Up(int id, vt::Vec2 p) {
        app->World().GetInput().PushUp(id, p);
        app->Frame(kDt);
    }
    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) app->Frame(dt);
    }
    // A finger slides from one point to another in small steps, as a real drag does, and rests there.
    void Slide(int id, vt::Vec2 from, vt::Vec2 to, int steps = 12) {
        for (int i = 1; i <= steps; ++i) Move(id, from + (to - from) * (static_cast<float>(i) / steps));
        Frames(3);
    }
    // Picks the carrot up, drags it to `to` and lets go there.
    void DropCarrotAt(vt::Vec2 to) {
        vt::Vec2 from = Carrot().ScreenPosition();
        Down(0, from);
        Slide(0, from, to);
        Up(0, to);
    }

    // The bunny's action each time it changes, frame by frame, for this much frame time.
    std::vector<Change> Watch(double seconds, double startAt = 0, float dt = 0.05f) {
        std::vector<Change> out;
        std::string last = Session().mostRecentBunAction;
        double t = startAt;
        for (int i = 0; i < static_cast<int>(seconds / dt + 0.5); ++i) {
            app->Frame(dt);
            t += dt;
            if (Session().mostRecentBunAction != last) {
                last = Session().mostRecentBunAction;
                out.push_back({std::round(t * 100) / 100, last});
            }
        }
        return out;
    }

    std::string TextAt(const std::string& path) { return Ui(path).GetComponent<vt::Text>()->text; }
    int LoggedCount(const std::string& needle) {
        int n = 0;
        for (auto& l : LogSinceLaunch()) n += l.find(needle) != std::string::npos;
        return n;
    }
    void MarkLog() { logStart = vt::log::LinesFrom(0).next; }
    bool Press(const std::string& path) {
        return Cmd(R"({"cmd":"press","path":")" + path + R"("})").find("\"ok\":true") != std::string::npos;
    }
    // The saved state as the next start would read it.
    State Stored() {
        auto parsed = FromJson<State>(app->Prefs().GetString("STATE"));
        EXPECT_TRUE(parsed) << parsed.error;
        return parsed ? *parsed.value : State{};
    }
};

}  // namespace vantorel::testing
