/*
 * Gives store tests an app with a small catalogue of known prices, tabs and availabilities. SetUp
 * hands the fixture's own Catalogue to the base fixture; a test then launches with the saved state
 * it needs, opens the store and works it through the shop script and commands to the app. The
 * reading helpers look at live nodes and live state, except Stored, which parses what was saved,
 * so a test can tell a change on screen from one that was kept.
 */
#pragma once
// The app with a small store catalogue: a few items of every kind, named like installed items so that
// their room objects exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/state/StateJson.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "platform/prefs/PreferenceStore.h"
#include "store/Catalogue.h"
#include "store/ShopManagerScript.h"
#include "store/StoreItemBuyableScript.h"
#include "support/AppFixture.h"

namespace vantorel::testing {

// Tests lean on single entries here. rainbow is the only name in drawnBehindBunny, so its preview
// belongs in another container than pizza's; mochlet2023 is dated, with a last day more than two
// years before the default clock; januarySkin and buddyPinkNormal are alwaysOwned; phmug and
// betafish are ownedOnly. Each tab value must also be a key of the table in OpenItem, and each
// name becomes part of a button's path.
inline const char* kStoreCatalogue = R"({"items": [
  {"name": "goldBun", "displayName": "Gold bunny", "category": "buncolor", "tab": "bunny", "coins": 5000, "carrots": 100, "picture": "bunny/body_fill", "tint": "#FFC83D"},
  {"name": "redBun", "displayName": "Red bunny", "category": "buncolor", "tab": "bunny", "coins": 100, "picture": "bunny/body_fill", "tint": "#FF8888"},
  {"name": "blueBun", "displayName": "Blue bunny", "category": "buncolor", "tab": "bunny", "coins": 100, "picture": "bunny/body_fill", "tint": "#A0CEFF"},
  {"name": "januarySkin", "displayName": "January bunny", "category": "buncolor", "tab": "bunny", "coins": 99999, "availability": "alwaysOwned", "picture": "bunny/body_fill"},
  {"name": "beach", "displayName": "Beach", "category": "wallpaper", "tab": "wallpapers", "coins": 150, "picture": "emoji:1F3D6"},
  {"name": "river", "displayName": "River", "category": "wallpaper", "tab": "wallpapers", "coins": 200, "picture": "emoji:1F3DE"},
  {"name": "rainbow", "displayName": "Rainbow", "category": "misc", "tab": "office", "coins": 100, "picture": "emoji:1F308"},
  {"name": "pizza", "displayName": "Pizza", "category": "food", "tab": "food", "coins": 40, "picture": "emoji:1F355"},
  {"name": "phmug", "displayName": "Mug", "category": "discontinued", "tab": "food", "coins": 0, "availability": "ownedOnly", "picture": "emoji:2615"},
  {"name": "cookies", "displayName": "Cookies", "category": "food", "tab": "food", "coins": 100, "picture": "emoji:1F36A"},
  {"name": "apple", "displayName": "Apple", "category": "food", "tab": "food", "coins": 40, "picture": "emoji:1F34E"},
  {"name": "water", "displayName": "Water", "category": "food", "tab": "food", "coins": 40, "picture": "emoji:1F4A7"},
  {"name": "banana", "displayName": "Banana", "category": "food", "tab": "food", "coins": 40, "picture": "emoji:1F34C"},
  {"name": "duckling", "displayName": "Duckling", "category": "pets", "tab": "pets", "coins": 50, "picture": "emoji:1F425"},
  {"name": "betafish", "displayName": "Beta fish", "category": "discontinued", "tab": "pets", "coins": 0, "availability": "ownedOnly", "picture": "emoji:1F41F"},
  {"name": "mochlet2023", "displayName": "Mochlet 2023", "category": "discontinued", "tab": "limitededition", "coins": 0, "carrots": 30, "carrotOnly": true, "availability": "dated", "lastDay": "2024-01-01", "picture": "emoji:1F430"},
  {"name": "buddyPinkNormal", "displayName": "Pink buddy", "category": "discontinued", "tab": "limitededition", "coins": 99999, "availability": "alwaysOwned", "picture": "emoji:1F407"},
  {"name": "sparkler", "displayName": "Sparkler", "category": "animated", "tab": "limitededition", "coins": 500, "carrots": 20, "discountedCoins": 200, "picture": "emoji:1F387"},
  {"name": "rain", "displayName": "Rain", "category": "animated_undraggable", "tab": "limitededition", "coins": 500, "carrots": 20, "discountedCoins": 200, "picture": "emoji:1F327"},
  {"name": "alarmclock", "displayName": "Alarm clock", "category": "animated", "tab": "limitededition", "coins": 500, "carrots": 20, "discountedCoins": 200, "picture": "emoji:23F0"},
  {"name": "1khrs", "displayName": "1k hours trophy", "category": "awards", "tab": "trophies", "coins": 100, "carrots": 20, "picture": "emoji:1F3C6"},
  {"name": "1.5khrs", "displayName": "1.5k hours trophy", "category": "awards", "tab": "trophies", "coins": 100, "carrots": 20, "picture": "emoji:1F947"}
], "drawnBehindBunny": ["rainbow"]})";

