// The JSON database: nodes read and written as exact text, under the access rules.
#include "AccessRules.h"
#include "App.h"
#include "JsonScan.h"
#include "Text.h"

namespace vtc {
namespace {

constexpr std::string_view kToggle = "publicToggle";

Response Stored(std::string text) {
    return JsonReply(http::status::ok, std::move(text));
}

Response BadType(std::string_view message) {
    return ErrorReply(http::status::bad_request, "BAD_TYPE", message);
}

}  // namespace

Response App::Database(const Call& call) {
    auto keys = SplitDbPath(call.path.substr(7));
    if (!keys) return ErrorReply(http::status::bad_request, "BAD_KEY", "A key of the path is not allowed.");
    auto method = call.req.method();
    if (method != http::verb::get && method != http::verb::put)
        return ErrorReply(http::status::method_not_allowed, "METHOD_NOT_ALLOWED", "Use GET or PUT.");
    auto who = Authenticate(call.req);
    if (!who) return ErrorReply(http::status::unauthorized, "UNAUTHORIZED", "Sign in first.");
    Viewer viewer{who->uid, RoomKey(who->email), who->verified};
    auto target = ClassifyNode(*keys);
    Verb verb = method == http::verb::get ? Verb::Read : Verb::Write;
    if (Decide(target, verb, viewer) != Decision::Allow)
        return ErrorReply(http::status::forbidden, "FORBIDDEN", "The access rules do not allow this.");

    if (verb == Verb::Read) {
        auto text = store_.Read([&](SqlConn& c) { return Store::GetNode(c, target.path); });
        if (!text) return Stored("null");
        if (target.kind == NodeKind::GameData) return Stored(std::move(*text));
        auto scan = ScanJson(*text, kToggle);
        bool hidden = scan.memberType == JsonType::Bool && !scan.memberBool && !IsOwner(target, viewer);
        if (target.kind == NodeKind::Room)
            return Stored(hidden ? "{\"publicToggle\":false}" : std::move(*text));
        if (scan.memberCount == 0) return Stored("null");
        return Stored(text->substr(scan.memberBegin, scan.memberEnd - scan.memberBegin));
    }

    const std::string& body = call.req.body();
    auto scan = ScanJson(body, kToggle);
    if (scan.root == JsonType::Invalid)
        return ErrorReply(http::status::bad_request, "BAD_JSON", "The body is not JSON.");
    auto now = clock_.Now();
    if (target.kind == NodeKind::RoomToggle) {
        if (scan.root != JsonType::Bool) return BadType("publicToggle takes true or false.");
        std::string value = body.find("true") != std::string::npos ? "true" : "false";
        // Read, change and write under the room's lock, so that a whole-room write cannot interleave.
        store_.Tx([&](SqlConn& c) {
            c.LockKey(target.path);
            auto current = Store::GetNode(c, target.path);
            std::string text = current ? *current : "null";
            auto was = ScanJson(text, kToggle);
            Store::PutNode(c, target.path, SetRootMember(text, was, kToggle, value), now);
        });
        return Reply(http::status::no_content, "", "application/json");
    }
    if (scan.root != JsonType::Object) return BadType("The node takes a JSON object.");
    if (target.kind == NodeKind::Room &&
        (scan.memberCount > 1 || (scan.memberCount == 1 && scan.memberType != JsonType::Bool)))
        return BadType("publicToggle, when present, is one true or false.");
    store_.Tx([&](SqlConn& c) {
        c.LockKey(target.path);
        Store::PutNode(c, target.path, body, now);
    });
    return Reply(http::status::no_content, "", "application/json");
}

}  // namespace vtc
