/*
 * Tests the store catalogue on three levels: the installed data, the loader fed with small JSON
 * texts, and the room objects built from a catalogue. The CatalogueData tests share a fixture that
 * opens a platform on the asset folder and a session, then read through Catalogue::Get(), so they
 * pin the shipped content and have to change with it. The CatalogueLoad and CatalogueRoom tests
 * pass inline JSON to Catalogue::Load and use no fixture. The last test joins both ends by
 * building the main scene and looking in it for the installed items.
 */
#include "store/Catalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "core/AppSession.h"
#include "core/Scenes.h"
#include "platform/Platform.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/log/Log.h"
#include "platform/render/AssetLibrary.h"
#include "store/RoomObjects.h"
#include "store/RoomParticles.h"

namespace vantorel {
namespace {

// The installed catalogue, read through the app's own entry point.
class CatalogueData : public ::testing::Test {
  protected:
    // Catalogue::Get() takes no path, so the asset folder is given through the platform, and it
    // has to be set before the scope is opened. Holding the scope in an optional lets it start
    // here instead of together with the members.
    void SetUp() override {
        platform_.assetFolder = VT_ASSET_DIR;
        scope_.emplace(platform_);
    }
    const Catalogue& C() { return Catalogue::Get(); }
    // Turns an unknown name into an exception, which GoogleTest reports as a failure of the
    // running test. Callers can therefore use the reference without a null check.
    const CatalogueItem& Item(const std::string& name) {
        const CatalogueItem* item = C().Find(name);
        if (!item) throw std::runtime_error("no item " + name);
        return *item;
    }

