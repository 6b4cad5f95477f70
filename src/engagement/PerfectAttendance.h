#pragma once
// The perfect attendance plaque that the daily check-in's best streak earns: its finish, the milestone on
// its plate and its sparkle, on the room's item and on the store's preview of it.
#include <cstdint>
#include <optional>
#include <string>

namespace vt {
class Node;
}

namespace vantorel::attendance {

inline constexpr const char* kItem = "perfectattendance";
inline constexpr std::int32_t kUnlockStreak = 7;

// The finish for a best streak: "wood", then "bronze" from 60, "silver" from 200, "gold" from 365.
const char* FinishFor(std::int32_t bestStreak);
// What the plate shows: the last milestone reached, the streak itself from 365 on; nothing below 7.
std::optional<std::string> DaysLabelFor(std::int32_t bestStreak);

// The room's item and the store's preview, each given the plaque's parts (`metal` with the four finishes,
// `Days`, `SparkleEffect`) from the template in the main scene the first time; null while not there yet.
vt::Node* RoomItem(vt::Node& ui);
vt::Node* StorePreview(vt::Node& ui);

}  // namespace vantorel::attendance
