// The transaction popup: what it shows for an item, buying, and putting the item into the room or out of it.
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "bunny/HappyMeter.h"
#include "bunny/ScriptBunny.h"
#include "core/AppSession.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Guarded.h"
#include "platform/log/Log.h"
#include "store/Catalogue.h"
#include "store/ScriptRoom.h"
#include "store/ShopManagerScript.h"
#include "store/StoreFormat.h"
#include "store/StoreItemBuyableScript.h"

namespace vantorel {
namespace {
// Looked up afresh on each call, so no reference to the popup is held between taps.
vt::Node& Popup() {
    return Session().Find(store::kPopupPath);
}

// Finds a part by name without the caller knowing its group: texts and buttons sit in two
// containers, and genericPopup is searched first, so it wins if a name is in both.
vt::Node& Part(vt::Node& popup, std::string_view name) {
    vt::Node& card = popup.Require("Card");
    if (vt::Node* n = card.Require("genericPopup").FindChild(name)) return *n;
    return card.Require("genericPopupButtons").Require(name);
}

void SetPartText(std::string_view part, const std::string& text) {
    vt::SetNodeText(Part(Popup(), part), text);
}

// For buttons, whose text sits on a child named Label; SetPartText is for parts that carry the
// text themselves.
void SetLabel(std::string_view part, const std::string& text) {
    vt::SetNodeText(Part(Popup(), part).Require("Label"), text);
}

// Only switches parts on. Whatever was showing stays, so HideTransactionUI has to run first, or
// the previous item's buttons would remain beside the new ones.
void ShowParts(const char* operation, std::initializer_list<const char*> parts) {
    vt::Guarded(operation, [&] {
        vt::Node& popup = Popup();
        popup.SetActive(true);
        for (const char* p : parts) Part(popup, p).SetActive(true);
    });
}

// Turns an unknown name into an exception, so the code that fills the popup can work with a
// reference and stop at the first missing item.
const CatalogueItem& RequireItem(std::string_view name) {
    const CatalogueItem* item = ShopManagerScript::StoreCatalogue().Find(name);
    if (!item) throw std::runtime_error("no store item \"" + std::string(name) + "\"");
    return *item;
}

bool IsAnimated(const CatalogueItem& item) {
    return item.category == "animated" || item.category == "animated_undraggable";
}

// The four premium skins: a bunny colour that costs coins and carrots together.
bool IsBunnySkin(const CatalogueItem& item) {
    // Tests whether the prices are present, not their size, so a price of 0 still counts as one.
    return item.category == "buncolor" && item.coins && item.carrots;
}

std::string Coins(std::int32_t n) {
    return std::to_string(n) + " coins";
}
std::string Carrots(std::int32_t n) {
    return std::to_string(n) + " carrots";
}

// Of the two room choices only the one that applies can be used; it is drawn as the main button and the
// other as faded text without a button behind it (still readable), so the popup never offers both.
void StyleRoomChoice(vt::Node& button, bool usable) {
    // Each piece is optional: a button without an image or label just skips that part of the
    // styling.
    if (auto* b = button.GetComponent<vt::Button>()) b->interactable = usable;
    if (auto* image = button.GetComponent<vt::Image>())
        image->color = usable ? vt::Color::Rgb8(0x2F, 0x7D, 0x5C) : vt::Color::Rgb8(0xEF, 0xE7, 0xF0, 0x59);
    if (vt::Node* label = button.FindChild("Label"))
        if (auto* t = label->GetComponent<vt::Text>())
            t->color = usable ? vt::Color::Rgb8(0xFF, 0xFF, 0xFF) : vt::Color::Rgb8(0x6B, 0x5E, 0x6F);
}

// The card's own picture and name, which every part of the popup sits under.
void FillHeader(const CatalogueItem& item) {
    vt::Node& card = Popup().Require("Card");
    store::ShowItemPicture(card.Require("Picture"), item);
    if (auto* t = card.Require("ItemName").GetComponent<vt::Text>())
        t->text = item.displayName.empty() ? item.name : item.displayName;
}
}  // namespace

// ---- what the popup shows

void ShopManagerScript::HideTransactionUI() {
    vt::Guarded("Hide Transaction UI", [&] {
        vt::Node& popup = Popup();
        vt::Node& card = popup.Require("Card");
        // Hides every part in both groups, not just the popup, because ShowParts relies on
        // starting from an empty card.
        for (const char* group : {"genericPopup", "genericPopupButtons"}) {
            vt::Node& g = card.Require(group);
            for (std::size_t i = 0; i < g.ChildCount(); ++i) g.Child(i)->SetActive(false);
        }
        popup.SetActive(false);
    });
}

void ShopManagerScript::ShowAddToRoomUI() {
    // Both buttons are shown in either case; the styling below decides which one can be pressed.
    ShowParts("Show Add To Room UI", {"AddToRoomButton", "RemoveFromRoomButton"});
    vt::Guarded("Show Add To Room UI", [&] {
        // An item without a record counts as not in the room, which leaves Add as the usable
        // choice.
        bool inRoom = false;
        for (const PlayerOwnedItem& owned : Session().state->ownedItems)
            if (owned.name == Session().recentStoreItemClicked) inRoom = owned.visible;
        StyleRoomChoice(Part(Popup(), "AddToRoomButton"), !inRoom);
        StyleRoomChoice(Part(Popup(), "RemoveFromRoomButton"), inRoom);
    });
    // The alarm clock is the one item with an extra control, its 24-hour switch.
    if (Session().recentStoreItemClicked != "alarmclock") return;
    ShowParts("Show Add To Room UI", {"AlarmClockToggle"});
    vt::Guarded("Show Add To Room UI", [&] {
        // Set without notifying, so that showing the saved value is not taken for a change by the
        // player.
        Part(Popup(), "AlarmClockToggle")
            .GetComponent<vt::Toggle>()
            ->SetIsOnWithoutNotify(Session().state->alarmClock24HrToggle);
    });
}

void ShopManagerScript::ShowBuyWithCoinUI() {
    ShowParts("Show Buy With Coin UI",
              {"AreYouSureYouWantToPurchaseText", "BuywithcoinButton", "PreviewButton", "NotePreview"});
}

void ShopManagerScript::ShowBuyWithCarrotsUI() {
    ShowParts("Show Buy With Carrots UI",
              {"AreYouSureYouWantToPurchaseText", "BuyWithCarrotButton", "PreviewButton", "NotePreview"});
}

void ShopManagerScript::ShowBuyAnimatedUI() {
    ShowParts("Show Buy Animated UI",
              {"AreYouSureYouWantToPurchaseText", "ANIMATED_CoinCost", "ANIMATED_COINBILLCOST",
               "ANIMATED_BuyWithCoinButton", "ANIMATED_BuyWithCoinAndBillButton", "ANIMATED_PreviewButton",
               "NotePreview"});
}

void ShopManagerScript::ShowBuyAwardsUI() {
    ShowParts("Show Buy Awards UI", {"AreYouSureYouWantToPurchaseText", "AWARDS_COINCOST", "AWARDS_BILLCOST",
                                     "AWARDS_BuyWithCoinButton", "AWARDS_BuyWithBillButton",
                                     "AWARDS_PreviewButton", "NotePreview"});
}

void ShopManagerScript::ShowBuyBunnySkinUI() {
    ShowParts("Show Buy Bunny Skin UI", {"AreYouSureYouWantToPurchaseText", "BUNNYSKIN_COINCARROTCOST",
                                         "BUNNYSKIN_BuyWithCoinAndCarrotButton", "BUNNYSKIN_PreviewButton"});
}

void ShopManagerScript::SetAnimatedCoinAndCarrotCostText(std::string_view itemName) {
    vt::Guarded("Set Animated Coin And Carrot Cost Text", [&] {
        const CatalogueItem& item = RequireItem(itemName);
        SetPartText("ANIMATED_CoinCost", Coins(item.coins.value_or(0)));
        // With 300 discounted coins and 5 carrots this reads "300 coins", then "& 5 carrots" on a
        // second line. A missing price shows as 0.
        SetPartText("ANIMATED_COINBILLCOST", std::to_string(item.discountedCoins.value_or(0)) + " coins\n& " +
                                                 Carrots(item.carrots.value_or(0)));
    });
}

void ShopManagerScript::SetBunnySkinCoinAndCarrotCostText(std::string_view itemName) {
    vt::Guarded("Set Bunny Skin Coin And Carrot Cost Text", [&] {
        const CatalogueItem& item = RequireItem(itemName);
        SetPartText("BUNNYSKIN_COINCARROTCOST", store::Grouped(item.coins.value_or(0)) + " coins & " +
                                                    store::Grouped(item.carrots.value_or(0)) + " carrots");
    });
}

// Starts each tap from a cleared popup, fills the header, then shows the parts for the item's
// state and kind. Texts are set before their parts are shown. The clicked name is stored first
// because ShowAddToRoomUI, BuyWith, PreviewButton and the room buttons all read it from the
// session rather than being given the item.
void ShopManagerScript::ItemClicked(StoreItemBuyableScript& button) {
    Session().recentStoreItemClicked = button.storeItemName;
    HideTransactionUI();
    vt::Guarded("Click Logic", [&] {
        const CatalogueItem& item = RequireItem(button.storeItemName);
        // Ownership is read again here because the flag on the button may be older than the last
        // purchase.
        button.RefreshOwned();
        FillHeader(item);
        if (button.owned) {
            // Ownership is tested before any category, so an owned item is never offered for sale
            // again.
            ShowAddToRoomUI();
        } else if (item.category == "awards") {
            SetPartText("AWARDS_COINCOST", Coins(item.coins.value_or(0)));
            SetPartText("AWARDS_BILLCOST", Carrots(item.carrots.value_or(0)));
            ShowBuyAwardsUI();
        } else if (IsAnimated(item)) {
            SetAnimatedCoinAndCarrotCostText(item.name);
            ShowBuyAnimatedUI();
        } else if (item.carrotOnly) {
            // Tested before the skins, so a colour marked carrotOnly is sold for carrots alone
            // even if it also has a coin price.
            SetLabel("BuyWithCarrotButton",
                     "Buy for " + store::Grouped(item.carrots.value_or(0)) + " carrots");
            ShowBuyWithCarrotsUI();
        } else if (IsBunnySkin(item)) {
            SetBunnySkinCoinAndCarrotCostText(item.name);
            ShowBuyBunnySkinUI();
        } else {
            // Whatever is left sells for plain coins; the amount goes on the button itself,
            // grouped, as in "Buy for 5,000 coins".
            SetLabel("BuywithcoinButton", "Buy for " + store::Grouped(item.coins.value_or(0)) + " coins");
            ShowBuyWithCoinUI();
        }
    });
}

// ---- buying

void ShopManagerScript::BuyWith(std::string_view buyMethod) {
    // Runs every check before taking any money, so each early return leaves balances and records
    // as they were. The item is the last one clicked, not an argument.
    const std::string name = Session().recentStoreItemClicked;
    const CatalogueItem* item = StoreCatalogue().Find(name);
    // A second purchase would pay twice for one record; a locked trophy is not for sale yet.
    if (!item || OwnsItem(name)) return;
    // Only trophy buttons keep a locked child, as MakeItemButton destroys it on the others, so for
    // those this check passes straight through.
    if (vt::Node* b = ItemButton(name))
        if (vt::Node* lock = b->FindChild("locked"); lock && lock->ActiveSelf()) return;

    // An empty part means that currency plays no role in this purchase; it is neither checked nor
    // charged.
    std::optional<std::int32_t> coinPart, carrotPart;
    if (buyMethod == "coins") {
        coinPart = item->coins;
        if (!coinPart) return;
    } else if (buyMethod == "carrots") {
        carrotPart = item->carrots;
        if (!carrotPart) return;
    } else if (buyMethod == "coinsAndCarrots" || buyMethod == "discountedCoinsAndCarrots") {
        // For an item at 500 coins, 300 discounted and 5 carrots, coinsAndCarrots takes 500 and 5,
        // discountedCoinsAndCarrots takes 300 and 5. If either price is missing, nothing is sold.
        coinPart = buyMethod == "coinsAndCarrots" ? item->coins : item->discountedCoins;
        carrotPart = item->carrots;
        if (!coinPart || !carrotPart) return;
    } else {
        return;
    }
    // Both balances are compared before either is charged. With 400 coins and 3 carrots against a
    // price of 300 and 5, the carrot check returns and the coins stay at 400. An exact balance is
    // enough.
    if (coinPart && GetCoins() < *coinPart) return;
    if (carrotPart && GetCarrots() < *carrotPart) return;

    if (coinPart) AddCoins(-*coinPart);
    if (carrotPart) AddCarrots(-*carrotPart);
    UpdateAllCurrencyText();
    HappyMeter::UpdateHMBar(150);

    // Only name and category are filled in; the other fields keep the defaults of PlayerOwnedItem,
    // including the visible flag that ShowAddToRoomUI reads.
    PlayerOwnedItem record;
    record.name = name;
    record.category = item->category;
    Session().state->ownedItems.push_back(std::move(record));
    // Must follow the push_back, or the save would lack the new item.
    Session().Save("Saving owneditems");

    vt::Guarded("Buy With", [&] {
        // RefreshOwned reads the owned list, so it can show the marker only now that the record is
        // in it.
        if (vt::Node* b = ItemButton(name))
            if (auto* script = b->GetComponent<StoreItemBuyableScript>()) script->RefreshOwned();
    });
    // Swaps the buy buttons for the room choice in the same popup. Hiding first clears the buying
    // parts, and the clicked name is still this item, so the choice is drawn from the new record.
    HideTransactionUI();
    ShowAddToRoomUI();
}

// ---- the room: the main controller keeps the records and the room objects in step.

void ShopManagerScript::AddToRoom() {
    if (ScriptRoom* room = Session().controllers.room) room->AddItemToRoom(Session().recentStoreItemClicked);
    // The popup closes even without a room, and the next tap on the item reads its visible flag
    // anew.
    HideTransactionUI();
}

void ShopManagerScript::RemoveFromRoom() {
    if (ScriptRoom* room = Session().controllers.room)
        room->RemoveItemFromRoom(Session().recentStoreItemClicked);
    HideTransactionUI();
}

}  // namespace vantorel
