#pragma once
// Who may read and write which database node. The rules are one table (AccessRules.cpp).
#include <string>
#include <vector>

namespace vtc {

enum class NodeKind { GameData, Room, RoomToggle, Other };
enum class Verb { Read, Write };

struct NodeTarget {
    NodeKind kind = NodeKind::Other;
    std::string owner;  // the uid of users/<uid>/gameData, the room key of multiplayer/<key>
    std::string path;   // the keys joined by '/'
};
NodeTarget ClassifyNode(const std::vector<std::string>& keys);

struct Viewer {
    std::string uid;
    std::string roomKey;  // from the viewer's own address
    bool verified = false;
};

enum class Decision { Allow, Forbidden };
Decision Decide(const NodeTarget& target, Verb verb, const Viewer& viewer);

// A room read by anyone but its owner shows only that it is private, when it is.
bool IsOwner(const NodeTarget& target, const Viewer& viewer);

}  // namespace vtc
