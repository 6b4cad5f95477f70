// GET /v1/stats/<uid>: the statistics page's figures from the caller's own cloud save. The save is
// read under the database's access rules, so only its owner ever sees them.
#include <variant>

#include "AccessRules.h"
#include "App.h"
#include "Log.h"
#include "StatsReport.h"
#include "Text.h"
#include "core/state/StateJson.h"

namespace vtc {

// Answers a statistics request in stages: the path, the days and the token's presence are checked
// before the store is touched, then one store read authenticates the caller, applies the access
// rules and fetches the gameData node. That read hands back either a ready refusal or the save's
// optional text, so a refusal ends the request before any parsing. The save is parsed and turned
// into the report after the read has returned.
Response App::Stats(const Call& call) {
    if (call.req.method() != http::verb::get)
        return ErrorReply(http::status::method_not_allowed, "METHOD_NOT_ALLOWED", "Use GET.");
    auto keys = SplitDbPath(call.path.substr(10));  // after "/v1/stats/"
    // Exactly one key may follow the prefix: "/v1/stats/abc" gives abc, while
    // "/v1/stats/abc/coins" gives two keys and a 400.
    if (!keys || keys->size() != 1)
        return ErrorReply(http::status::bad_request, "BAD_KEY", "A key of the path is not allowed.");
    // The browser's own calendar: the saved moments are local times with no zone.
    auto selected = ParseDay(QueryParam(call.query, "date"));
    auto todayText = QueryParam(call.query, "today");
    // A missing today falls back to the selected day, but one that is given and does not parse is
    // a 400, not a fallback.
    auto today = todayText.empty() ? selected : ParseDay(todayText);
    if (!selected || !today)
        return ErrorReply(http::status::bad_request, "BAD_REQUEST", "date and today are days as 2026-12-24.");
    auto token = BearerToken(call.req);
    if (token.empty()) return ErrorReply(http::status::unauthorized, "UNAUTHORIZED", "Sign in first.");
    auto target = ClassifyNode({"users", keys->front(), "gameData"});
    auto now = clock_.Now();

    auto saved = store_.Read([&](SqlConn& c) -> std::variant<Response, std::optional<std::string>> {
        auto who = Store::Authenticate(c, token, now);
        if (!who) return ErrorReply(http::status::unauthorized, "UNAUTHORIZED", "Sign in first.");
        if (Decide(target, Verb::Read, Viewer{who->uid, RoomKey(who->email), who->verified}) !=
            Decision::Allow)
            return ErrorReply(http::status::forbidden, "FORBIDDEN", "The access rules do not allow this.");
        auto node = Store::GetNode(c, target.path);
        return node ? std::optional(std::move(node->value)) : std::nullopt;
    });
    if (auto* refused = std::get_if<Response>(&saved)) return std::move(*refused);
    auto& text = std::get<std::optional<std::string>>(saved);
    // A user with no save yet is no error: the answer is 200 with an empty report for the same
    // days.
    if (!text) return JsonReply(http::status::ok, EmptyStatsReport(*today, *selected));
    auto state = vantorel::FromJson<vantorel::State>(*text);
    if (!state) {
        log::Warn("stats_unreadable_save", {{"error", state.error}});
        return ErrorReply(http::status::unprocessable_entity, "BAD_SAVE", "The cloud save cannot be read.");
    }
    return JsonReply(http::status::ok, StatsReport(*state.value, *today, *selected));
}

}  // namespace vtc
