#pragma once
// Room sharing and visits; friends' bunnies are rebuilt at start-up once visiting exists.
#include <string_view>

namespace vantorel {

class MultiplayerScript {
  public:
    static void DisplayBunnyFriends() {}
    // Visiting friends' bunnies take the same action as the user's.
    static void SetAllBunAppearances(std::string_view /*emotion*/, std::string_view /*action*/) {}
};

}  // namespace vantorel
