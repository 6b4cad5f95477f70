#pragma once
// The store's catalogue: every item with its category, tab, prices, availability and picture.
// One data file (assets/data/catalogue.json) drives all of it.
#include <cstdint>
#include <map>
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

// One picture of an item's stack. `area` is the part of the item's box it covers, as fractions of
// the box (x, y from its bottom-left corner), so a button and a room object scale it alike.
struct PictureLayer {
    std::string picture;
    std::optional<vt::Color> tint;
    vt::Rect area{0, 0, 1, 1};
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
    // How the item looks: a picture name ("store/items/apple", "store/wallpapers/beach"), drawn tinted with
    // `tint`.
    std::string picture;
    std::optional<vt::Color> tint;
    std::string displayName;  // "Flannel shirt"
    std::string overlay;      // drawn untinted over the whole picture (a skin's pattern)
    std::string badge;        // a small mark in the lower right corner, telling look-alikes apart
    std::string roomPicture;  // what the room shows instead of `picture` (effects that fill the room)
    float roomSize = 0;       // the longer side of its room object in canvas units; 0: the usual size

    // The pictures to draw, back to front. Bunny colours come with the bunny's outline and face; `inRoom`
    // swaps in `roomPicture`.
    std::vector<PictureLayer> Layers(bool inRoom = false) const;
};

class Catalogue {
  public:
    // The catalogue of the installed data; loaded once, on first use. Throws std::runtime_error
    // naming the file and entry when the data is broken (a broken install, caught by the tests).
    static const Catalogue& Get();
    // `source` names the text in error messages.
    static Catalogue Load(const std::string& jsonText, std::string_view source = "catalogue.json");

    // In catalogue order: the order tabs list their items in.
    const std::vector<CatalogueItem>& Items() const { return items_; }
    const CatalogueItem* Find(std::string_view name) const;
    std::vector<const CatalogueItem*> InCategory(std::string_view category) const;
    std::vector<const CatalogueItem*> InTab(std::string_view tab) const;

    // The room's tables: items drawn behind the bunny (in their order), and the scale an item is
    // first put into the room at (absent: 1, 1).
    const std::vector<std::string>& DrawnBehindBunny() const { return behindBunny_; }
    bool DrawnBehindBunny(std::string_view name) const;
    std::optional<vt::Vec2> InitialScale(std::string_view name) const;

  private:
    std::vector<CatalogueItem> items_;
    std::map<std::string, std::size_t, std::less<>> index_;
    std::vector<std::string> behindBunny_;
    std::map<std::string, vt::Vec2, std::less<>> initialScales_;
};

}  // namespace vantorel
