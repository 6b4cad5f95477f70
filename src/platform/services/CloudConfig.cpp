/*
 * Builds the settings by laying JSON files over the defaults of CloudConfig, one after another,
 * with a given url over them all. Read leaves a field alone when the file does not mention it or
 * gives the wrong kind of value, so what earlier files set stays in place. Problems are collected
 * as text while loading goes on, so the caller gets a configuration even then.
 */
#include "platform/services/CloudConfig.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace vt {
namespace {

// Changes A to Z only, whatever the locale, so the bytes of UTF-8 letters outside ASCII pass
// through unchanged.
std::string AsciiLower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return s;
}

void Read(const std::filesystem::path& file, CloudConfig& c, std::vector<std::string>& problems) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    rapidjson::Document d;
    d.Parse(text.c_str(), text.size());
    if (d.HasParseError() || !d.IsObject()) {
        problems.push_back(file.string() + " is not a JSON object");
        return;
    }
    auto bad = [&](const char* name, const char* kind) {
        problems.push_back(file.string() + ": \"" + name + "\" must be " + kind);
    };
    auto text_ = [&](const char* name, std::string& out) {
        auto m = d.FindMember(name);
        if (m == d.MemberEnd()) return;
        if (m->value.IsString()) {
            out = m->value.GetString();
        } else {
            bad(name, "a text");
        }
    };
    auto list = [&](const char* name, std::vector<std::string>& out) {
        auto m = d.FindMember(name);
        if (m == d.MemberEnd()) return;
        if (!m->value.IsArray()) return bad(name, "a list of addresses");
        // A list replaces the one from earlier files, so an empty array clears it; the links below
        // are merged by name instead.
        out.clear();
        for (auto& v : m->value.GetArray())
            if (v.IsString()) out.push_back(AsciiLower(v.GetString()));
    };
    text_("server", c.server);
    text_("accountServer", c.accountServer);
    text_("caFile", c.caFile);
    list("developers", c.developers);
    list("blocked", c.blocked);
    if (auto m = d.FindMember("links"); m != d.MemberEnd()) {
        if (!m->value.IsObject()) {
            bad("links", "an object of names and addresses");
        } else {
            for (auto& l : m->value.GetObject())
                if (l.value.IsString()) c.links[l.name.GetString()] = l.value.GetString();
        }
    }
    if (auto m = d.FindMember("timeouts"); m != d.MemberEnd() && m->value.IsObject()) {
        auto seconds = [&](const char* name, std::chrono::milliseconds& out) {
            auto t = m->value.FindMember(name);
            if (t == m->value.MemberEnd()) return;
            // Seconds may be fractional and are cut to whole milliseconds: 2.5 becomes 2500. Zero,
            // negatives and anything over 3600 are reported and leave the earlier timeout in
            // force. The limit also keeps the product, at most 3600000, well inside a long.
            if (t->value.IsNumber() && t->value.GetDouble() > 0 && t->value.GetDouble() <= 3600) {
                out = std::chrono::milliseconds(static_cast<long>(t->value.GetDouble() * 1000));
            } else {
                bad(name, "a number of seconds (up to 3600)");
            }
        };
        seconds("connect", c.timeouts.connect);
        seconds("idle", c.timeouts.idle);
        seconds("total", c.timeouts.total);
    }
    // Starts empty so that an absent member can be told from an unknown word: the first is passed
    // over, the second is reported, and both keep the backend chosen before.
    std::string store;
    text_("credentialStore", store);
    if (store == "auto") c.credentials = CredentialBackend::Auto;
    if (store == "keyring") c.credentials = CredentialBackend::Keyring;
    if (store == "file") c.credentials = CredentialBackend::File;
    if (!store.empty() && store != "auto" && store != "keyring" && store != "file")
        bad("credentialStore", "\"auto\", \"keyring\" or \"file\"");
}

}  // namespace

std::string CloudConfig::Link(const std::string& name) const {
    auto it = links.find(name);
    return it == links.end() ? "" : it->second;
}

CloudConfig LoadCloudConfig(const std::vector<std::filesystem::path>& files,
                            const std::optional<std::string>& url, std::vector<std::string>* problems) {
    CloudConfig c;
    std::vector<std::string> found;
    for (const auto& f : files) Read(f, c, found);
    // Comes after the files so that it wins over them. Slashes are stripped only after that, so an
    // address from either source ends without one and paths that start with a slash can be
    // appended.
    if (url) c.server = *url;
    while (!c.server.empty() && c.server.back() == '/') c.server.pop_back();
    while (!c.accountServer.empty() && c.accountServer.back() == '/') c.accountServer.pop_back();
    for (const std::string* address : {&c.server, &c.accountServer}) {
        std::string why;
        if (!address->empty() && !AddressAllowed(*address, &why)) found.push_back(why);
    }
    // Replaces what the caller's vector held; with a null pointer the messages are dropped.
    if (problems) *problems = std::move(found);
    return c;
}

}  // namespace vt