  private:
    // Members are destroyed in reverse order, so each scope ends while the object it was opened on
    // still exists. Keep platform_ above scope_ and session_ above sessionScope_.
    vt::Platform platform_;
    std::optional<vt::Platform::Scope> scope_;
    // The main scene's controller works on a session; a scene built alone gets one of its own.
    AppSession session_;
    AppSession::Scope sessionScope_{session_};
};

// Exact totals catch an entry that was lost, added or moved to another category, which checks on
// single items would miss. Both breakdowns below add up to the same 462 items.
TEST_F(CatalogueData, CountsAreTheStoreTables) {
    const auto& items = C().Items();
    EXPECT_EQ(items.size(), 462u);

    std::map<std::string, std::size_t> perCategory;
    std::size_t coins = 0, carrots = 0, discounted = 0, carrotOnly = 0;
    for (auto& item : items) {
        ++perCategory[item.category];
        // has_value() adds 0 or 1 and is true for a price of 0, so partyhat2020 counts here
        // although it costs 0 coins. The expected 457 leaves 5 of the 462 items with no coin price
        // at all.
        coins += item.coins.has_value();
        carrots += item.carrots.has_value();
        discounted += item.discountedCoins.has_value();
        carrotOnly += item.carrotOnly;
    }
    std::map<std::string, std::size_t> expected{{"buncolor", 30},
                                                {"cosmetics", 91},
                                                {"wallpaper", 39},
                                                {"misc", 134},
                                                {"food", 51},
                                                {"pets", 50},
                                                {"animated", 9},
                                                {"animated_undraggable", 5},
                                                {"animated_discontinued", 4},
                                                {"discontinued", 33},
                                                {"awards", 16}};
    EXPECT_EQ(perCategory, expected);
    EXPECT_EQ(coins, 457u);
    EXPECT_EQ(carrots, 46u);
    EXPECT_EQ(discounted, 14u);
    EXPECT_EQ(carrotOnly, 12u);

    // Tab totals differ from category totals because discontinued items are spread over several
    // tabs. Office, for example, holds the 134 misc items and 3 discontinued ones, which gives
    // 137, and trophies holds 16 awards and 1 discontinued item.
    std::map<std::string, std::size_t> perTab;
    for (auto& item : items) ++perTab[item.tab];
    std::map<std::string, std::size_t> tabs{{"bunny", 132},  {"wallpapers", 39}, {"office", 137},
                                            {"food", 52},    {"pets", 51},       {"limitededition", 34},
                                            {"trophies", 17}};
    EXPECT_EQ(perTab, tabs);

    EXPECT_EQ(C().DrawnBehindBunny().size(), 18u);
    std::size_t scaled = 0;
    // The loader refuses a scale whose name is not an item, so asking item by item reaches every
    // entry of the scale table.
    for (auto& item : items) scaled += C().InitialScale(item.name).has_value();
    EXPECT_EQ(scaled, 51u);
}

TEST_F(CatalogueData, SpotChecks) {
    using A = Availability;
    struct Case {
        const char* name;
        const char* category;
        const char* tab;
        // An empty optional means that the item has no price of that kind, which is not the same
        // as a price of 0: fern has no coin price, while partyhat2020 has one of 0. Comparing
        // whole optionals keeps the two apart.
        std::optional<int> coins, carrots, discounted;
        bool carrotOnly;
        A availability;
    } cases[] = {
        {"goldBun", "buncolor", "bunny", 5000, 100, {}, false, A::Sold},
        {"cosmicSkin", "buncolor", "bunny", 20000, 500, {}, false, A::Sold},
        {"diamondBun", "buncolor", "bunny", 10000, 250, {}, false, A::Sold},
        {"fern", "discontinued", "office", {}, 10, {}, true, A::OwnedOnly},
        {"2019plushie", "animated_discontinued", "limitededition", {}, 20, {}, true, A::OwnedOnly},
        {"mochlet2023", "discontinued", "limitededition", 0, 30, {}, true, A::Dated},
        {"1.5khrs", "awards", "trophies", 100, 20, {}, false, A::Sold},
        {"50hrs", "awards", "trophies", 100, 20, {}, false, A::Sold},
        {"sparkler", "animated", "limitededition", 500, 20, 200, false, A::Sold},
        {"rain", "animated_undraggable", "limitededition", 500, 20, 200, false, A::Sold},
        {"christmassnowglobe", "animated", "limitededition", 500, 20, 200, false, A::Sold},
        {"emeraldBun", "buncolor", "bunny", 99999, {}, {}, false, A::OwnedOnly},
        {"januarySkin", "buncolor", "bunny", 99999, {}, {}, false, A::AlwaysOwned},
        {"buddyPinkNormal", "discontinued", "limitededition", 99999, {}, {}, false, A::AlwaysOwned},
        {"perfectattendance", "discontinued", "trophies", 99999, {}, {}, false, A::OwnedOnly},
        {"partyhat2020", "discontinued", "bunny", 0, 5, {}, true, A::OwnedOnly},
        {"teddybear", "discontinued", "office", 0, {}, {}, false, A::OwnedOnly},
        {"sandySkin", "buncolor", "bunny", 200, {}, {}, false, A::Sold},
        {"flannelshirt", "cosmetics", "bunny", 60, {}, {}, false, A::Sold},
        {"river", "wallpaper", "wallpapers", 200, {}, {}, false, A::Sold},
        {"eraser", "misc", "office", 6, {}, {}, false, A::Sold},
        {"betafish", "discontinued", "pets", 0, {}, {}, false, A::OwnedOnly},
    };
    for (auto& c : cases) {
        // Adds the item's name to failures in this pass, since the checks below are the same
        // source lines for every row.
        SCOPED_TRACE(c.name);
        const CatalogueItem& item = Item(c.name);
        EXPECT_EQ(item.category, c.category);
        EXPECT_EQ(item.tab, c.tab);
        EXPECT_EQ(item.coins, c.coins);
        EXPECT_EQ(item.carrots, c.carrots);
        EXPECT_EQ(item.discountedCoins, c.discounted);
        EXPECT_EQ(item.carrotOnly, c.carrotOnly);
        EXPECT_EQ(item.availability, c.availability);
        EXPECT_FALSE(item.displayName.empty());
    }
    // This is the row with Availability::Dated, and the loader demands a valid lastDay for such an
    // item.
    EXPECT_EQ(Item("mochlet2023").lastDay, "2024-01-01");
    EXPECT_EQ(Item("flannelshirt").displayName, "Flannel shirt");
    EXPECT_EQ(Item("goldBun").displayName, "Gold bunny");
    EXPECT_EQ(Item("1.5khrs").displayName, "1.5k hours trophy");
}

TEST_F(CatalogueData, TabsListInCatalogueOrder) {
    struct Case {
        const char* tab;
        const char* first;
        const char* last;
    } cases[] = {
        {"bunny", "flannelshirt", "brownBun"},      {"wallpapers", "river", "bgRed"},
        {"office", "christmaswreath", "succulent"}, {"food", "pretzel", "tea"},
        {"pets", "duckling", "goldfish"},           {"limitededition", "mochlet2023", "lavalamp"},
        {"trophies", "perfectattendance", "5khrs"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.tab);
        auto list = C().InTab(c.tab);
        // ASSERT leaves the test here, because front() and back() on an empty list would be
        // undefined behaviour.
        ASSERT_FALSE(list.empty());
        EXPECT_EQ(list.front()->name, c.first);
        EXPECT_EQ(list.back()->name, c.last);
    }
    // Tabs walk the catalogue, so each tab's items keep their relative catalogue order.
    auto trophies = C().InTab("trophies");
    // The whole trophies tab is compared, not just its ends, to show that the list is not sorted
    // by name. Sorted as text, "1.5khrs" would come before "100hrs", and "perfectattendance" would
    // be last instead of first.
    std::vector<std::string> names;
    for (auto* t : trophies) names.push_back(t->name);
    std::vector<std::string> hours{"perfectattendance",
                                   "50hrs",
                                   "100hrs",
                                   "200hrs",
                                   "300hrs",
                                   "400hrs",
                                   "500hrs",
                                   "600hrs",
                                   "700hrs",
                                   "800hrs",
                                   "900hrs",
                                   "1khrs",
                                   "1.5khrs",
                                   "2khrs",
                                   "3khrs",
                                   "4khrs",
                                   "5khrs"};
    EXPECT_EQ(names, hours);
}

TEST_F(CatalogueData, EveryCategoryLandsInItsTab) {
    // Lists the tabs in which each category may appear. Ten categories have a single tab;
    // discontinued items may be in any tab except wallpapers.
    std::map<std::string, std::set<std::string>> tabsOf{
        {"buncolor", {"bunny"}},
        {"cosmetics", {"bunny"}},
        {"wallpaper", {"wallpapers"}},
        {"misc", {"office"}},
        {"food", {"food"}},
        {"pets", {"pets"}},
        {"animated", {"limitededition"}},
        {"animated_undraggable", {"limitededition"}},
        {"animated_discontinued", {"limitededition"}},
        {"awards", {"trophies"}},
        {"discontinued", {"bunny", "office", "food", "pets", "limitededition", "trophies"}},
    };
    // operator[] creates an empty set for a category that is not listed, so count() returns 0 and
    // the item fails with its name in the message instead of ending the loop with an exception.
    for (auto& item : C().Items())
        EXPECT_TRUE(tabsOf[item.category].count(item.tab)) << item.name << " in " << item.tab;
    // Only carrot-only items may lack a coin price; only items with a carrot price are carrot-only.
    for (auto& item : C().Items()) {
        // The loader accepts an item with neither price, as the inline items of the room tests
        // show, so this rule about the shipped data is held here and not at load time.
        EXPECT_TRUE(item.coins || item.carrotOnly) << item.name;
        // An item that is always owned must not carry a carrot price. januarySkin fits: it has a
        // coin price and no carrots.
        EXPECT_FALSE(item.availability == Availability::AlwaysOwned && item.carrots) << item.name;
    }
}

TEST_F(CatalogueData, RoomTables) {
    // DrawnBehindBunny() without an argument gives the ordered list, and with a name it tells
    // whether that item is in the list. The first and last entries pin the order, the table below
    // the membership.
    EXPECT_EQ(C().DrawnBehindBunny().front(), "rainbow");
    EXPECT_EQ(C().DrawnBehindBunny().back(), "skateboard");
    struct Case {
        const char* name;
        bool behind;
        // The two factors are independent, so an item can be squeezed: cellphone is 0.9 wide and
        // 0.8 high. nullopt means that the table has no entry, which is distinct from an entry of
        // 1 by 1.
        std::optional<vt::Vec2> scale;
    } cases[] = {
        {"tableandchair", true, std::nullopt},      {"christmastree", true, vt::Vec2{0.8f, 0.8f}},
        {"window", true, vt::Vec2{0.9f, 0.9f}},     {"salad", false, vt::Vec2{1.1f, 1.1f}},
        {"cellphone", false, vt::Vec2{0.9f, 0.8f}}, {"violets", false, vt::Vec2{0.7f, 0.8f}},
        {"5khrs", false, vt::Vec2{0.5f, 0.5f}},     {"tennisball", false, vt::Vec2{0.35f, 0.35f}},
        {"1.5khrs", false, std::nullopt},           {"flannelshirt", false, std::nullopt},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(C().DrawnBehindBunny(c.name), c.behind);
        EXPECT_EQ(C().InitialScale(c.name), c.scale);
    }
}

TEST_F(CatalogueData, EveryPictureResolves) {
    // Logging to stderr is off during the lookups and on again at the end. EXPECT_TRUE does not
    // leave the test on a missing picture, so all misses are reported and the last line is still
    // reached.
    vt::log::SetStderrEnabled(false);
    vt::AssetLibrary assets(VT_ASSET_DIR);
    // Both forms of Layers are walked because a roomPicture can replace the store picture, and a
    // missing file there would not show in the store list.
    for (auto& item : C().Items())
        for (bool inRoom : {false, true})
            for (auto& layer : item.Layers(inRoom))
                EXPECT_TRUE(assets.Exists(layer.picture)) << item.name << ": " << layer.picture;
    vt::log::SetStderrEnabled(true);
}

TEST_F(CatalogueData, NoTwoItemsOfATabLookAlike) {
    // The look is what the store draws: every layer's picture, tint and place.
    std::map<std::pair<std::string, std::string>, std::string> seen;
    // Each item is reduced to one text made of its layers in order. An untinted layer p at x, y
    // becomes "p||x,y;", and a tint puts its four channels between the two bars. The separators
    // keep neighbouring values from running together, and the layer's width and height are not
    // part of the text.
    for (auto& item : C().Items()) {
        std::string look;
        for (auto& layer : item.Layers()) {
            look += layer.picture + "|";
            if (layer.tint) {
                auto [r, g, b, a] = *layer.tint;
                look += std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b) + "," +
                        std::to_string(a);
            }
            look += "|" + std::to_string(layer.area.x) + "," + std::to_string(layer.area.y) + ";";
        }
        // The tab is part of the key, so equal looks in different tabs are allowed. When the key
        // is already present, emplace inserts nothing and returns the earlier entry, which lets
        // the message name both items.
        auto [it, fresh] = seen.emplace(std::make_pair(item.tab, look), item.name);
        EXPECT_TRUE(fresh) << item.name << " looks like " << it->second;
    }
}

TEST_F(CatalogueData, BunnyColoursStackWithTheOutline) {
    auto layers = Item("goldBun").Layers();
    // Guards the fixed indices below: fill, outline and overlay need at least three layers.
    ASSERT_GE(layers.size(), 3u);
    EXPECT_EQ(layers.front().picture, "bunny/body_fill");
    EXPECT_TRUE(layers.front().tint.has_value());
    EXPECT_EQ(layers[1].picture, "bunny/body_outline");
    EXPECT_EQ(layers.back().picture, Item("goldBun").overlay);
    // Only the fill at index 0 takes the bunny's colour. A tint on a later layer would recolour
    // the outline or the overlay drawn with it.
    for (std::size_t i = 1; i < layers.size(); ++i) EXPECT_FALSE(layers[i].tint) << layers[i].picture;
}

// ---------------------------------------------------------------- loading broken data

std::string OneItem(const std::string& fields) {
    // Splices the given fields into the second of two items. They follow a trailing comma, so they
    // must be JSON members without a leading comma. The valid apple in front makes sure that an
    // error has to name kiwi and not simply the first entry.
    return R"({"items": [{"name": "apple", "displayName": "Apple", "category": "food", "tab": "food", "coins": 40, "picture": "emoji:1F34E"},
                        {"name": "kiwi", "displayName": "Kiwi", "category": "food", "tab": "food", )" +
           fields + "}]}";
}

TEST(CatalogueLoad, ReadsEveryField) {
    // Every optional field gets a value that differs from what its absence would give, so a field
    // that is skipped shows up below. Load is called without a source name here.
    Catalogue c = Catalogue::Load(OneItem(
        R"("coins": 0, "carrots": 30, "discountedCoins": 5, "carrotOnly": true, "availability": "dated", "lastDay": "2024-01-01",
           "picture": "store/items/kiwi", "tint": "#FF000080", "overlay": "o", "badge": "b", "roomPicture": "r", "roomSize": 300)"));
    const CatalogueItem* kiwi = c.Find("kiwi");
    ASSERT_NE(kiwi, nullptr);
    // A price of 0 has to arrive as a present value, not as a missing one.
    EXPECT_EQ(kiwi->coins, 0);
    EXPECT_EQ(kiwi->carrots, 30);
    EXPECT_EQ(kiwi->discountedCoins, 5);
    EXPECT_TRUE(kiwi->carrotOnly);
    EXPECT_EQ(kiwi->availability, Availability::Dated);
    EXPECT_EQ(kiwi->lastDay, "2024-01-01");
    // The tint is written as red, green, blue, alpha in hex pairs, so the final 80 becomes an
    // alpha of 128. Six digits, as used for the lamp further down, leave the alpha opaque.
    EXPECT_EQ(kiwi->tint, vt::Color::Rgb8(255, 0, 0, 128));
    EXPECT_EQ(kiwi->roomSize, 300);
    auto store = kiwi->Layers();
    // In the store the layers are picture, overlay and badge. The badge comes last and covers only
    // part of the width.
    ASSERT_EQ(store.size(), 3u);
    EXPECT_EQ(store[2].picture, "b");
    EXPECT_LT(store[2].area.w, 1.f);
    // With a roomPicture the room form is that picture alone: overlay and badge are dropped.
    auto room = kiwi->Layers(true);
    ASSERT_EQ(room.size(), 1u);
    EXPECT_EQ(room[0].picture, "r");
    // apple gives no availability, which loads as Sold. An unknown name gives a null pointer and
    // not an exception.
    EXPECT_EQ(c.Find("apple")->availability, Availability::Sold);
    EXPECT_EQ(c.Find("pear"), nullptr);
    EXPECT_EQ(c.InCategory("food").size(), 2u);
}

TEST(CatalogueLoad, BrokenDataNamesTheEntry) {
    struct Case {
        std::string json;
        // Each fragment must occur somewhere in the message, in no fixed order. Indices count from
        // 0, so the duplicate apple is reported as items[1], and an entry whose name was read is
        // reported by name.
        std::vector<std::string> mentions;
    } cases[] = {
        {OneItem(R"("coins": 5, "picture": "p")") + "x", {"cat.json", "offset"}},
        {R"({"items": {}})", {"cat.json", "\"items\""}},
        {R"({"items": [{"name": "apple", "displayName": "A", "category": "food", "tab": "food", "picture": "p"},
                       {"name": "apple", "displayName": "A", "category": "food", "tab": "food", "picture": "p"}]})",
         {"items[1]", "\"apple\"", "twice"}},
        {R"({"items": [{"name": "kiwi", "displayName": "Kiwi", "category": "fruit", "tab": "food", "picture": "p"}]})",
         {"\"kiwi\"", "unknown category \"fruit\""}},
        {R"({"items": [{"name": "kiwi", "displayName": "Kiwi", "category": "food", "tab": "fridge", "picture": "p"}]})",
         {"\"kiwi\"", "unknown tab"}},
        {OneItem(R"("coins": -5, "picture": "p")"), {"\"kiwi\"", "\"coins\" is negative"}},
        {OneItem(R"("carrots": -1, "picture": "p")"), {"\"kiwi\"", "\"carrots\" is negative"}},
        {OneItem(R"("coins": 1.5, "picture": "p")"), {"\"kiwi\"", "whole number"}},
        {OneItem(R"("coins": 5)"), {"\"kiwi\"", "missing \"picture\""}},
        {OneItem(R"("coins": 5, "picture": "")"), {"\"kiwi\"", "\"picture\""}},
        {OneItem(R"("picture": "p", "availability": "someday")"), {"\"kiwi\"", "unknown availability"}},
        {OneItem(R"("picture": "p", "availability": "dated")"), {"\"kiwi\"", "lastDay"}},
        {OneItem(R"("picture": "p", "availability": "dated", "lastDay": "2024-13-01")"),
         {"\"kiwi\"", "lastDay"}},
        {OneItem(R"("picture": "p", "carrotOnly": true)"), {"\"kiwi\"", "no carrot price"}},
        {OneItem(R"("picture": "p", "tint": "red")"), {"\"kiwi\"", "tint"}},
        {OneItem(R"("picture": "p", "prize": 3)"), {"\"kiwi\"", "unknown field \"prize\""}},
        {OneItem(R"("picture": "p", "roomSize": 0)"), {"\"kiwi\"", "roomSize"}},
        {R"({"items": [], "drawnBehindBunny": ["sofa"]})", {"drawnBehindBunny", "\"sofa\""}},
        {R"({"items": [{"name": "kiwi", "displayName": "Kiwi", "category": "food", "tab": "food", "picture": "p"}],
             "initialScales": {"kiwi": [1, -1]}})",
         {"initialScales (\"kiwi\")", "positive"}},
        {R"({"items": [], "initialScales": {"sofa": [1, 1]}})", {"initialScales", "\"sofa\""}},
        {R"({"items": [7]})", {"items[0]", "not an object"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            Catalogue::Load(c.json, "cat.json");
            // Reached only when Load accepts the broken text. ADD_FAILURE records this without
            // throwing, so the loop goes on to the next case.
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& e) {
            std::string message = e.what();
            // rfind with a start of 0 can match only at the beginning, so this checks that the
            // source name passed to Load is the prefix of the message.
            EXPECT_EQ(message.rfind("cat.json: ", 0), 0u) << message;
            for (auto& m : c.mentions)
                EXPECT_NE(message.find(m), std::string::npos) << message << " lacks " << m;
        }
    }
}

