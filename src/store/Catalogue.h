#pragma once
// The store's catalogue: every item with its category, tab, prices, availability and picture.
// One data file (assets/data/catalogue.json) drives all of it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace vantorel {

enum class Availability {
    Sold,         // listed while not owned, and once owned
    OwnedOnly,    // listed only while owned (won or granted elsewhere, or no longer sold)
    AlwaysOwned,  // every user owns it from the start
    Dated,        // sold until a last day, then listed only while owned
};

struct CatalogueItem {
    std::string name;
    std::string category;  // "buncolor", "cosmetics", "wallpaper", "misc", "food", "pets", "animated", ...
    std::string tab;       // "bunny", "wallpapers", "office", "food", "pets", "limitededition", "trophies"
    std::optional<std::int32_t> coins;            // coin price
    std::optional<std::int32_t> carrots;          // carrot price
    std::optional<std::int32_t> discountedCoins;  // coin price when paid together with carrots
    bool carrotOnly = false;
    Availability availability = Availability::Sold;
    std::string lastDay;  // for Dated items: "YYYY-MM-DD", the last day it is sold
    // How the item looks: a picture name ("emoji:1F34E", "store/wallpapers/beach"), drawn tinted with `tint`.
    std::string picture;
    std::optional<vt::Color> tint;
    std::string displayName;  // "Flannel shirt"
};

class Catalogue {
public:
    // The catalogue of the installed data; loaded once, on first use. Throws std::runtime_error
    // naming the file and entry when the data is broken (a broken install, caught by the tests).
    static const Catalogue& Get();
    static Catalogue Load(const std::string& jsonText);

    // In catalogue order: the order tabs list their items in.
    const std::vector<CatalogueItem>& Items() const { return items_; }
    const CatalogueItem* Find(std::string_view name) const;
    std::vector<const CatalogueItem*> InCategory(std::string_view category) const;
    std::vector<const CatalogueItem*> InTab(std::string_view tab) const;

private:
    std::vector<CatalogueItem> items_;
};

}  // namespace vantorel
