/*
 * Turns the JSON text of an inventory into clips that are ready to show. Faults in the text as a
 * whole end the parse with an error, while a fault in one entry only moves that entry to the
 * skipped list with its reason. Each entry is checked field by field first and then against the
 * ids accepted so far, so the clips handed out have unique ids and keep the order of the text.
 */
#include "platform/services/HouseAdInventory.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <regex>
#include <set>

namespace vt {
namespace {

constexpr int kVersion = 1;
constexpr std::size_t kMaxTitleBytes = 80, kMaxBodyBytes = 300;

// The whole text has to match, not just a part of it, so the patterns need no anchors.
bool Matches(const std::string& text, const std::regex& pattern) {
    return std::regex_match(text, pattern);
}

// A picture name is looked up among the app's own pictures, so it must not be able to name any other file.
bool IsPictureName(const std::string& name) {
    static const std::regex asset("[A-Za-z0-9_-]+(/[A-Za-z0-9_-]+)*");
    static const std::regex emoji("emoji:[0-9A-Fa-f]{2,8}(-[0-9A-Fa-f]{2,8})*");
    return Matches(name, asset) || Matches(name, emoji);
}

bool IsColour(const std::string& text) {
    static const std::regex colour("#[0-9A-Fa-f]{6}");
    return Matches(text, colour);
}

// The clip, or why it cannot be shown.
std::optional<HouseAdClip> ReadClip(const rapidjson::Value& v, std::string* why) {
    // Copies one text field. An absent optional field leaves `out` alone, so the clip keeps its
    // default colour; a field of the wrong type is refused even when optional.
    auto text = [&](const char* key, std::string& out, bool required) {
        auto it = v.FindMember(key);
        if (it == v.MemberEnd()) {
            if (required) *why = std::string(key) + " is missing";
            return !required;
        }
        if (!it->value.IsString()) {
            *why = std::string(key) + " must be a text";
            return false;
        }
        out = it->value.GetString();
        return true;
    };
    HouseAdClip c;
    // Must come before the first use of `text`, since FindMember may be called on an object only.
    if (!v.IsObject()) {
        *why = "must be an object";
        return std::nullopt;
    }
    if (!text("id", c.id, true) || !text("kind", c.kind, true) || !text("title", c.title, true) ||
        !text("body", c.body, true) || !text("picture", c.picture, true) ||
        !text("background", c.background, false) || !text("accent", c.accent, false))
        return std::nullopt;
    static const std::regex id("[a-z0-9][a-z0-9-]{0,39}");
    if (!Matches(c.id, id))
        *why = "id must be 1 to 40 lower-case letters, digits and '-'";
    else if (c.kind != "feature" && c.kind != "tip")
        *why = "kind must be \"feature\" or \"tip\"";
    else if (c.title.empty() || c.title.size() > kMaxTitleBytes)
        *why = "title must be 1 to 80 bytes";
    else if (c.body.size() > kMaxBodyBytes)
        *why = "body must be at most 300 bytes";
    else if (!IsPictureName(c.picture))
        *why = "picture must be a picture name such as \"ui/todo\"";
    else if (!IsColour(c.background) || !IsColour(c.accent))
        *why = "colours must be written \"#RRGGBB\"";
    // Relies on `why` being empty at the start, so the caller passes a fresh string for each clip.
    if (!why->empty()) return std::nullopt;
    // Optional, with 15 as the default; 5 and 30 themselves are allowed.
    if (auto s = v.FindMember("seconds"); s != v.MemberEnd()) {
        if (!s->value.IsNumber() || s->value.GetDouble() < HouseAdClip::kMinSeconds ||
            s->value.GetDouble() > HouseAdClip::kMaxSeconds) {
            *why = "seconds must be a number from 5 to 30";
            return std::nullopt;
        }
        c.seconds = s->value.GetFloat();
    }
    return c;
}

}  // namespace

// `error` must not be null, as it is written without a check. An empty "clips" list is still a
// valid inventory; refusing it is up to the caller.
std::optional<HouseAdInventory> ParseHouseAdInventory(std::string_view json, std::string* error) {
    rapidjson::Document doc;
    doc.Parse(json.data(), json.size());
    if (doc.HasParseError()) {
        *error = std::string("the inventory is not JSON: ") +
                 rapidjson::GetParseError_En(doc.GetParseError()) + " at offset " +
                 std::to_string(doc.GetErrorOffset());
        return std::nullopt;
    }
    if (!doc.IsObject() || !doc.HasMember("version") || !doc["version"].IsInt() ||
        doc["version"].GetInt() != kVersion) {
        *error = "the inventory must be an object with \"version\": 1";
        return std::nullopt;
    }
    if (!doc.HasMember("clips") || !doc["clips"].IsArray()) {
        *error = "the inventory has no \"clips\" list";
        return std::nullopt;
    }
    HouseAdInventory inventory;
    std::set<std::string> ids;
    int index = 0;
    for (const auto& entry : doc["clips"].GetArray()) {
        std::string why;
        std::optional<HouseAdClip> clip = ReadClip(entry, &why);
        // The first clip with an id keeps it. A clip that ReadClip refused never gets here, so its
        // id stays free for a later one.
        if (clip && !ids.insert(clip->id).second) why = "its id is used by an earlier clip";
        if (!why.empty()) {
            inventory.skipped.push_back("clip " + std::to_string(index) + ": " + why);
        } else {
            inventory.clips.push_back(std::move(*clip));
        }
        // Counts skipped entries too, from 0, so the number is the place in the text: if the
        // second entry is bad, it is reported as "clip 1".
        ++index;
    }
    return inventory;
}

}  // namespace vt
