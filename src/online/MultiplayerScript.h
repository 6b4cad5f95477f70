#pragma once
// Room sharing and visits; friends' bunnies are rebuilt at start-up once visiting exists.
namespace vantorel {

class MultiplayerScript {
public:
    static void DisplayBunnyFriends() {}
};

}  // namespace vantorel
