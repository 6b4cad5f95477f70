#pragma once
// A returning user on the main screen (no first-run panels), with the saved-state fields a test gives, and
// helpers for the check-in, the rewards page and the house ads.
#include <gtest/gtest.h>

#include <string>

#include "app/driver/Driver.h"
#include "core/state/StateJson.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneLoader.h"
#include "platform/time/Ticks.h"
#include "support/AppFixture.h"
#include "support/DriverJson.h"

namespace vantorel::testing {

struct EngagementFixture : AppFixture {
    static constexpr const char* kToday = "2026-03-14T09:00:00";

    // `fields`: members of the saved state, written as in its JSON ("\"coins\": 5, \"carrots\": 2").
    void LaunchUser(const std::string& fields = "", const std::string& clock = kToday) {
        std::string state =
            R"({"bunnyName": "Mochi", "hmTutorialCompleted": true, "isTutorialCompleted": true,
                                "announcementCounter": 69)";
        if (!fields.empty()) state += ", " + fields;
        state += "}";
        LaunchFresh(
            state,
            [](vt::PreferenceStore& p) {
                p.SetInt("askLanguage", 1);
                p.SetInt("2023MochletPromo", 1);
            },
            clock);
    }

    // The ticks text of a local midnight, "2026-03-13" → its decimal ticks.
    static std::string MidnightTicks(const std::string& date) {
        return vt::TicksToText(vt::DateTime::ParseIso(date + "T00:00:00")->Ticks());
    }

    static vt::Color Hex(const char* hex) {
        vt::Color c;
        vt::ParseHexColor(hex, c);
        return c;
    }
    Script& S() { return *Script::Instance(); }
    std::string TextAt(const std::string& path) { return Ui(path).GetComponent<vt::Text>()->text; }
    bool Interactable(const std::string& path) { return Ui(path).GetComponent<vt::Button>()->interactable; }
    vt::Color ImageColour(const std::string& path) { return Ui(path).GetComponent<vt::Image>()->color; }
    void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) app->Frame(dt);
    }
    // Runs whole frames of `dt` for `seconds` of frame time.
    void Run(double seconds, float dt = 1.f / 60.f) { Frames(static_cast<int>(seconds / dt + 0.5), dt); }
    // A driver command, answered as JSON.
    rapidjson::Document Ask(const std::string& json) { return Parse(Cmd(json)); }
    int CountLogged(const std::string& needle) {
        int n = 0;
        for (auto& l : LogSinceLaunch())
            if (l.find(needle) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace vantorel::testing
