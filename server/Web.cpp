// The statistics page: its own files (built in, WebFiles.h), and the app's item pictures and store
// catalogue from the assets folder for drawing rooms. The page reads everything else through the
// API with the token it holds, so the access rules decide what it shows.
#include "App.h"
#include "StaticFiles.h"
#include "WebFiles.h"

namespace vtc {
namespace {

// The page's own script is the only one that may run: no inline script, no eval, no string that
// becomes HTML (Trusted Types with no policy), nothing loaded from elsewhere, no framing.
constexpr std::string_view kPagePolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; connect-src 'self'; "
    "base-uri 'none'; form-action 'none'; frame-ancestors 'none'; require-trusted-types-for 'script'; "
    "trusted-types 'none'";
// A picture or the catalogue opened on its own runs and loads nothing.
constexpr std::string_view kFilePolicy = "default-src 'none'; frame-ancestors 'none'; sandbox";
// The largest asset served; the app's pictures are a few KiB, its catalogue about 100 KiB.
constexpr std::size_t kMaxAssetBytes = 2 * 1024 * 1024;

constexpr std::string_view kPage = "stats.html";
constexpr std::string_view kPictures = "pictures/";

Response Secured(Response res, std::string_view policy, bool tls) {
    res.set("Content-Security-Policy", policy);
    res.set("X-Content-Type-Options", "nosniff");
    res.set("Referrer-Policy", "no-referrer");
    res.set("X-Frame-Options", "DENY");
    res.set("Cross-Origin-Opener-Policy", "same-origin");
    res.set("Cross-Origin-Resource-Policy", "same-origin");
    if (tls) res.set("Strict-Transport-Security", "max-age=31536000");
    return res;
}

Response NotFound() {
    return ErrorReply(http::status::not_found, "NOT_FOUND", "No such endpoint.");
}

}  // namespace

Response App::Web(const Call& call) {
    if (call.req.method() != http::verb::get)
        return ErrorReply(http::status::method_not_allowed, "METHOD_NOT_ALLOWED", "Use GET.");
    bool tls = !config_.tlsCert.empty();
    if (call.path == "/") {
        auto res = Reply(http::status::see_other, "", "text/plain; charset=utf-8");
        res.set(http::field::location, "/stats");
        return res;
    }
    std::string_view name = call.path == "/stats" ? std::string_view("/stats/") : call.path;
    name.remove_prefix(7);  // "/stats/"
    if (name.empty()) name = kPage;

    if (auto* file = FindWebFile(name); file && name.find('/') == std::string_view::npos)
        return Secured(Reply(http::status::ok, std::string(file->body), file->contentType), kPagePolicy, tls);

    std::optional<std::filesystem::path> found;
    std::string_view type;
    if (config_.assetsDir.empty()) {
        // No assets: the page draws rooms as labelled places.
    } else if (name.substr(0, kPictures.size()) == kPictures && name.ends_with(".svg")) {
        found = FileUnder(config_.assetsDir / "pictures", name.substr(kPictures.size()));
        type = "image/svg+xml";
    } else if (name == "catalogue.json") {
        found = FileUnder(config_.assetsDir, "data/catalogue.json");
        type = "application/json";
    }
    if (!found) return NotFound();
    auto body = ReadSmallFile(*found, kMaxAssetBytes);
    if (!body) return NotFound();
    auto res = Secured(Reply(http::status::ok, std::move(*body), type), kFilePolicy, tls);
    res.set(http::field::cache_control, "public, max-age=86400");
    return res;
}

}  // namespace vtc
