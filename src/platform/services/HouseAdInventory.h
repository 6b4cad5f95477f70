#pragma once
// The house ads' inventory: our own short clips, listed in one JSON text (docs/rewarded-ads.md). The app
// ships one in its assets; the cloud server will serve the same format.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

struct HouseAdClip {
    static constexpr float kMinSeconds = 5, kMaxSeconds = 30, kDefaultSeconds = 15;

    std::string id;       // "todo-list": lower-case letters, digits and '-'
    std::string kind;     // "feature" or "tip"
    std::string title;    // one short line
    std::string body;     // two or three lines
    std::string picture;  // an asset picture name ("ui/todo"); never a path outside the pictures
    std::string background = "#FDF6EC";  // "#RRGGBB"
    std::string accent = "#7BC8A4";      // "#RRGGBB"
    float seconds = kDefaultSeconds;     // how long the clip runs before it can be closed
};

struct HouseAdInventory {
    std::vector<HouseAdClip> clips;
    // One line per clip that was left out, naming it and why.
    std::vector<std::string> skipped;
};

// Reads an inventory text. A broken text (not JSON, wrong version, no clip list) gives nothing and says
// why in `error`; a clip with a bad field is left out and named in `skipped`, so that one bad entry from
// a server never hides the others.
std::optional<HouseAdInventory> ParseHouseAdInventory(std::string_view json, std::string* error);

}  // namespace vt
