/*
 * Links a grid button to its catalogue item by name, passes taps to the shop controller, and takes
 * ownership from the session's state when asked to refresh.
 */
#include "store/StoreItemBuyableScript.h"

#include "core/AppSession.h"
#include "platform/engine/Guarded.h"
#include "store/ShopManagerScript.h"

namespace vantorel {

std::string StoreItemBuyableScript::ItemNameOf(std::string_view buttonName) {
    // Drops the suffix's six characters: lampButton gives lamp. Anything shorter gives an empty
    // name.
    if (buttonName.size() < kSuffix.size()) return {};
    return std::string(buttonName.substr(0, buttonName.size() - kSuffix.size()));
}

void StoreItemBuyableScript::Awake() {
    if (storeItemName.empty()) storeItemName = ItemNameOf(GetNode().Name());
}

void StoreItemBuyableScript::SetOwned(bool isOwned) {
    owned = isOwned;
    if (vt::Node* marker = GetNode().FindChild("owned")) marker->SetActive(owned);
}

void StoreItemBuyableScript::RefreshOwned() {
    // Without a loaded state the item counts as not owned.
    SetOwned(Session().state && ShopManagerScript::OwnsItem(storeItemName));
}

void StoreItemBuyableScript::ClickLogic() {
    if (ShopManagerScript* shop = ShopManagerScript::Instance()) shop->ItemClicked(*this);
}

}  // namespace vantorel