// ---------------------------------------------------------------- room objects

struct Room {
    // ui has to be declared first, because members are initialised in order and the references
    // below are bound to children created on it. BuildRoomObjects finds the containers by these
    // names.
    vt::Node ui{"UIContainer"};
    vt::Node& wallpapers = ui.CreateChild("Wallpapers");
    vt::Node& behind = ui.CreateChild("DraggableItemsBehindBun");
    vt::Node& bunny = ui.CreateChild("Bunny");
    vt::Node& front = ui.CreateChild("DraggableItems");
};

TEST(CatalogueRoom, PutsEachItemInItsContainer) {
    // One item for each placement rule: wallpaper, behind the bunny, worn colour, default with
    // tint, badge and scale, undraggable effect, and a separate room picture. They have no prices,
    // which the builder does not need.
    Catalogue c = Catalogue::Load(R"({"items": [
        {"name": "beach", "displayName": "Beach", "category": "wallpaper", "tab": "wallpapers", "picture": "store/wallpapers/beach"},
        {"name": "sofa", "displayName": "Sofa", "category": "misc", "tab": "office", "picture": "store/items/sofa", "roomSize": 400},
        {"name": "redBun", "displayName": "Red bunny", "category": "buncolor", "tab": "bunny", "picture": "bunny/body_fill", "tint": "#FF0000"},
        {"name": "lamp", "displayName": "Lamp", "category": "misc", "tab": "office", "picture": "emoji:1F4A1", "tint": "#FFFF00", "badge": "b"},
        {"name": "snow", "displayName": "Snow", "category": "animated_undraggable", "tab": "limitededition", "picture": "emoji:2744"},
        {"name": "poster", "displayName": "Poster", "category": "misc", "tab": "office", "picture": "emoji:1F5BC", "roomPicture": "store/posters/big"}
      ], "drawnBehindBunny": ["sofa"], "initialScales": {"lamp": [0.5, 0.6]}})");
    // Effects are matched to items by name, so the key "snow" belongs to the item of that name
    // above.
    RoomEffects effects =
        RoomEffect::Load(R"({"snow": {"count": 3, "pictures": ["flake"], "sizes": [10], "speed": [40, 40],
        "direction": [0, -1], "sway": 0, "swayRate": [0, 0], "spin": 0, "pulse": 0}})",
                         "test");
    Room room;
    BuildRoomObjects(room.ui, c, effects);

    struct Case {
        const char* name;
        vt::Node* container;
        vt::Vec2 size;
        // Objects that fill the canvas take no raycasts, as they would cover everything below
        // them. This holds for the wallpaper, the effect and the poster, whose roomPicture makes
        // it canvas-sized although its category is misc.
        bool raycast;
    } cases[] = {
        {"beach", &room.wallpapers, kRoomCanvas, false},
        {"sofa", &room.behind, {400, 400}, true},
        {"lamp", &room.front, {kRoomItemSize, kRoomItemSize}, true},
        {"snow", &room.front, kRoomCanvas, false},
        {"poster", &room.front, kRoomCanvas, false},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        vt::Node* object = k.container->FindChild(k.name);
        ASSERT_NE(object, nullptr);
        EXPECT_FALSE(object->ActiveSelf());
        EXPECT_EQ(object->Size(), k.size);
        auto* image = object->GetComponent<vt::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->raycastTarget, k.raycast);
    }
    // Six items give five objects, since redBun gets none. The sum also shows that no item was
    // placed in two containers.
    EXPECT_EQ(room.wallpapers.ChildCount() + room.behind.ChildCount() + room.front.ChildCount(), 5u);
    EXPECT_EQ(room.bunny.ChildCount(), 0u);  // colours are worn, not placed

    vt::Node& lamp = room.front.Require("lamp");
    // The pair from initialScales fills x and y, and z stays 1. sofa has no entry and keeps a
    // scale of 1 on all axes, as checked at the end.
    EXPECT_EQ(lamp.LocalScale(), (vt::Vec3{0.5f, 0.6f, 1}));
    EXPECT_EQ(lamp.GetComponent<vt::Image>()->color, vt::Color::Rgb8(255, 255, 0));
    // In the room the badge is a child node of its own, so it follows the lamp when that is moved
    // or scaled. It takes no raycasts, which leaves dragging to the lamp.
    vt::Node& badge = lamp.Require("badge");
    EXPECT_EQ(badge.GetComponent<vt::Image>()->sprite, "b");
    EXPECT_GT(badge.LocalPosition().x, 0);  // lower right
    EXPECT_LT(badge.LocalPosition().y, 0);
    EXPECT_FALSE(badge.GetComponent<vt::Image>()->raycastTarget);
    EXPECT_EQ(room.front.Require("poster").GetComponent<vt::Image>()->sprite, "store/posters/big");
    // An effect draws nothing itself; its particles come when it first wakes (when first shown).
    vt::Node& snow = room.front.Require("snow");
    EXPECT_EQ(snow.GetComponent<vt::Image>()->color.a, 0.f);
    ASSERT_NE(snow.GetComponent<RoomParticles>(), nullptr);
    EXPECT_EQ(snow.ChildCount(), 0u);
    // Awake is called by hand because the object is still inactive. It creates one child for each
    // particle, here the 3 given as "count" in the effect.
    snow.GetComponent<RoomParticles>()->Awake();
    EXPECT_EQ(snow.ChildCount(), 3u);
    EXPECT_EQ(room.behind.Require("sofa").LocalScale(), (vt::Vec3{1, 1, 1}));
}

