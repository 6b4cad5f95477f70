#pragma once
// The store controller on `Shop Manager`: currencies now, the catalogue with the store.
#include <cstdint>
#include <string_view>

#include "platform/engine/Component.h"

namespace vantorel {

class ShopManagerScript final : public vt::Component {
public:
    std::string_view TypeName() const override { return "ShopManagerScript"; }

    static std::int32_t GetCoins();
    static std::int32_t GetCarrots();
    static void AddCoins(std::int32_t n);
    static void AddCarrots(std::int32_t n);
    // Writes both balances into every text that shows them.
    static void UpdateAllCurrencyText();

    // The controller of the running app, on `Shop Manager`.
    static ShopManagerScript* Instance();
    void Start() override;
    void OpenShop();
    void SettingsButton();
    void SettingsExitButton();
};

}  // namespace vantorel
