/*
 * Loads the table of outward links from JSON, opens links by key and pays the one-time rewards for
 * following accounts. Get calls Load on first use and keeps the result for the rest of the run;
 * OpenConfiguredLink looks a key up there and passes a non-empty address to the platform.
 * PaySocialIncentive works on the session's state alone and opens nothing, so a caller that also
 * wants the page opened calls OpenConfiguredLink with the same key.
 */
#include "engagement/SocialLinks.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <stdexcept>

#include "core/AppSession.h"
#include "platform/Platform.h"
#include "platform/files/TextFile.h"
#include "platform/log/Log.h"
#include "platform/services/Links.h"
#include "store/ShopManagerScript.h"

namespace vantorel {
namespace {

// The pointer to a State member lets one routine test and set the right flag for any row. The four
// follows pay 5 coins and the video 20, so a player can earn 4 * 5 + 20 = 40 here in total. The
// last text is completed with "True" when the reward is saved.
constexpr SocialIncentive kIncentives[] = {
    {"twitter", &State::followedTwitter, 5, "FollowTwitter", "Saving followed twitter bool to: "},
    {"instagram", &State::followedInstagram, 5, "FollowInsta", "Saving followed instagram bool to: "},
    {"youtube", &State::followedYoutube, 5, "FollowYoutube", "Saving followed youtube bool to: "},
    {"discord", &State::followedDiscord, 5, "FollowDiscord", "Saving followed discord bool to: "},
    {"watchquillet", &State::watchQuilletVideo, 20, "WatchQuillet", "Saving watchQuilletVideo bool to: "},
};

// Discord, youtube, twitter and instagram are in the incentive table too, so IsPlainSocial
// returning true does not mean that a name has no reward.
constexpr const char* kPlainSocials[] = {"facebook", "snapchat", "discord",  "youtubequillet",
                                         "youtube",  "twitter",  "instagram"};

}  // namespace

const SocialLinks& SocialLinks::Get() {
    // The static is initialised once, on the first call, and a failure is kept as well: after a
    // bad read the table stays empty until the app restarts.
    static const SocialLinks links = [] {
        auto file = vt::Platform::Current().assetFolder / "data/links.json";
        try {
            auto text = vt::ReadWholeFile(file);
            if (!text) throw std::runtime_error(file.string() + ": cannot be read");
            return Load(*text, file.string());
        } catch (const std::exception& e) {
            // The buttons then open nothing; the rest of the app is unaffected.
            vt::log::Error(std::string("The app's links could not be read: ") + e.what());
            return SocialLinks{};
        }
    }();
    return links;
}

// All or nothing: a single entry that is not a text or not https throws, and Get then falls back
// to an empty table, losing the good links beside it.
SocialLinks SocialLinks::Load(const std::string& jsonText, std::string_view source) {
    rapidjson::Document doc;
    doc.Parse(jsonText.c_str(), jsonText.size());
    const std::string at(source);
    if (doc.HasParseError())
        throw std::runtime_error(at + ": " + rapidjson::GetParseError_En(doc.GetParseError()) +
                                 " at offset " + std::to_string(doc.GetErrorOffset()));
    if (!doc.IsObject()) throw std::runtime_error(at + ": not an object");
    auto links = doc.FindMember("links");
    if (links == doc.MemberEnd() || !links->value.IsObject())
        throw std::runtime_error(at + ": \"links\" must be an object");
    SocialLinks out;
    for (auto& m : links->value.GetObject()) {
        const std::string key = m.name.GetString();
        if (!m.value.IsString()) throw std::runtime_error(at + ": link \"" + key + "\" must be a text");
        // Searching backwards from position 0 can match only at the very start, which makes the
        // test below a prefix check. It is case-sensitive, so an upper-case scheme is refused.
        std::string url = m.value.GetString();
        // Only web pages: the desktop hands links to xdg-open, which would open a file or a program too.
        if (url.rfind("https://", 0) != 0)
            throw std::runtime_error(at + ": link \"" + key + "\" must be an https address");
        out.links_[key] = std::move(url);
    }
    return out;
}

const std::string& SocialLinks::Link(std::string_view key) const {
    // Static, because the function returns a reference that must outlive the call even when the
    // key is unknown.
    static const std::string none;
    auto it = links_.find(key);
    return it == links_.end() ? none : it->second;
}

std::span<const SocialIncentive> SocialIncentives() {
    return kIncentives;
}

std::span<const char* const> PlainSocials() {
    return kPlainSocials;
}

const SocialIncentive* FindSocialIncentive(std::string_view social) {
    for (const SocialIncentive& row : kIncentives)
        if (social == row.social) return &row;
    return nullptr;
}

bool IsPlainSocial(std::string_view social) {
    for (const char* plain : kPlainSocials)
        if (social == plain) return true;
    return false;
}

const SocialIncentive* PaySocialIncentive(std::string_view social) {
    const SocialIncentive* row = FindSocialIncentive(social);
    State& st = *Session().state;
    // An unknown name and a reward already paid both end here, before any coins move. `row` must
    // be tested first, since the flag is reached through it.
    if (!row || st.*(row->flag)) return nullptr;
    ShopManagerScript::AddCoins(row->coins);
    ShopManagerScript::UpdateAllCurrencyText();
    // Set before Save, so that the saved state includes it; a flag set afterwards could be lost on
    // exit and the reward paid again.
    st.*(row->flag) = true;
    Session().Save(std::string(row->savePrefix) + "True");
    return row;
}

void OpenConfiguredLink(std::string_view key) {
    const std::string& url = SocialLinks::Get().Link(key);
    if (url.empty()) {
        vt::log::Warn("No link is configured for " + std::string(key));
        return;
    }
    if (auto* links = vt::Platform::Current().links) links->Open(url);
}

}  // namespace vantorel
