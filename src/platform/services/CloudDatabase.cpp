/*
 * Turns a slash-separated path of keys into a request under /v1/db and hands it to AuthService,
 * which adds the user's token. Send checks every key before anything goes out, and one bad key
 * fails the whole request at once.
 */
#include "platform/services/CloudDatabase.h"

#include <unicode/ustring.h>

#include <utility>

#include "platform/services/HttpClient.h"

namespace vt {
namespace {

bool ValidUtf8(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    // With no buffer to write to, ICU only measures: well-formed text ends in the overflow status,
    // which therefore counts as valid, while malformed bytes give a different error.
    return status == U_BUFFER_OVERFLOW_ERROR || U_SUCCESS(status);
}

}  // namespace

bool CloudDatabase::IsValidKey(std::string_view key) {
    if (key.empty() || key.size() > 768) return false;
    // Unsigned, since bytes from 0x80 up would be negative in a signed char and be refused as
    // control characters.
    for (unsigned char c : key)
        if (c < 0x20 || c == 0x7F || c == '.' || c == '$' || c == '#' || c == '[' || c == ']' || c == '/')
            return false;
    return ValidUtf8(key);
}

std::shared_ptr<CloudTask> CloudDatabase::Send(std::string method, std::string_view path, std::string body) {
    std::string url = "/v1/db";
    std::size_t start = 0;
    for (;;) {
        std::size_t slash = path.find('/', start);
        // The path users/u1 becomes /v1/db/users/u1. An empty path, a trailing slash and a//b each
        // yield an empty key, which is refused.
        std::string_view key =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (!IsValidKey(key)) {
            auto refused = std::make_shared<CloudTask>();
            refused->Fail("BAD_KEY", "not a database key: \"" + std::string(key) + "\"");
            return refused;
        }
        url += "/" + PercentEncode(key);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return auth_.SendAuthorized(std::move(method), url, std::move(body));
}

std::shared_ptr<CloudTask> CloudDatabase::SetRawJsonValue(std::string_view path, std::string json) {
    return Send("PUT", path, std::move(json));
}

std::shared_ptr<CloudTask> CloudDatabase::SetValue(std::string_view path, bool value) {
    return Send("PUT", path, value ? "true" : "false");
}

std::shared_ptr<CloudTask> CloudDatabase::GetValue(std::string_view path) {
    return Send("GET", path, "");
}

}  // namespace vt
