/*
 * Runs the store's screen: it makes a button for each catalogue item, sorts the buttons into tab
 * lists and lays out one list at a time as a grid of two columns. InitializeStoreItemButtons has
 * to fill the lists before a tab can show anything; Start does this, and OpenShop repeats it when
 * the session asks for a refresh. ShowTab and FilterScrollableList both hide the listed buttons
 * and pass a list to UpdateScrollableList, sharing the remembered tab and filter. Ownership,
 * currencies and study hours are read from the session state, which must be loaded.
 */
#include "store/ShopManagerScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/AppSession.h"
#include "core/ControlBinder.h"
#include "platform/Platform.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"
#include "platform/time/Ticks.h"
#include "store/Catalogue.h"
#include "store/StoreFormat.h"
#include "store/StoreItemBuyableScript.h"

namespace vantorel {
namespace {
// Texts of screens that do not exist yet are skipped; each is written when its screen is there.
void SetTextIfPresent(vt::Node& ui, const char* path, std::int32_t value) {
    if (vt::Node* n = ui.Find(path)) vt::SetNodeText(*n, std::to_string(value));
}

// Throws when there are no screens, so it is meant for code inside a guard. Start and
// UpdateAllCurrencyText use FindUI instead and return quietly.
vt::Node& UI() {
    vt::Node* ui = Session().FindUI();
    if (!ui) throw std::runtime_error("the screens are not there");
    return *ui;
}

// Tab key → the tab's button in the tab row.
struct TabButton {
    const char* key;
    const char* button;
};
// The keys must equal the strings passed to MarkSelectedTab by ShowTab and MultiplayerButton; a
// key without a row here would leave no tab marked.
constexpr TabButton kTabButtons[] = {
    {"bunny", "bunnyCtgButton"},     {"wallpapers", "WallpaperCtgButton"},
    {"office", "OfficeCtgButton"},   {"food", "FoodCtgButton"},
    {"pets", "PetsCtgButton"},       {"limitededition", "LimEditCtgButton"},
    {"trophies", "TrophyCtgButton"}, {"multiplayer", "MultiplayerButton"},
};
}  // namespace

// ---- currencies

std::int32_t ShopManagerScript::GetCoins() {
    // Reads through the state pointer unchecked, as the other currency methods do, so the state
    // must exist before any of them is called.
    return Session().state->coins;
}
std::int32_t ShopManagerScript::GetCarrots() {
    return Session().state->carrots;
}

// Changes the state and saves it at once, but leaves the amounts on the screen alone;
// UpdateAllCurrencyText has to run for those to follow.
void ShopManagerScript::AddCoins(std::int32_t n) {
    Session().state->coins += n;
    Session().Save("Saving added coins: " + std::to_string(n));
}

void ShopManagerScript::AddCarrots(std::int32_t n) {
    Session().state->carrots += n;
    Session().Save("Saving added carrots: " + std::to_string(n));
}

void ShopManagerScript::UpdateAllCurrencyText() {
    vt::Node* ui = Session().FindUI();
    if (!ui) return;
    for (const char* path : {"Menu UI/MenuCoinText", "Store UI/ShopCurrencyText",
                             "Music UI/MusicCurrencyText", "AdpageUI/adcoinmoneytext"})
        SetTextIfPresent(*ui, path, GetCoins());
    // The paths that speak of bills show carrots as well: the two words stand for one currency
    // here.
    for (const char* path :
         {"AdpageUI/adbillmoneytext", "Store UI/BillCurrencyText", "Menu UI/HappyMeterUI/CarrotCurrencyText"})
        SetTextIfPresent(*ui, path, GetCarrots());
}

// ---- the controller and its catalogue

ShopManagerScript* ShopManagerScript::Instance() {
    // Looked up anew on each call, so no pointer outlives its world. The result is null without a
    // world, the object or its component.
    auto* world = vt::Platform::Current().world;
    vt::Node* n = world ? world->Root().FindChild("Shop Manager") : nullptr;
    return n ? n->GetComponent<ShopManagerScript>() : nullptr;
}

// The session's override goes first, and without a session the installed catalogue is used.
// Callers get a reference, so they must not keep it past a change of the override.
const Catalogue& ShopManagerScript::StoreCatalogue() {
    const AppSession* session = AppSession::TryCurrent();
    return session && session->catalogueOverride ? *session->catalogueOverride : Catalogue::Get();
}

// Walks the owned list for one name; for a whole catalogue, OwnedNames builds a set once instead.
bool ShopManagerScript::OwnsItem(std::string_view itemName) {
    const auto& items = Session().state->ownedItems;
    return std::any_of(items.begin(), items.end(),
                       [&](const PlayerOwnedItem& i) { return i.name == itemName; });
}

// The set holds views of the names inside ownedItems. Adding or removing a record can move those
// strings, so the set must be built after such a change and dropped before the next.
std::unordered_set<std::string_view> ShopManagerScript::OwnedNames() {
    std::unordered_set<std::string_view> names;
    for (const PlayerOwnedItem& i : Session().state->ownedItems) names.insert(i.name);
    return names;
}

void ShopManagerScript::Start() {
    vt::Node* ui = Session().FindUI();
    if (!ui) return;
    ControlBinder bind(*ui);
    BindStoreControls(bind);
    BindSettingsControls(bind);
    bind.Report("Store Bind Controls");
    InitializeStoreItemButtons();
}

// The handlers capture `this`, so the component must live as long as the controls. Paths are built
// from the store and popup prefixes, and a renamed object in the scene needs the same change here.
void ShopManagerScript::BindStoreControls(ControlBinder& bind) {
    const std::string store = std::string(store::kStoreUI) + "/";
    bind.Click(store + "MenuButton", [this] { MenuButton(); });
    const std::string tabs = store + "Tabs/";
    bind.Click(tabs + "bunnyCtgButton", [this] { BunColorCtgButton(); });
    bind.Click(tabs + "WallpaperCtgButton", [this] { WallpaperCtgButton(); });
    bind.Click(tabs + "OfficeCtgButton", [this] { OfficeCtgButton(); });
    bind.Click(tabs + "FoodCtgButton", [this] { FoodCtgButton(); });
    bind.Click(tabs + "PetsCtgButton", [this] { PetsCtgButton(); });
    bind.Click(tabs + "LimEditCtgButton", [this] { LimEditCtgButton(); });
    bind.Click(tabs + "TrophyCtgButton", [this] { TrophyCtgButton(); });
    bind.Click(tabs + "MultiplayerButton", [this] { MultiplayerButton(); });
    bind.Click(store + "FilterOwnedItems/FilterScrollableList(owned)",
               [this] { FilterScrollableList("owned"); });
    bind.Click(store + "FilterOwnedItems/FilterScrollableList(notowned)",
               [this] { FilterScrollableList("notowned"); });

    const std::string popup = std::string(store::kPopupPath) + "/Card/";
    const std::string buttons = popup + "genericPopupButtons/";
    bind.Click(popup + "HideTransactionUIButton", [this] { HideTransactionUIButton(); });
    // The popup has several buttons for the same payment, and each group leads to one BuyWith
    // string.
    for (const char* b : {"BuywithcoinButton", "ANIMATED_BuyWithCoinButton", "AWARDS_BuyWithCoinButton"})
        bind.Click(buttons + b, [this] { BuyWith("coins"); });
    for (const char* b : {"BuyWithCarrotButton", "AWARDS_BuyWithBillButton"})
        bind.Click(buttons + b, [this] { BuyWith("carrots"); });
    // Not the same payment as the bunny skin button below: this one passes the discounted form,
    // and the two strings are not interchangeable.
    bind.Click(buttons + "ANIMATED_BuyWithCoinAndBillButton",
               [this] { BuyWith("discountedCoinsAndCarrots"); });
    bind.Click(buttons + "BUNNYSKIN_BuyWithCoinAndCarrotButton", [this] { BuyWith("coinsAndCarrots"); });
    for (const char* b :
         {"PreviewButton", "ANIMATED_PreviewButton", "AWARDS_PreviewButton", "BUNNYSKIN_PreviewButton"})
        bind.Click(buttons + b, [this] { PreviewButton(); });
    bind.Click(buttons + "AddToRoomButton", [this] { AddToRoom(); });
    bind.Click(buttons + "RemoveFromRoomButton", [this] { RemoveFromRoom(); });
    bind.Toggle(buttons + "AlarmClockToggle", [this](bool on) { AlarmClockItemToggle(on); });
}

// ---- building the tab lists

std::vector<vt::NodeRef>& ShopManagerScript::ListFor(std::string_view key) {
    // kTabs and tabLists_ run in parallel, so a tab's list has the same index as its key. An
    // unknown key throws here, while TabList answers it with an empty list.
    for (std::size_t i = 0; i < kTabs.size(); ++i)
        if (key == kTabs[i]) return tabLists_[i];
    throw std::runtime_error("no store tab \"" + std::string(key) + "\"");
}

const std::vector<vt::NodeRef>& ShopManagerScript::TabList(std::string_view key) const {
    // The method returns a reference, so the empty answer needs an object that outlives the call.
    static const std::vector<vt::NodeRef> none;
    for (std::size_t i = 0; i < kTabs.size(); ++i)
        if (key == kTabs[i]) return tabLists_[i];
    return none;
}

// Null both for an item without a button and for one whose button node is gone;
// InitializeStoreItemButtons makes a new button in either case.
vt::Node* ShopManagerScript::ItemButton(std::string_view itemName) const {
    auto it = buttons_.find(std::string(itemName));
    return it == buttons_.end() ? nullptr : it->second.Get();
}

bool ShopManagerScript::Listed(const CatalogueItem& item,
                               const std::unordered_set<std::string_view>& owned) const {
    switch (item.availability) {
        case Availability::Sold:
        case Availability::AlwaysOwned:
            return true;
        case Availability::OwnedOnly:
            return owned.contains(item.name);
        case Availability::Dated: {
            // Ownership is checked before the date, so an item already bought stays in its tab
            // after its sale has ended.
            if (owned.contains(item.name)) return true;
            bool inDate = false;
            // A date that cannot be read counts as past: the item is not sold by mistake.
            vt::Guarded((item.name + " datetime check").c_str(), [&] {
                // The catalogue gives a day alone, so midnight is added to make a full date and
                // time that can be compared with today's date.
                auto last = vt::DateTime::ParseIso(item.lastDay + "T00:00:00");
                if (!last) throw std::runtime_error("not a date: \"" + item.lastDay + "\"");
                // The last day itself still counts: the time of day is cut off, so both sides are
                // the same midnight on that day and `<=` holds.
                inDate = vt::Platform::Current().clock->Now().Date() <= *last;
            });
            return inDate;
        }
    }
    return false;
}

void ShopManagerScript::InitializeStoreItemButtons() {
    vt::Guarded("Initialize Store Item Buttons", [&] {
        // Only the lists are emptied. The buttons_ map keeps the buttons from earlier runs, and
        // they are used again below.
        for (auto& list : tabLists_) list.clear();
        const Catalogue& catalogue = StoreCatalogue();

        State& st = *Session().state;
        bool added = false;
        for (const CatalogueItem& item : catalogue.Items()) {
            // The ownership check keeps a second run from adding the same record twice.
            if (item.availability != Availability::AlwaysOwned || OwnsItem(item.name)) continue;
            PlayerOwnedItem record;
            record.name = item.name;
            record.category = item.category;
            st.ownedItems.push_back(std::move(record));
            added = true;
        }
        // One save covers all the records added above, and a run that added none does not save.
        if (added) Session().Save("Saving owneditems");

        vt::Node& ui = UI();
        vt::Node& grid = ui.Require(store::kGridPath);
        vt::Node& templ = ui.Require("Store UI/StoreItemButtonTemplate");
        // A rebuild may drop buttons from the lists (a cloud load replaces the owned list): none stays shown.
        for (std::size_t i = 0; i < grid.ChildCount(); ++i) grid.Child(i)->SetActive(false);

        // Taken after the loop that may add records, because push_back could move the strings that
        // these views point to.
        auto owned = OwnedNames();
        for (const CatalogueItem& item : catalogue.Items()) {
            vt::Node* button = ItemButton(item.name);
            if (!button) {
                button = &MakeItemButton(grid, templ, item);
                buttons_[item.name] = button;
            }
            // Done before the listing check, so a button that is in no tab at the moment also has
            // the right ownership.
            if (auto* script = button->GetComponent<StoreItemBuyableScript>())
                script->SetOwned(owned.contains(item.name));
            if (!Listed(item, owned)) continue;
            // An item with an unknown tab still gets its button but joins no list. Without this
            // check ListFor would throw, and the guard would end the rebuild for the items after
            // it.
            bool knownTab = std::find(kTabs.begin(), kTabs.end(), item.tab) != kTabs.end();
            // Buttons join in catalogue order, which becomes their order in the grid.
            if (knownTab) ListFor(item.tab).emplace_back(button);
        }
    });
}

// ---- showing a tab

void ShopManagerScript::HideAllItemButtons() {
    // Goes through the lists, not the grid. That is why InitializeStoreItemButtons hides the
    // grid's children itself: once the lists are cleared, this method can no longer reach them.
    for (auto& list : tabLists_)
        for (auto& ref : list)
            if (vt::Node* n = ref.Get()) n->SetActive(false);
    ShowEmptyOwnedMessage(false);
}

void ShopManagerScript::ShowEmptyOwnedMessage(bool show) {
    // Says why the Owned list of a tab is blank instead of showing an empty panel.
    if (vt::Node* ui = Session().FindUI())
        if (vt::Node* message = ui->Find(std::string(store::kStoreUI) + "/EmptyOwnedMessage"))
            message->SetActive(show);
}

void ShopManagerScript::MarkSelectedTab(std::string_view key) {
    vt::Node& tabs = UI().Require("Store UI/Tabs");
    // A button or mark that the scene lacks is passed over, so one missing object does not stop
    // the others from being updated.
    for (const TabButton& t : kTabButtons)
        if (vt::Node* b = tabs.FindChild(t.button))
            if (vt::Node* mark = b->FindChild("Selected")) mark->SetActive(key == t.key);
}

void ShopManagerScript::ShowTab(std::string_view key) {
    vt::Guarded("Show Store Tab", [&] {
        vt::Node& store = UI().Require(store::kStoreUI);
        HideAllItemButtons();
        store.Require("MultiplayerUI").SetActive(false);
        // Remembered so that FilterScrollableList can lay out the same tab again and OpenShop can
        // tell which tab is showing.
        recentCategorySelected = std::string(key);
        bool trophies = key == "trophies";
        // Comes before the list is shown, so that earned trophies appear already unlocked.
        if (trophies) UnlockEarnedAwards();
        store.Require("FilterOwnedItems").SetActive(!trophies);
        store.Require("UnfilteredTabSelected").SetActive(trophies);
        MarkSelectedTab(key);
        // Trophies are shown whole, but filterBy keeps its value, so the next ordinary tab opens
        // with the filter chosen earlier.
        UpdateScrollableList(ListFor(key), trophies ? "unfiltered" : std::string_view(filterBy));
    });
}

void ShopManagerScript::BunColorCtgButton() {
    ShowTab("bunny");
}
void ShopManagerScript::WallpaperCtgButton() {
    ShowTab("wallpapers");
}
void ShopManagerScript::OfficeCtgButton() {
    ShowTab("office");
}
void ShopManagerScript::FoodCtgButton() {
    ShowTab("food");
}
void ShopManagerScript::PetsCtgButton() {
    ShowTab("pets");
}
void ShopManagerScript::LimEditCtgButton() {
    ShowTab("limitededition");
}
void ShopManagerScript::TrophyCtgButton() {
    ShowTab("trophies");
}

// Friends' rooms are reached from this tab: publishing the room, the friend list and visits.
void ShopManagerScript::MultiplayerButton() {
    vt::Guarded("Multiplayer Button", [&] {
        vt::Node& store = UI().Require(store::kStoreUI);
        HideAllItemButtons();
        recentCategorySelected = "multiplayer";
        store.Require("FilterOwnedItems").SetActive(false);
        store.Require("UnfilteredTabSelected").SetActive(false);
        MarkSelectedTab("multiplayer");
        // An empty list shrinks the scroll content to height 0, and the "unfiltered" filter keeps
        // the message about an empty Owned list hidden.
        UpdateScrollableList({}, "unfiltered");
        store.Require("MultiplayerUI").SetActive(true);
    });
}

void ShopManagerScript::FilterScrollableList(std::string_view newFilterBy) {
    vt::Guarded("Filter Scrollable List", [&] {
        vt::Node& store = UI().Require(store::kStoreUI);
        HideAllItemButtons();
        filterBy = std::string(newFilterBy);
        store.Require("FilterOwnedItems/OwnedTabSelected").SetActive(filterBy == "owned");
        store.Require("FilterOwnedItems/NotOwnedTabSelected").SetActive(filterBy == "notowned");
        // Trophies and multiplayer are left out because they do not use the filter; their tabs
        // hide its row. On any of the listed tabs the current one is laid out again.
        for (const char* key : {"bunny", "wallpapers", "office", "food", "pets", "limitededition"})
            if (recentCategorySelected == key) UpdateScrollableList(ListFor(key), filterBy);
    });
}

void ShopManagerScript::UpdateScrollableList(const std::vector<vt::NodeRef>& ctgList,
                                             std::string_view filter) {
    vt::Guarded("Update Scrollable List", [&] {
        vt::Node& ui = UI();
        auto owned = OwnedNames();
        int passed = 0;
        for (const vt::NodeRef& ref : ctgList) {
            vt::Node* button = ref.Get();
            if (!button) continue;
            auto* item = button->GetComponent<StoreItemBuyableScript>();
            // A button without the item component counts as not owned, so it passes "notowned" and
            // "unfiltered" but not "owned".
            bool isOwned = item && owned.contains(item->storeItemName);
            if (item) item->SetOwned(isOwned);
            bool passes = (filter == "owned" && isOwned) || (filter == "notowned" && !isOwned) ||
                          filter == "unfiltered";
            button->SetActive(passes);
            if (!passes) continue;
            // `passed` counts the buttons placed so far, so hidden ones leave no gaps. Numbers 0
            // and 1 share the first row, left and right; number 2 starts the second row on the
            // left, one kRowHeight lower.
            float x = passed % 2 == 0 ? kCellLeftX : kCellRightX;
            float y = kFirstRowY - static_cast<float>(passed / 2) * kRowHeight;
            button->SetLocalPosition(x, y);
            ++passed;
        }
        ShowEmptyOwnedMessage(filter == "owned" && passed == 0);
        // Rounds up to whole rows: 4 buttons need (4 + 1) / 2 = 2 rows, and 5 need (5 + 1) / 2 =
        // 3, the last one half filled.
        float height = static_cast<float>((passed + 1) / 2) * kRowHeight;
        ui.Require(store::kContainerPath).SetSize(kContentWidth, height);
        ui.Require(store::kGridPath).SetSize(kContentWidth, height);
        // Comes after the sizes are set, since a normalised position depends on the content's
        // height. The value 1 puts the list back at its top.
        if (auto* scroll = ui.Require(store::kScrollPath).GetComponent<vt::ScrollView>())
            scroll->SetVerticalNormalizedPosition(1);
    });
}

// ---- trophies

void ShopManagerScript::UnlockEarnedAwards() {
    double hours = 0;
    // Both sides are turned into doubles before dividing, so parts of an hour add up: blocks of
    // 1.5 and 0.75 hours give 2.25.
    for (const SessionBlock& b : Session().state->stats.sessionBlocks)
        hours += static_cast<double>(b.sessionEnded - b.sessionStarted) /
                 static_cast<double>(vt::kTicksPerSecond * 3600);
    vt::log::Info("Lifetime study hours: " + fmt::format("{}", hours));
    vt::Guarded("Unlock Earned Awards", [&] {
        for (const CatalogueItem* award : StoreCatalogue().InCategory("awards")) {
            vt::Node* button = ItemButton(award->name);
            if (!button) continue;
            // An award without a threshold is unlocked by ownership alone. Reaching the threshold
            // exactly is enough.
            auto threshold = store::AwardThresholdHours(award->name);
            // An owned trophy stays usable (to place it in the room) even if hours were deleted since.
            bool unlocked = (threshold && hours >= *threshold) || OwnsItem(award->name);
            // Skipped, not locked again: this method opens trophies but does not close one that is
            // already open.
            if (!unlocked) continue;
            // The lock picture and the button's response are separate, so both must change for the
            // trophy to look open and take clicks.
            if (vt::Node* lock = button->FindChild("locked")) lock->SetActive(false);
            if (auto* b = button->GetComponent<vt::Button>()) b->interactable = true;
        }
    });
}

// ---- opening and closing

void ShopManagerScript::OpenShop() {
    // A reference, so that clearing it below reaches the session; the copy in `refresh` keeps the
    // whole opening to one decision.
    bool& forceStoreRefresh = Session().forceStoreRefresh;
    bool refresh = forceStoreRefresh;
    if (refresh) InitializeStoreItemButtons();
    vt::Guarded("Open Shop", [&] {
        UI().Require(store::kStoreUI).SetActive(true);
        UpdateAllCurrencyText();
        HideTransactionUI();
        // Empty until a tab has been chosen, so the first opening starts on the bunny tab and
        // later ones keep the tab that was left.
        if (recentCategorySelected.empty()) BunColorCtgButton();
        // The trophy tab may have been left showing when the store was closed, and study hours may
        // have grown since, so the locks are checked again.
        if (recentCategorySelected == "trophies") UnlockEarnedAwards();
        if (refresh) {
            vt::log::Info("Force store refresh");
            // The rebuild has hidden the grid's buttons, so a tab must be laid out again; this
            // goes to the bunny tab whichever one was showing.
            BunColorCtgButton();
            // Cleared last, so if the store screen or another step above throws, the request stays
            // and the next opening rebuilds again.
            forceStoreRefresh = false;
        }
    });
}

// Hides the screen and nothing more; the chosen tab and filter stay as they are for the next
// OpenShop.
void ShopManagerScript::MenuButton() {
    vt::Guarded("Menu Button", [&] { UI().Require(store::kStoreUI).SetActive(false); });
}

}  // namespace vantorel
