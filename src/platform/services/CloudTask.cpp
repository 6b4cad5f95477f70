/*
 * Turns an HTTP answer into the final state of a task. Complete passes an unsuccessful answer on
 * to Fail, with the code and message CloudErrorOf finds in its body, and keeps the body of a
 * successful one for RawJson.
 */
#include "platform/services/CloudTask.h"

#include <rapidjson/document.h>

namespace vt {

// Any other body, such as a proxy's HTML page, gives two empty strings, and the HTTP error
// description alone then explains the failure.
std::pair<std::string, std::string> CloudErrorOf(const std::string& body) {
    rapidjson::Document d;
    d.Parse(body.c_str(), body.size());
    if (d.HasParseError() || !d.IsObject()) return {};
    auto e = d.FindMember("error");
    if (e == d.MemberEnd() || !e->value.IsObject()) return {};
    auto text = [&](const char* name) {
        auto m = e->value.FindMember(name);
        return m != e->value.MemberEnd() && m->value.IsString() ? std::string(m->value.GetString()) : "";
    };
    return {text("code"), text("message")};
}

void CloudTask::Complete(const HttpResponse& response) {
    status_ = response.status;
    if (!response.Succeeded()) {
        auto [code, message] = CloudErrorOf(response.body);
        std::string why = response.ErrorDescription();
        Fail(std::move(code), message.empty() ? why : why + ": " + message);
        return;
    }
    body_ = response.body;
    completed_ = true;
}

std::optional<std::string> CloudTask::RawJson() const {
    if (!completed_ || faulted_) return std::nullopt;
    std::size_t b = body_.find_first_not_of(" \t\r\n"), e = body_.find_last_not_of(" \t\r\n");
    // A stored null counts as nothing stored. The trimming serves this test only: for a space,
    // null and a line feed, b is 1 and e is 4, so the 4 characters from b are compared.
    if (b == std::string::npos || body_.compare(b, e - b + 1, "null") == 0) return std::nullopt;
    return body_;
}

void CloudTask::Fail(std::string code, std::string message) {
    faulted_ = true;
    errorCode_ = std::move(code);
    errorMessage_ = std::move(message);
    completed_ = true;
}

}  // namespace vt