TEST(CatalogueRoom, MissingContainerIsAnError) {
    Catalogue c = Catalogue::Load(R"({"items": []})");
    vt::Node ui("UIContainer");
    ui.CreateChild("Wallpapers");
    ui.CreateChild("DraggableItems");
    try {
        // The catalogue is empty, yet the call has to fail: the containers are checked even when
        // there is nothing to place, and the message names the absent one.
        BuildRoomObjects(ui, c, {});
        ADD_FAILURE() << "built";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("DraggableItemsBehindBun"), std::string::npos) << e.what();
    }
}

TEST_F(CatalogueData, MainSceneHoldsOneRoomObjectPerItem) {
    // The main scene needs the session that the fixture has opened, so this test belongs to
    // CatalogueData and not to CatalogueRoom.
    auto root = BuildScene(kMainScene);
    vt::Node& ui = root->Require("Canvas/UIContainer");
    for (auto& item : C().Items()) {
        // Collects hits from all three containers instead of stopping at the first, so an item
        // that was placed twice is noticed.
        std::vector<vt::Node*> found;
        for (const char* container : {"Wallpapers", "DraggableItemsBehindBun", "DraggableItems"})
            if (vt::Node* n = ui.Require(container).FindChild(item.name)) found.push_back(n);
        if (item.category == "buncolor") {
            EXPECT_TRUE(found.empty()) << item.name;
            continue;
        }
        // ASSERT is needed because found[0] is read next. It ends the whole test at the first item
        // that is missing or doubled.
        ASSERT_EQ(found.size(), 1u) << item.name;
        // The order of the choice matters: a wallpaper goes to its own container before the
        // behind-the-bunny list is consulted.
        const char* expected = item.category == "wallpaper"      ? "Wallpapers"
                               : C().DrawnBehindBunny(item.name) ? "DraggableItemsBehindBun"
                                                                 : "DraggableItems";
        EXPECT_EQ(found[0]->Parent()->Name(), expected) << item.name;
        EXPECT_FALSE(found[0]->ActiveSelf()) << item.name;
    }
    // The alarm clock needs a child node named text in addition to its picture, which the loop
    // above does not look at.
    EXPECT_NE(ui.Find("DraggableItems/alarmclock/text"), nullptr);
}

}  // namespace
}  // namespace vantorel
