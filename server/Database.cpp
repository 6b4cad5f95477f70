// The JSON database: nodes read and written as exact text, under the access rules. A request
// uses one storage connection throughout: the token check, the read or the write.
#include "AccessRules.h"
#include "App.h"
#include "JsonScan.h"
#include "Text.h"

namespace vtc {
namespace {

constexpr std::string_view kToggle = "publicToggle";
// Stands in for a hidden room when the reader is not its owner.
constexpr std::string_view kPrivateView = R"({"publicToggle":false})";

Response Stored(std::string text) {
    return JsonReply(http::status::ok, std::move(text));
}

Response BadType(std::string_view message) {
    return ErrorReply(http::status::bad_request, "BAD_TYPE", message);
}

Response Written() {
    return Reply(http::status::no_content, "", "application/json");
}

}  // namespace

Response App::Database(const Call& call) {
    // 7 is the length of "/v1/db/". A bad key, a wrong method and a missing token are all answered
    // before a storage connection is taken.
    auto keys = SplitDbPath(call.path.substr(7));
    if (!keys) return ErrorReply(http::status::bad_request, "BAD_KEY", "A key of the path is not allowed.");
    auto method = call.req.method();
    if (method != http::verb::get && method != http::verb::put)
        return ErrorReply(http::status::method_not_allowed, "METHOD_NOT_ALLOWED", "Use GET or PUT.");
    auto token = BearerToken(call.req);
    if (token.empty()) return ErrorReply(http::status::unauthorized, "UNAUTHORIZED", "Sign in first.");
    auto target = ClassifyNode(*keys);
    Verb verb = method == http::verb::get ? Verb::Read : Verb::Write;
    auto now = clock_.Now();

    return store_.Read([&](SqlConn& c) -> Response {
        auto who = Store::Authenticate(c, token, now);
        if (!who) return ErrorReply(http::status::unauthorized, "UNAUTHORIZED", "Sign in first.");
        Viewer viewer{who->uid, RoomKey(who->email), who->verified};
        // Comes before the node is read or the body is scanned, so a refused caller learns nothing
        // about either.
        if (Decide(target, verb, viewer) != Decision::Allow)
            return ErrorReply(http::status::forbidden, "FORBIDDEN", "The access rules do not allow this.");

        if (verb == Verb::Read) {
            auto node = Store::GetNode(c, target.path);
            // An absent node reads as null with status 200, not as 404.
            if (!node) return Stored("null");
            bool privateView = node->hidden && !IsOwner(target, viewer);
            // Game data is returned without regard to privateView; the hidden flag matters only
            // for the room and its toggle.
            if (target.kind == NodeKind::GameData) return Stored(std::move(node->value));
            if (target.kind == NodeKind::Room)
                return Stored(privateView ? std::string(kPrivateView) : std::move(node->value));
            if (privateView) return Stored("false");
            // Returns the member's own text cut out of the stored room; a room without the member
            // reads as null.
            auto scan = ScanJson(node->value, kToggle);
            if (scan.memberCount == 0) return Stored("null");
            return Stored(node->value.substr(scan.memberBegin, scan.memberEnd - scan.memberBegin));
        }

        const std::string& body = call.req.body();
        auto scan = ScanJson(body, kToggle);
        if (scan.root == JsonType::Invalid)
            return ErrorReply(http::status::bad_request, "BAD_JSON", "The body is not JSON.");
        if (target.kind == NodeKind::RoomToggle) {
            if (scan.root != JsonType::Bool) return BadType("publicToggle takes true or false.");
            // The root is already known to be a bool, so the body is true or false with at most
            // blanks around it, and a search is enough.
            bool value = body.find("true") != std::string::npos;
            // Read, change and write under the room's lock, so that a whole-room write cannot interleave.
            Store::InTx(c, [&](SqlConn& tx) {
                tx.LockKey(target.path);
                auto current = Store::GetNode(tx, target.path);
                // A toggle may be written before its room exists; the edit then starts from the
                // text null.
                std::string text = current ? current->value : "null";
                auto was = ScanJson(text, kToggle);
                // The hidden flag is written together with the text and must agree with it:
                // publicToggle false means hidden true. Reads go by the flag and don't scan a room
                // to decide.
                Store::PutNode(tx, target.path, SetRootMember(text, was, kToggle, value ? "true" : "false"),
                               !value, now);
            });
            return Written();
        }
        if (scan.root != JsonType::Object) return BadType("The node takes a JSON object.");
        bool room = target.kind == NodeKind::Room;
        // A repeated publicToggle is refused because the hidden flag could follow one copy while a
        // reader of the text follows the other.
        if (room && (scan.memberCount > 1 || (scan.memberCount == 1 && scan.memberType != JsonType::Bool)))
            return BadType("publicToggle, when present, is one true or false.");
        // Only an explicit false hides a room: {"publicToggle":false} gives true, while {} and
        // game data give false.
        bool hidden = room && scan.memberCount == 1 && !scan.memberBool;
        Store::InTx(c, [&](SqlConn& tx) {
            // Takes the lock under the same path as the toggle write, which is what keeps the two
            // apart.
            tx.LockKey(target.path);
            Store::PutNode(tx, target.path, body, hidden, now);
        });
        return Written();
    });
}

}  // namespace vtc
