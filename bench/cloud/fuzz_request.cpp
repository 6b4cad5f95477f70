// libFuzzer target: one HTTP request as it arrives, through the same parsing the server does
// before any storage is touched (header and body limits, the target's keys, forms, JSON).
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cstdint>
#include <string>

#include "Http.h"
#include "JsonScan.h"
#include "Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace http = boost::beast::http;
    http::request_parser<http::string_body> parser;
    parser.header_limit(16 * 1024);
    parser.body_limit(1024 * 1024);
    parser.eager(true);
    boost::beast::error_code ec;
    parser.put(boost::asio::buffer(data, size), ec);
    if (!ec && !parser.is_done()) parser.put_eof(ec);
    if (ec || !parser.is_header_done()) return 0;
    const auto& req = parser.get();
    std::string_view target = req.target();
    auto path = target.substr(0, target.find('?'));
    if (path.substr(0, 7) == "/v1/db/") vtc::SplitDbPath(path.substr(7));
    vtc::QueryParam(target.substr(path.size()), "token");
    vtc::BearerToken(req);
    const std::string& body = req.body();
    vtc::ParseForm(body);
    auto scan = vtc::ScanJson(body, "publicToggle");
    if (scan.root != vtc::JsonType::Invalid) {
        auto out = vtc::SetRootMember(body, scan, "publicToggle", "false");
        // Setting the member must leave valid JSON that holds it.
        auto again = vtc::ScanJson(out, "publicToggle");
        if (again.root != vtc::JsonType::Object || again.memberType != vtc::JsonType::Bool) __builtin_trap();
    }
    if (auto email = vtc::StringMember(body, "email")) {
        if (auto n = vtc::NormalizeEmail(*email)) vtc::RoomKey(*n);
    }
    return 0;
}
