#pragma once
// The store controller on `Shop Manager`: the currencies, the store screen with its tabs, filter and grid,
// the transaction popup (buying, previewing, the room buttons) and the settings screen.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Node.h"

namespace vantorel {

class Catalogue;
class ControlBinder;
struct CatalogueItem;
class StoreItemBuyableScript;

class ShopManagerScript final : public vt::Component {
  public:
    std::string_view TypeName() const override { return "ShopManagerScript"; }

    static std::int32_t GetCoins();
    static std::int32_t GetCarrots();
    static void AddCoins(std::int32_t n);
    static void AddCarrots(std::int32_t n);
    // The happy-meter bonus: paid only while the meter is shown and full (store/CoinFlyIn.cpp).
    static void AddHMCoins(std::int32_t n);
    // Writes both balances into every text that shows them.
    static void UpdateAllCurrencyText();

    // Coin fly-in on the accumulation page (store/CoinFlyIn.cpp).
    static void UpdateFakeCoinCounter();
    static void CreateFakeCoinAnimation(std::int32_t coinsEarned);
    static void CreateFakeHMCoinAnimation(std::int32_t coinsEarned);
    // Real coins flying into the main counter, one coin each as they land.
    static void CreateCoin(std::int32_t numOfCoins);

    // The controller of the running app, on `Shop Manager`.
    static ShopManagerScript* Instance();
    void Start() override;

    // ---- the catalogue the store lists: the installed one, or the session's override (tests, benchmarks)
    static const Catalogue& StoreCatalogue();
    static bool OwnsItem(std::string_view itemName);

    // ---- the store screen
    static constexpr std::array<const char*, 7> kTabs = {"bunny", "wallpapers",     "office",  "food",
                                                         "pets",  "limitededition", "trophies"};
    static constexpr float kCellLeftX = -113.8f, kCellRightX = 112.9f, kFirstRowY = -119.2f;
    static constexpr float kRowHeight = 232.4f, kContentWidth = 483.82f;

    std::string recentCategorySelected;
    std::string filterBy = "notowned";

    void InitializeStoreItemButtons();
    void OpenShop();
    void MenuButton();
    void BunColorCtgButton();
    void WallpaperCtgButton();
    void OfficeCtgButton();
    void FoodCtgButton();
    void PetsCtgButton();
    void LimEditCtgButton();
    void TrophyCtgButton();
    void MultiplayerButton();
    void FilterScrollableList(std::string_view newFilterBy);
    void UpdateScrollableList(const std::vector<vt::NodeRef>& ctgList, std::string_view filter);
    void UnlockEarnedAwards();
    // The buttons listed in a tab (empty for an unknown key).
    const std::vector<vt::NodeRef>& TabList(std::string_view key) const;
    // The button of an item, or null.
    vt::Node* ItemButton(std::string_view itemName) const;

    // ---- the transaction popup
    void ItemClicked(StoreItemBuyableScript& button);
    void BuyWith(std::string_view buyMethod);
    void PreviewButton();
    void AddToRoom();
    void RemoveFromRoom();
    void HideTransactionUIButton() { HideTransactionUI(); }
    static void HideTransactionUI();
    static void ShowAddToRoomUI();
    static void ShowBuyWithCoinUI();
    static void ShowBuyWithCarrotsUI();
    static void ShowBuyAnimatedUI();
    static void ShowBuyAwardsUI();
    static void ShowBuyBunnySkinUI();
    static void SetAnimatedCoinAndCarrotCostText(std::string_view itemName);
    static void SetBunnySkinCoinAndCarrotCostText(std::string_view itemName);

    // ---- the settings screen
    void SettingsButton();
    // The settings' larger-text switch: kept in the preferences, applied to every text of the scene.
    static void LargerTextToggle(bool on);
    static void ApplyLargerText();
    void SettingsExitButton();
    // Settings handlers that only save their field, each with its message. The bunny's name controls and
    // the happy meter's bind themselves (ScriptBunny, HappyMeter); challenge mode's toggle opens its goal
    // page through the StoreHost.
    void HonestyModeToggle(bool honestymode);
    void HonestyModeHelpToggle();
    void FreezeRoom();
    void AlarmClockItemToggle(bool twentyfourhour);

  private:
    std::vector<vt::NodeRef>& ListFor(std::string_view key);
    void ShowTab(std::string_view key);
    void MarkSelectedTab(std::string_view key);
    void HideAllItemButtons();
    vt::Node& MakeItemButton(vt::Node& parent, vt::Node& templ, const CatalogueItem& item);
    bool Listed(const CatalogueItem& item, const std::unordered_set<std::string_view>& owned) const;
    // The names of the owned list, for many look-ups in one pass.
    static std::unordered_set<std::string_view> OwnedNames();
    void BindStoreControls(ControlBinder& bind);
    void BindSettingsControls(ControlBinder& bind);
    void ShowEmptyOwnedMessage(bool show);
    void ShowForPreview(vt::Node& original, bool onTop);
    void PreviewColor(const std::string& itemName);

    std::array<std::vector<vt::NodeRef>, kTabs.size()> tabLists_;
    std::unordered_map<std::string, vt::NodeRef> buttons_;
    // The colour to put back when the pending colour preview ends; no restore is pending while set.
    bool colorPreviewRestored_ = true;
    std::string colorBeforePreview_;
    vt::Coroutines::Id previewTextTimer_ = 0;
};

}  // namespace vantorel