// Path prefixes end in a slash, ready for a child's name. They are plain char pointers, so one
// side of the first + has to be a std::string.
inline constexpr const char* kGrid = "Store UI/StoreScroll/StoreScrollContainerOfElements/StoreItemButtons/";
inline constexpr const char* kCard = "Store UI/Transaction UI/Card/";
// A tick is 100 ns: 3600 s times 10,000,000 ticks a second.
inline constexpr std::int64_t kTicksPerHour = 36'000'000'000;

class StoreFixture : public AppFixture {
  protected:
    Catalogue catalogue = Catalogue::Load(kStoreCatalogue, "store test catalogue");

    void SetUp() override {
        AppFixture::SetUp();
        // Only the address is passed on, so the catalogue is a member and lives as long as the
        // fixture. It is set here, before a test body launches the app.
        storeCatalogue = &catalogue;
    }

    // Starts on a fresh data folder with this saved state (a JSON object's members, without braces).
    void LaunchWith(const std::string& members, const std::string& clock = "2026-03-14T09:00:00") {
        // The text is only wrapped in braces: "coins": 3 becomes {"coins": 3}, and an empty string
        // gives {}. Several members need their own commas between them.
        LaunchFresh("{" + members + "}", nullptr, clock);
    }

    ShopManagerScript& Shop() { return *ShopManagerScript::Instance(); }
    bool Ok(const std::string& answer) { return answer.find("\"ok\":true") != std::string::npos; }
    // The path goes into the JSON unescaped, so it must hold no quote or backslash. A refused
    // press only returns false, and the caller has to assert on it.
    bool Press(const std::string& path) { return Ok(Cmd(R"({"cmd":"press","path":")" + path + R"("})")); }
    void OpenStore() { Shop().OpenShop(); }
    bool TapItem(const std::string& item) { return Press(kGrid + item + "Button"); }
    // Shows the item's tab with the filter that lists it, then taps it as a person would.
    bool OpenItem(const std::string& item) {
        // Every tab used in kStoreCatalogue needs an entry, because at throws for a missing key.
        static const std::map<std::string, std::string> tabButtons{
            {"bunny", "bunnyCtgButton"},    {"wallpapers", "WallpaperCtgButton"},
            {"office", "OfficeCtgButton"},  {"food", "FoodCtgButton"},
            {"pets", "PetsCtgButton"},      {"limitededition", "LimEditCtgButton"},
            {"trophies", "TrophyCtgButton"}};
        const CatalogueItem* entry = catalogue.Find(item);
        if (!entry) {
            ADD_FAILURE() << item << " is not in the store test catalogue";
            return false;
        }
        const std::string& tab = entry->tab;
        if (!Press("Store UI/Tabs/" + tabButtons.at(tab))) return false;
        // An unowned pizza takes FoodCtgButton, then FilterScrollableList(notowned), then
        // pizzaButton; an owned one takes FilterScrollableList(owned) in the middle. Ownership is
        // read at each call, so the same item can need the other filter after a purchase. Trophies
        // are tapped with no filter pressed.
        if (tab != "trophies") {
            bool owned = ShopManagerScript::OwnsItem(item);
            if (!Press(std::string("Store UI/FilterOwnedItems/FilterScrollableList(") +
                       (owned ? "owned" : "notowned") + ")"))
                return false;
        }
        return TapItem(item);
    }
    vt::Node& Button(const std::string& item) { return Ui(kGrid + item + "Button"); }
    // ActiveSelf reads the lock's own switch, so the answer does not depend on whether the button
    // or its tab is showing.
    bool Locked(const std::string& item) { return Button(item).Require("locked").ActiveSelf(); }
    // Later checks of the log see only what comes after this.
    void MarkLog() { logStart = vt::log::LinesFrom(0).next; }

