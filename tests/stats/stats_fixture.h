#pragma once
// The app on its main screen with the first-run panels closed, a few recorded blocks, and the statistics
// screen opened from the menu as a person opens it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/StateJson.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/InputField.h"
#include "platform/prefs/PreferenceStore.h"
#include "stats/SessionColors.h"
#include "stats/StatBarPrefabScript.h"
#include "stats/UltimateStatsUI.h"
#include "support/AppFixture.h"

namespace vantorel::testing {

inline constexpr const char* kStats = "Newstats UI/";
inline constexpr const char* kBars = "Newstats UI/WeekView/scrollable/content/";
inline constexpr const char* kNav = "Newstats UI/WeekView/TopNavBar/";
inline constexpr const char* kOptions = "Newstats UI/WeekView/Hamburger/content/";
inline constexpr const char* kDialog = "Newstats UI/AddOrEditSession UI/";

inline std::int64_t T(const char* iso) {
    return vt::DateTime::ParseIso(iso)->Ticks();
}

class StatsFixture : public AppFixture {
  protected:
    // Starts on a fresh data folder at `clock`; the blocks are in the saved state before the start.
    void LaunchWith(const std::vector<SessionBlock>& blocks,
                    const std::string& clock = "2026-03-14T09:00:00") {
        State seeded;
        seeded.stats.sessionBlocks = blocks;
        SeedPrefs([&](vt::PreferenceStore& p) { p.SetString("STATE", ToJson(seeded)); });
        Launch(clock);
        CloseFirstRunPanels();
    }
    void CloseFirstRunPanels() {
        for (auto* p : {"BunnyNamePromptUI", "HappyMeterPromptUI", "Tutorial", "Announcement", "MochletPromo",
                        "LanguageSelectionUI"})
            Ui(p).SetActive(false);
    }
    bool Ok(const std::string& answer) { return answer.find("\"ok\":true") != std::string::npos; }
    bool Press(const std::string& path) { return Ok(Cmd(R"({"cmd":"press","path":")" + path + R"("})")); }
    void Frame() { app->Frame(1.f / 60.f); }
    // Later checks of the log see only what comes after this.
    void MarkLog() { logStart = vt::log::LinesFrom(0).next; }

    // The menu's statistics button, then the carry-over question answered if it is asked.
    void OpenStats() {
        if (!Visible("Menu UI/Hamburger/Content")) {
            ASSERT_TRUE(Press("Menu UI/Hamburger"));
        }
        ASSERT_TRUE(Press("Menu UI/Hamburger/Content/statsButton"));
        if (Visible("Newstats UI/CarryoverUI")) {
            ASSERT_TRUE(Press("Newstats UI/CarryoverUI/Panel/CarryoverUIClose(false)"));
        }
        Frame();
    }
    void OpenWeekView() {
        OpenStats();
        if (!Stats().weekView) {
            ASSERT_TRUE(Press("Newstats UI/weekMonthToggle"));
        }
        Frame();
    }
    UltimateStatsUI& Stats() { return *Ui("Newstats UI").GetComponent<UltimateStatsUI>(); }

    // The bars drawn now, by name, in drawing order.
    std::vector<std::string> BarNames() {
        std::vector<std::string> names;
        for (auto& ref : Stats().statBarsToDelete)
            if (ref && !ref->IsDestroyed()) names.push_back(ref->Name());
        return names;
    }
    vt::Node& Bar(const std::string& name) { return Ui(kBars + name); }
    std::string TextAt(const std::string& path) { return Ui(path).GetComponent<vt::Text>()->text; }
    std::string InputText(const std::string& path) {
        return Ui(path).GetComponent<vt::InputField>()->GetText();
    }
    State Stored() {
        auto parsed = FromJson<State>(app->Prefs().GetString("STATE"));
        EXPECT_TRUE(parsed) << parsed.error;
        return parsed ? *parsed.value : State{};
    }
};

}  // namespace vantorel::testing
