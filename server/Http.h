#pragma once
// The request and reply types every endpoint shares, and the reply helpers.
#include <boost/beast/http.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace vtc {

namespace http = boost::beast::http;
using Request = http::request<http::string_body>;
using Response = http::response<http::string_body>;

// One request as an endpoint sees it: the path without its query, and the client's address.
struct Call {
    const Request& req;
    std::string_view path;
    std::string_view query;
    const std::string& client;
};

Response Reply(http::status status, std::string body, std::string_view contentType);
Response JsonReply(http::status status, std::string body);
Response ErrorReply(http::status status, std::string_view code, std::string_view message);
Response TextReply(http::status status, std::string body);
Response HtmlReply(http::status status, std::string body);
Response RateLimited(std::int64_t retryAfter, bool plainText);

// A JSON text from name/value pairs (strings, or raw JSON values marked by `raw`).
class JsonObject {
  public:
    JsonObject& Str(std::string_view name, std::string_view value);
    JsonObject& Raw(std::string_view name, std::string_view json);
    std::string Done() const { return text_ + "}"; }

  private:
    std::string text_ = "{";
};

// The string member `name` of a JSON object body; nullopt when the body is no JSON object or the
// member is absent or not a string.
std::optional<std::string> StringMember(std::string_view body, std::string_view name);

// The Bearer token of the Authorization header, or "".
std::string BearerToken(const Request& req);

}  // namespace vtc