    // The popup parts shown now, from both of its groups.
    std::vector<std::string> ShownParts() {
        std::vector<std::string> shown;
        for (const char* group : {"genericPopup", "genericPopupButtons"}) {
            vt::Node& g = Ui(std::string(kCard) + group);
            // Looks at each part's own switch only, so a part counts even while its group or the
            // whole card is hidden.
            for (std::size_t i = 0; i < g.ChildCount(); ++i)
                if (g.Child(i)->ActiveSelf()) shown.push_back(g.Child(i)->Name());
        }
        // Sorted by name, so tests compare with an alphabetical list and need not know the order
        // of the groups or their children.
        std::sort(shown.begin(), shown.end());
        return shown;
    }
    std::string PartText(const std::string& part) {
        return Ui(std::string(kCard) + "genericPopup/" + part).GetComponent<vt::Text>()->text;
    }

    // Items of a list that are shown, in grid order.
    std::vector<std::string> ShownItems(std::string_view tab) {
        std::vector<std::string> names;
        for (auto& ref : Shop().TabList(tab))
            if (ref && ref->ActiveSelf())
                names.push_back(ref->GetComponent<StoreItemBuyableScript>()->storeItemName);
        return names;
    }
    // Takes in the items that are switched off, so comparing it with ShownItems tells a hidden
    // item from one that is not in the list.
    std::vector<std::string> Listed(std::string_view tab) {
        std::vector<std::string> names;
        for (auto& ref : Shop().TabList(tab))
            names.push_back(ref->GetComponent<StoreItemBuyableScript>()->storeItemName);
        return names;
    }

    // Counts entries instead of asking whether there is one, so an item added twice shows up as 2.
    int OwnedCount(const std::string& name) {
        return static_cast<int>(std::count_if(St().ownedItems.begin(), St().ownedItems.end(),
                                              [&](const PlayerOwnedItem& i) { return i.name == name; }));
    }
    // What the preference store holds, read back as the next start would.
    State Stored() {
        // A parse failure marks the test as failed with the parser's message and goes on with a
        // default State, so a missing value is not dereferenced.
        auto parsed = FromJson<State>(app->Prefs().GetString("STATE"));
        EXPECT_TRUE(parsed) << parsed.error;
        return parsed ? *parsed.value : State{};
    }
    void Frames(double seconds) {
        // Rounds to whole frames of 1/60 s: 10.5 s gives 630 frames, 0.1 s gives 6 and 0 s gives
        // none. Without the added 0.5, a product just under a whole number would lose a frame.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) app->Frame(1.f / 60.f);
    }
};

// A saved-state member listing owned items by name and category.
inline std::string OwnedMembers(std::initializer_list<std::pair<const char*, const char*>> items) {
    // One pair gives "ownedItems": [{"name": "beach", "category": "wallpaper"}], and no pairs give
    // an empty list. There are no outer braces, so the result fits LaunchWith as it is. The order
    // is kept, and tests index ownedItems by it.
    std::string s = "\"ownedItems\": [";
    bool first = true;
    for (auto& [name, category] : items) {
        if (!first) s += ",";
        first = false;
        s += std::string(R"({"name": ")") + name + R"(", "category": ")" + category + "\"}";
    }
    return s + "]";
}

}  // namespace vantorel::testing
