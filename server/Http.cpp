/*
 * Builds replies and JSON text, and reads strings out of requests. The reply helpers all end in
 * Reply, which sets the common headers and the length; HtmlReply and RateLimited add their own
 * headers to its result. StringMember and BearerToken report unusable input as an empty result and
 * leave the error reply to the caller.
 */
#include "Http.h"

#include <rapidjson/document.h>

#include "Text.h"

namespace vtc {

Response Reply(http::status status, std::string body, std::string_view contentType) {
    // 11 is how Beast writes HTTP/1.1.
    Response res{status, 11};
    res.set(http::field::server, "vantorel-cloud");
    res.set(http::field::content_type, contentType);
    res.set(http::field::cache_control, "no-store");
    res.body() = std::move(body);
    // Sets Content-Length from the body, so it must come after the body is assigned.
    res.prepare_payload();
    return res;
}

Response JsonReply(http::status status, std::string body) {
    return Reply(status, std::move(body), "application/json");
}

Response ErrorReply(http::status status, std::string_view code, std::string_view message) {
    std::string inner = JsonObject().Str("code", code).Str("message", message).Done();
    // Raw, since inner is JSON already; Str would quote it. The result is
    // {"error":{"code":"X","message":"Y"}}.
    return JsonReply(status, JsonObject().Raw("error", inner).Done());
}

Response TextReply(http::status status, std::string body) {
    return Reply(status, std::move(body), "text/plain; charset=utf-8");
}

Response HtmlReply(http::status status, std::string body) {
    auto res = Reply(status, std::move(body), "text/html; charset=utf-8");
    // The pages carry tokens in their forms: no scripts, no framing, no referrer.
    res.set("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'");
    res.set("X-Frame-Options", "DENY");
    res.set("Referrer-Policy", "no-referrer");
    return res;
}

Response RateLimited(std::int64_t retryAfter, bool plainText) {
    auto res = plainText ? TextReply(http::status::too_many_requests, "too many attempts")
                         : ErrorReply(http::status::too_many_requests, "RATE_LIMITED",
                                      "Too many attempts; try again later.");
    res.set(http::field::retry_after, std::to_string(retryAfter));
    return res;
}

JsonObject& JsonObject::Str(std::string_view name, std::string_view value) {
    return Raw(name, JsonString(value));
}

// The name is escaped but json goes in unchanged, so it must be valid JSON. The comma is added
// once the text is longer than its opening brace.
JsonObject& JsonObject::Raw(std::string_view name, std::string_view json) {
    if (text_.size() > 1) text_ += ",";
    text_ += JsonString(name) + ":" + std::string(json);
    return *this;
}

std::optional<std::string> StringMember(std::string_view body, std::string_view name) {
    rapidjson::Document doc;
    if (!ValidUtf8(body)) return std::nullopt;
    // The iterative parser keeps deeply nested input from using up the call stack.
    doc.Parse<rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag>(body.data(),
                                                                                      body.size());
    if (doc.HasParseError() || !doc.IsObject()) return std::nullopt;
    // The key refers to name's characters by length, so name needs no closing NUL.
    auto it = doc.FindMember(rapidjson::Value(name.data(), static_cast<rapidjson::SizeType>(name.size())));
    if (it == doc.MemberEnd() || !it->value.IsString()) return std::nullopt;
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

std::string BearerToken(const Request& req) {
    auto it = req.find(http::field::authorization);
    if (it == req.end()) return {};
    std::string_view v = it->value();
    constexpr std::string_view kBearer = "Bearer ";
    // The prefix is case-sensitive, and "Bearer " with nothing after it counts as no token.
    if (v.size() <= kBearer.size() || v.substr(0, kBearer.size()) != kBearer) return {};
    return std::string(v.substr(kBearer.size()));
}

}  // namespace vtc
