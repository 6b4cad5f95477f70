#pragma once
// One item button of the store grid: knows its item and whether it is owned, and opens the popup when tapped.
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace vantorel {

class StoreItemBuyableScript final : public vt::Cloneable<StoreItemBuyableScript> {
  public:
    std::string_view TypeName() const override { return "StoreItemBuyableScript"; }
    void Awake() override;

    // Every item button is named by its item followed by this.
    static constexpr std::string_view kSuffix = "Button";
    static std::string ItemNameOf(std::string_view buttonName);

    std::string storeItemName;
    bool owned = false;

    // Reads the owned list again and shows the `owned` marker accordingly.
    void RefreshOwned();
    void SetOwned(bool isOwned);
    // The tap: opens the transaction popup for this item.
    void ClickLogic();
};

}  // namespace vantorel
