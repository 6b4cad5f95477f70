/*
 * Turns the key path of a database node into a kind and an owner, then decides from a constant
 * table whether a viewer may read or write it. ClassifyNode comes first, since its NodeTarget
 * feeds both Decide and IsOwner. Decide looks up the rule for the kind and verb, and Admits
 * compares the viewer with the owner. No state is kept between calls.
 */
#include "AccessRules.h"

namespace vtc {
namespace {

enum class Who { TheOwner, OwnerOfRoomKey, AnyVerified, Nobody };

struct Rule {
    NodeKind kind;
    Verb verb;
    Who who;
};

// Every signed-in request is checked against this table; anything not listed is refused.
constexpr Rule kRules[] = {
    {NodeKind::GameData, Verb::Read, Who::TheOwner},
    {NodeKind::GameData, Verb::Write, Who::TheOwner},
    {NodeKind::Room, Verb::Read, Who::AnyVerified},
    {NodeKind::Room, Verb::Write, Who::OwnerOfRoomKey},
    {NodeKind::RoomToggle, Verb::Read, Who::AnyVerified},
    {NodeKind::RoomToggle, Verb::Write, Who::OwnerOfRoomKey},
};

// TheOwner compares uids and does not ask for verification; OwnerOfRoomKey wants a verified viewer
// as well as the matching key.
bool Admits(Who who, const NodeTarget& t, const Viewer& v) {
    switch (who) {
        case Who::TheOwner:
            return v.uid == t.owner;
        case Who::OwnerOfRoomKey:
            return v.verified && v.roomKey == t.owner;
        case Who::AnyVerified:
            return v.verified;
        case Who::Nobody:
            return false;
    }
    return false;
}

}  // namespace

NodeTarget ClassifyNode(const std::vector<std::string>& keys) {
    NodeTarget t;
    for (const auto& k : keys) t.path += (t.path.empty() ? "" : "/") + k;
    if (keys.size() == 3 && keys[0] == "users" && keys[2] == "gameData") {
        t.kind = NodeKind::GameData;
        t.owner = keys[1];
    } else if (keys.size() == 2 && keys[0] == "multiplayer") {
        t.kind = NodeKind::Room;
        t.owner = keys[1];
    } else if (keys.size() == 3 && keys[0] == "multiplayer" && keys[2] == "publicToggle") {
        t.kind = NodeKind::RoomToggle;
        t.owner = keys[1];
        // Replaces the joined path: multiplayer/k1/publicToggle becomes multiplayer/k1.
        t.path = "multiplayer/" + keys[1];  // the toggle lives inside the room's node
    }
    return t;
}

Decision Decide(const NodeTarget& target, Verb verb, const Viewer& viewer) {
    // The first row matching kind and verb settles it. NodeKind::Other has no row, so it falls
    // through to Forbidden.
    for (const auto& rule : kRules)
        if (rule.kind == target.kind && rule.verb == verb)
            return Admits(rule.who, target, viewer) ? Decision::Allow : Decision::Forbidden;
    return Decision::Forbidden;
}

bool IsOwner(const NodeTarget& target, const Viewer& viewer) {
    if (target.kind == NodeKind::GameData) return viewer.uid == target.owner;
    return viewer.roomKey == target.owner;
}

}  // namespace vtc
