#pragma once
// Small helpers the store screen shares: price texts, award thresholds, item pictures, the screen's paths.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vt {
class Node;
}

namespace vantorel {
struct CatalogueItem;
}

namespace vantorel::store {

inline constexpr const char* kStoreUI = "Store UI";
inline constexpr const char* kGridPath =
    "Store UI/StoreScroll/StoreScrollContainerOfElements/StoreItemButtons";
inline constexpr const char* kContainerPath = "Store UI/StoreScroll/StoreScrollContainerOfElements";
inline constexpr const char* kScrollPath = "Store UI/StoreScroll";
inline constexpr const char* kPopupPath = "Store UI/Transaction UI";

// 5000 → "5,000": prices the way people read them.
std::string Grouped(std::int64_t n);

// An award's study hours: its name without "hrs", with ".5k" read as "500" and "k" as "000"
// ("1.5khrs" → 1500). Empty when the name does not read as a number.
std::optional<double> AwardThresholdHours(std::string_view awardName);

// Draws an item's picture stack into `box`, as children sized to the box (replacing earlier ones).
void ShowItemPicture(vt::Node& box, const CatalogueItem& item);

inline const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

}  // namespace vantorel::store
