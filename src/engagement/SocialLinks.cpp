#include "engagement/SocialLinks.h"

#include <rapidjson/document.h>

#include "platform/Platform.h"
#include "platform/files/TextFile.h"
#include "platform/log/Log.h"
#include "platform/services/Links.h"

namespace vantorel {

std::optional<std::string> SocialLink(std::string_view key) {
    const auto file = vt::Platform::Current().assetFolder / "data/social_links.json";
    std::optional<std::string> text = vt::ReadWholeFile(file);
    rapidjson::Document doc;
    if (text) doc.Parse(text->c_str(), text->size());
    if (!text || doc.HasParseError() || !doc.IsObject()) {
        vt::log::Warn("The social links cannot be read from " + file.string());
        return std::nullopt;
    }
    auto it = doc.FindMember(rapidjson::StringRef(key.data(), key.size()));
    if (it == doc.MemberEnd() || !it->value.IsString()) {
        vt::log::Warn("No link is configured for " + std::string(key));
        return std::nullopt;
    }
    std::string link = it->value.GetString();
    if (link.rfind("https://", 0) != 0) {
        vt::log::Warn("The link configured for " + std::string(key) + " is not an https address");
        return std::nullopt;
    }
    return link;
}

void OpenSocialLink(std::string_view key) {
    vt::Links* links = vt::Platform::Current().links;
    if (!links) return;
    if (auto link = SocialLink(key)) links->Open(*link);
}

}  // namespace vantorel
