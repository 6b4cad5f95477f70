/*
 * Turns the JSON table of tracks into a checked list. Get loads the installed file on its first
 * call and hands out that one object afterwards; Load does the parsing and can be given any text.
 * One bad row rejects the whole table, and the error carries the source and the row.
 */
#include "tools/MusicCatalogue.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <stdexcept>

#include "platform/Platform.h"
#include "platform/files/TextFile.h"

namespace vantorel {
namespace {

// A missing member reads as "", the same as an empty one; only a value of another type throws.
std::string Member(const rapidjson::Value& v, const char* key) {
    auto it = v.FindMember(key);
    if (it == v.MemberEnd()) return "";
    if (!it->value.IsString()) throw std::runtime_error(std::string("\"") + key + "\" is not a text");
    return it->value.GetString();
}

// A row without a kind arrives here as "" and is refused.
MusicTrack::Kind KindOf(const std::string& kind) {
    if (kind == "own") return MusicTrack::Kind::OwnRelease;
    if (kind == "free") return MusicTrack::Kind::Free;
    if (kind == "sale") return MusicTrack::Kind::ForSale;
    throw std::runtime_error("unknown kind \"" + kind + "\"");
}

}  // namespace

const MusicCatalogue& MusicCatalogue::Get() {
    // If loading throws, the static stays uninitialised and the next call tries again.
    static const MusicCatalogue catalogue = [] {
        auto file = vt::Platform::Current().assetFolder / "data/music.json";
        auto text = vt::ReadWholeFile(file);
        if (!text) throw std::runtime_error(file.string() + " cannot be read");
        return Load(*text, file.string());
    }();
    return catalogue;
}

MusicCatalogue MusicCatalogue::Load(const std::string& jsonText, std::string_view source) {
    rapidjson::Document doc;
    doc.Parse(jsonText.c_str(), jsonText.size());
    if (doc.HasParseError())
        throw std::runtime_error(std::string(source) + ": " +
                                 rapidjson::GetParseError_En(doc.GetParseError()));
    if (!doc.IsObject() || !doc.HasMember("tracks") || !doc["tracks"].IsArray())
        throw std::runtime_error(std::string(source) + ": no list \"tracks\"");
    MusicCatalogue c;
    for (const auto& v : doc["tracks"].GetArray()) {
        // Rows are counted from 0, so an error in the third one says "track 2".
        std::size_t row = c.tracks_.size();
        try {
            if (!v.IsObject()) throw std::runtime_error("not an object");
            MusicTrack t;
            t.title = Member(v, "title");
            t.kind = KindOf(Member(v, "kind"));
            t.file = Member(v, "file");
            t.credit = Member(v, "credit");
            t.link = Member(v, "link");
            t.icon = Member(v, "icon");
            if (t.title.empty()) throw std::runtime_error("no title");
            // Throws when both sides are equal in meaning: an own release with a file, or another
            // kind without one.
            if ((t.kind == MusicTrack::Kind::OwnRelease) != t.file.empty())
                throw std::runtime_error("own releases, and only they, have no file");
            c.tracks_.push_back(std::move(t));
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(std::string(source) + ": track " + std::to_string(row) + ": " +
                                     e.what());
        }
    }
    return c;
}

// The pointer leads into this catalogue's list and lasts no longer than it. Titles must match
// exactly.
const MusicTrack* MusicCatalogue::Find(std::string_view title) const {
    for (const auto& t : tracks_)
        if (t.title == title) return &t;
    return nullptr;
}

}  // namespace vantorel
