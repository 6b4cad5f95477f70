#pragma once
// The app with the installed catalogue and a seeded saved state, past its first-run panels, with
// fingers that touch the room as a person does.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/state/StateJson.h"
#include "platform/engine/Graphic.h"
#include "platform/prefs/PreferenceStore.h"
#include "store/RoomDrag.h"
#include "store/ShopManagerScript.h"
#include "support/AppFixture.h"

namespace vantorel::testing {

// Saved-state members that mark the first-run panels as seen.
inline constexpr const char* kSeen =
    R"("bunnyName": "Pom", "hmTutorialCompleted": true, "isTutorialCompleted": true, "announcementCounter": 69)";

struct Placed {
    const char* name;
    const char* category;
    float x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0;
    bool visible = true;
};

// The saved-state member `ownedItems` with these records.
inline std::string Owned(std::initializer_list<Placed> items) {
    std::string json = "\"ownedItems\": [";
    for (const Placed& p : items) {
        if (json.back() != '[') json += ",";
        json +=
            ToJson(PlayerOwnedItem{p.name, p.x, p.y, p.scaleX, p.scaleY, p.rotation, p.visible, p.category});
    }
    return json + "]";
}

class RoomFixture : public AppFixture {
  protected:
    static constexpr float kDt = 1.f / 60.f;

    // Starts on a fresh data folder with these saved-state members and preferences.
    void LaunchWith(const std::string& members,
                    const std::function<void(vt::PreferenceStore&)>& morePrefs = nullptr,
                    const std::string& clock = "2026-03-14T09:00:00") {
        LaunchFresh(
            "{" + std::string(kSeen) + (members.empty() ? "" : ", " + members) + "}",
            [&](vt::PreferenceStore& p) {
                p.SetInt("2023MochletPromo", 1);
                p.SetInt("askLanguage", 1);
                if (morePrefs) morePrefs(p);
            },
            clock);
    }

    Script& S() { return *Script::Instance(); }
    ShopManagerScript& Shop() { return *ShopManagerScript::Instance(); }
    vt::Node& Front(const std::string& name) { return Ui("DraggableItems/" + name); }
    DragScript& Drag(vt::Node& n) { return *n.GetComponent<DragScript>(); }
    vt::Vec2 At(const vt::Node& n) { return n.ScreenPosition(); }
    // Previews a store item and returns the "clone" it put in the room.
    vt::Node& PreviewClone(const std::string& item) {
        Session().recentStoreItemClicked = item;
        Shop().PreviewButton();
        std::vector<vt::Node*> clones;
        Ui("DraggableItems").FindAllNamed("clone", clones);
        EXPECT_EQ(clones.size(), 1u);
        if (clones.empty()) throw std::runtime_error("the preview made no copy");
        return *clones[0];
    }

    // One touch event, then one frame.
    void Down(int id, vt::Vec2 p, float dt = kDt) {
        app->World().GetInput().PushDown(id, p);
        app->Frame(dt);
    }
    void Move(int id, vt::Vec2 p, float dt = kDt) {
        app->World().GetInput().PushMove(id, p);
        app->Frame(dt);
    }
    void Up(int id, vt::Vec2 p, float dt = kDt) {
        app->World().GetInput().PushUp(id, p);
        app->Frame(dt);
    }
    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) app->Frame(dt);
    }

    // A copy: the state it comes from is often a temporary.
    std::optional<PlayerOwnedItem> Record(const State& s, const std::string& name) {
        for (const PlayerOwnedItem& r : s.ownedItems)
            if (r.name == name) return r;
        return std::nullopt;
    }
    // The saved state as the next start would read it.
    State Stored() {
        auto parsed = FromJson<State>(app->Prefs().GetString("STATE"));
        EXPECT_TRUE(parsed) << parsed.error;
        return parsed ? *parsed.value : State{};
    }
    void MarkLog() { logStart = vt::log::LinesFrom(0).next; }
    int LoggedCount(const std::string& needle) {
        int n = 0;
        for (auto& l : LogSinceLaunch()) n += l.find(needle) != std::string::npos;
        return n;
    }
    bool Press(const std::string& path) {
        return Cmd(R"({"cmd":"press","path":")" + path + R"("})").find("\"ok\":true") != std::string::npos;
    }
};

}  // namespace vantorel::testing
