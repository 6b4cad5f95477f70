// The item buttons of the store grid, made from the screen's button template and the catalogue.
#include <stdexcept>
#include <string>

#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "store/Catalogue.h"
#include "store/ShopManagerScript.h"
#include "store/StoreFormat.h"
#include "store/StoreItemBuyableScript.h"

namespace vantorel {
namespace {
void SetText(vt::Node& parent, const char* path, const std::string& text) {
    vt::SetNodeText(parent.Require(path), text);
}

// Which price line the button shows: coins, carrots, both together, or either one.
void ShowPrice(vt::Node& button, const CatalogueItem& item) {
    vt::Node& price = button.Require("Price");
    // Every line is hidden first, so at most one shows afterwards. An item with no price at all
    // shows none.
    for (std::size_t i = 0; i < price.ChildCount(); ++i) price.Child(i)->SetActive(false);
    const bool awards = item.category == "awards";
    const bool animated = item.category == "animated" || item.category == "animated_undraggable";
    // carrotOnly wins even when a coin price is set, the same precedence the popup uses in
    // ItemClicked.
    if (item.carrotOnly || (!item.coins && item.carrots)) {
        price.Require("Carrots").SetActive(true);
        SetText(price, "Carrots/Amount", store::Grouped(item.carrots.value_or(0)));
    } else if (item.coins && item.carrots && !animated) {
        vt::Node& both = price.Require("Both");
        both.SetActive(true);
        SetText(both, "CoinAmount", store::Grouped(*item.coins));
        SetText(both, "CarrotAmount", store::Grouped(*item.carrots));
        // Trophies are paid in one currency or the other; bunny skins need both at once.
        SetText(both, "Joiner", awards ? "or" : "+");
    } else if (item.coins) {
        // Animated items also sell for fewer coins with carrots; the popup offers that.
        price.Require("Coins").SetActive(true);
        SetText(price, "Coins/Amount", store::Grouped(*item.coins));
    }
}
}  // namespace

namespace store {
void ShowItemPicture(vt::Node& box, const CatalogueItem& item) {
    // Counting down keeps the remaining indexes valid even if Destroy takes the child out of the
    // list at once.
    for (std::size_t i = box.ChildCount(); i-- > 0;) box.Child(i)->Destroy();
    vt::Vec2 size = box.Size();
    int index = 0;
    for (const PictureLayer& layer : item.Layers()) {
        vt::Node& child = box.CreateChild("Layer" + std::to_string(index++));
        child.SetSize(layer.area.w * size.x, layer.area.h * size.y);
        // Areas are fractions of the box, and positions are those of the layer's centre measured
        // from the box's centre. With x = 0, w = 0.5 and a box 200 wide, the layer is 100 wide and
        // sits at (0 + 0.25 - 0.5) * 200 = -50.
        child.SetLocalPosition((layer.area.x + layer.area.w / 2 - 0.5f) * size.x,
                               (layer.area.y + layer.area.h / 2 - 0.5f) * size.y);
        auto& image = child.AddComponent<vt::Image>(layer.picture, layer.tint.value_or(vt::Color{}));
        image.preserveAspect = true;
        // The layers cover the button, so they must not take the tap meant for it.
        image.raycastTarget = false;
    }
}
}  // namespace store

// Builds the button completely while the local pointer still owns it, then hands it to the parent.
// If a step throws, the half-made copy is freed and the grid is unchanged. The button is returned
// hidden; showing it is up to the caller.
vt::Node& ShopManagerScript::MakeItemButton(vt::Node& parent, vt::Node& templ, const CatalogueItem& item) {
    std::unique_ptr<vt::Node> copy = templ.Clone();
    copy->SetName(item.name + std::string(StoreItemBuyableScript::kSuffix));
    copy->SetActive(false);

    store::ShowItemPicture(copy->Require("Picture"), item);
    SetText(*copy, "Name", item.displayName.empty() ? item.name : item.displayName);
    ShowPrice(*copy, item);
    copy->Require("owned").SetActive(false);

    vt::Node& locked = copy->Require("locked");
    auto* button = copy->GetComponent<vt::Button>();
    if (!button) throw std::runtime_error("the item button template is not a button");
    if (item.category == "awards") {
        auto hours = store::AwardThresholdHours(item.name);
        // 1.5khrs gives "Study 1,500 h"; the cast drops any fraction of an hour. A name that is no
        // number falls back to "Locked".
        SetText(locked, "Hint",
                hours ? "Study " + store::Grouped(static_cast<std::int64_t>(*hours)) + " h" : "Locked");
        locked.SetActive(true);
        button->interactable = false;
    } else {
        // BuyWith refuses an item whose button has an active lock, so items that need no unlocking
        // lose theirs entirely.
        locked.Destroy();
    }

    auto& script = copy->AddComponent<StoreItemBuyableScript>();
    script.storeItemName = item.name;
    // The captured reference stays good because moving the pointer into the parent does not move
    // the node or its components.
    button->onClick.AddListener([&script] { script.ClickLogic(); });
    return parent.AddChild(std::move(copy));
}

}  // namespace vantorel
