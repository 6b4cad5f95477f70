/*
 * Builds synthetic saved states from plain arithmetic, with no clock or random source, so equal
 * arguments give equal data. FurnishedState starts from MakeState and replaces its items with the
 * catalogue's; WriteDataFolder stores either one as JSON under the key the app's state uses.
 */
#include "support/BenchStates.h"

#include <string>

#include "core/ScriptStartup.h"
#include "core/state/StateJson.h"
#include "core/state/StateStorage.h"
#include "platform/files/TextFile.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "store/Catalogue.h"

namespace bench {
using namespace vantorel;

State MakeState(std::int64_t blocks) {
    State s;
    s.bunnyName = "Mochi";
    s.musicOwned = "Lo-fi Beats Mix,Clock Ticking Sound";
    for (int i = 0; i < 300; ++i)
        s.ownedItems.push_back(PlayerOwnedItem{"item" + std::to_string(i), i * 1.25f, -i * 0.5f, 1, 1,
                                               static_cast<float>(i % 360), i % 3 == 0, "furniture"});
    for (int m = 0; m < 12; ++m)
        s.stats.monthLegends.push_back(MonthLegend{638396640000000000 + m * 26784000000000LL,
                                                   {ColorSubjectRowData{3, "Maths"}, ColorSubjectRowData{}}});
    // Each block ends 15'000'000'000 after its start and the next starts at least 36'000'000'000
    // after it, so blocks are in order and never overlap. The i % 7 keeps the starts from being
    // evenly spaced.
    std::int64_t t = 638396640000000000;
    for (std::int64_t i = 0; i < blocks; ++i) {
        s.stats.sessionBlocks.push_back(
            SessionBlock{static_cast<int32_t>(1 + i % 15), t, t + 15'000'000'000});
        t += 36'000'000'000 + i % 7;
    }
    return s;
}

State FurnishedState(std::int64_t blocks) {
    State s = MakeState(blocks);
    s.isTutorialCompleted = s.hmTutorialCompleted = true;
    s.announcementCounter = ScriptStartup::ANNOUNCEMENT_COUNTER;
    s.bunnyNameToggle = false;
    // Only the items are dropped; the sessions and month legends from MakeState stay.
    s.ownedItems.clear();
    const Catalogue catalogue = Catalogue::Load(
        vt::ReadWholeFile(std::filesystem::path(VT_ASSET_DIR) / "data/catalogue.json").value_or("{}"));
    int slot = 0;
    bool wallpaper = false;
    for (const CatalogueItem& item : catalogue.Items()) {
        PlayerOwnedItem r{.name = item.name, .category = item.category};
        if (item.category == "wallpaper") {
            // True for the first wallpaper only; later ones are owned but hidden.
            r.visible = !wallpaper;
            wallpaper = true;
        } else if (item.category != "buncolor") {
            r.visible = true;
            if (item.category != "animated_undraggable") {
                // Seven columns by twelve rows: slot 8 is column 1, row 1, so x is -200 and y is
                // -410. Slot 84 lands on the first cell again. Only items placed here advance the
                // slot.
                r.x = -300.f + 100.f * static_cast<float>(slot % 7);
                r.y = -500.f + 90.f * static_cast<float>((slot / 7) % 12);
                r.scaleX = r.scaleY = 0.6f;
                ++slot;
            }
        }
        s.ownedItems.push_back(r);
    }
    return s;
}

bool WriteDataFolder(const std::filesystem::path& folder, const State& state) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::string error;
    auto prefs = vt::SqlitePreferenceStore::Open(folder / "preferences.sqlite3", &error);
    if (!prefs) return false;
    prefs->SetString(kStateKey, ToJson(state));
    // The first-run panels were seen.
    prefs->SetInt("2023MochletPromo", 1);
    prefs->SetInt("askLanguage", 1);
    // SetString and SetInt are not checked one by one; the flush decides the result.
    return prefs->Flush();
}

}  // namespace bench
