/*
 * Turns the saved state and a fixed list of preferences into one text and back. The text is a
 * header line with format, version, byte count and SHA-256, followed by the JSON payload those
 * figures describe. MakeBackup builds the payload first, because the header depends on it;
 * ReadBackup goes the other way, from the header to single values, and stops at the first refusal.
 * Both directions share the key list and ValueFits, so that writing and reading agree. Summarize
 * and DescribeSummary turn contents into text for a person.
 */
#include "core/backup/BackupFormat.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <array>
#include <cmath>

#include "core/state/StateJson.h"
#include "platform/files/Sha256.h"
#include "tools/ReviewSchedule.h"

namespace vantorel::backup {
namespace {

using Type = vt::PreferenceStore::Entry::Type;
using Entry = vt::PreferenceStore::Entry;

// A backed-up text larger than this is no preference of ours.
constexpr std::size_t kMaxPreferenceText = 16u << 20;

// Whether a backed-up value is one this version would have written: a file that holds anything else is
// refused whole rather than half taken.
template <class R>
bool IsRecordJson(const std::string& text) {
    ParseResult<R> parsed = FromJson<R>(text);
    // A parse that succeeds but had to ignore something counts as a failure.
    return parsed && parsed.ignored.empty();
}

// Picks the field to read by key and does not look at `e.type`, so callers must have matched the
// type with the key list first.
bool ValueFits(const Entry& e) {
    if (e.key == std::string_view("lastTimerSliderValue") ||
        e.key == std::string_view("lastBreakSliderValue"))
        return e.i >= 1 && e.i <= 24 * 60;
    if (e.key == std::string_view("timermodeLastPickedThatsNotBreak"))
        return e.s == "Countdown" || e.s == "Stopwatch";
    if (e.key == std::string_view("bookPosition")) return IsRecordJson<PlayerOwnedItem>(e.s);
    if (e.key == std::string_view("sortItemsData")) return IsRecordJson<SortItemsData>(e.s);
    if (e.key == std::string_view(tools::kReviewScheduleKey))
        return tools::ParseReviewSchedule(e.s).has_value();
    // A key added to BackedUpKeys needs a test of its own above. Without one its values end here,
    // are left out of new backups and make a file that holds them refused.
    return false;
}

// The pointer leads into a static list, so it stays valid; null means the key is not backed up.
const BackedUpKey* FindKey(std::string_view key) {
    for (const BackedUpKey& k : BackedUpKeys())
        if (key == k.key) return &k;
    return nullptr;
}

// Takes the stored length, so text with a null character inside is kept whole. The value must be a
// string.
std::string Text(const rapidjson::Value& v) {
    return std::string(v.GetString(), v.GetStringLength());
}

// Gives null for a missing member, so the callers can test presence and type in one condition. The
// value must be an object, as RapidJSON asserts that.
const rapidjson::Value* Member(const rapidjson::Value& object, const char* name) {
    auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// Takes null as well, so the result of Member can be passed straight in. The 64 digits are the 32
// bytes of a SHA-256; upper-case digits are refused.
bool IsHex64(const rapidjson::Value* v) {
    if (!v || !v->IsString() || v->GetStringLength() != 64) return false;
    for (char c : std::string_view(v->GetString(), 64))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

const char* MonthName(int month) {
    static constexpr std::array<const char*, 12> kNames = {"January",   "February", "March",    "April",
                                                           "May",       "June",     "July",     "August",
                                                           "September", "October",  "November", "December"};
    // Month 3 reads index 2, "March"; a number outside 1 to 12 gives "?" instead of reading past
    // the array.
    return month >= 1 && month <= 12 ? kNames[static_cast<std::size_t>(month - 1)] : "?";
}

std::string Plural(std::int64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

// Built at the first call and never changed, which is what lets FindKey hand out pointers into it.
const std::vector<BackedUpKey>& BackedUpKeys() {
    static const std::vector<BackedUpKey> kKeys = {
        {"bookPosition", Type::Text},
        {"sortItemsData", Type::Text},
        {"lastTimerSliderValue", Type::Int},
        {"lastBreakSliderValue", Type::Int},
        {"timermodeLastPickedThatsNotBreak", Type::Text},
        {tools::kReviewScheduleKey, Type::Text},
    };
    return kKeys;
}

std::vector<Entry> BackedUpPreferences(const vt::PreferenceStore& prefs) {
    std::vector<Entry> out;
    for (const Entry& e : prefs.Entries()) {
        const BackedUpKey* k = FindKey(e.key);
        // A value of another type, or one this version would not restore, would make the backup refused.
        if (k && k->type == e.type && ValueFits(e)) out.push_back(e);
    }
    return out;
}

std::string MakeBackup(const State& state, const std::vector<Entry>& preferences, const vt::DateTime& created,
                       std::string_view app) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("created");
    // The first 19 characters of an ISO time end with the seconds, as in 2026-03-14T09:00:00.
    // ReadBackup parses this text again.
    w.String(created.ToIso().substr(0, 19));
    w.Key("app");
    // The length is passed because a string_view need not end in a null character.
    w.String(app.data(), static_cast<rapidjson::SizeType>(app.size()));
    w.Key("preferences");
    w.StartObject();
    for (const Entry& e : preferences) {
        w.Key(e.key.data(), static_cast<rapidjson::SizeType>(e.key.size()));
        if (e.type == Type::Int) w.Int(e.i);
        if (e.type == Type::Float) w.Double(e.f);
        if (e.type == Type::Text) w.String(e.s.data(), static_cast<rapidjson::SizeType>(e.s.size()));
    }
    w.EndObject();
    w.Key("state");
    const std::string stateJson = ToJson(state);
    // The state goes in as finished JSON. RawValue does not check it, so ToJson has to deliver one
    // complete object.
    w.RawValue(stateJson.data(), stateJson.size(), rapidjson::kObjectType);
    w.EndObject();
    // The payload is final from here on: the byte count and the checksum cover exactly these
    // bytes, without the header and its newline.
    const std::string payload(buffer.GetString(), buffer.GetSize());

    // Put together by hand so that it starts with the exact characters, without spaces, that
    // ReadBackup compares.
    std::string file =
        "{\"format\":\"" + std::string(kFormatName) + "\",\"version\":" + std::to_string(kFormatVersion) +
        ",\"bytes\":" + std::to_string(payload.size()) + ",\"sha256\":\"" + vt::Sha256Hex(payload) + "\"}\n";
    return file + payload;
}

// Joins a sentence for the reason, the detail in parentheses if there is one, and a fixed ending:
// Damaged with "it is cut off" gives "This backup is damaged (it is cut off). Nothing was
// changed."
ReadResult Refuse(Refusal why, std::string detail) {
    ReadResult r;
    r.refusal = why;
    switch (why) {
        case Refusal::Foreign:
            r.message = "This file is not a Vantorel backup";
            break;
        case Refusal::Damaged:
            r.message = "This backup is damaged";
            break;
        case Refusal::Newer:
            r.message = "This backup was made by a newer version of Vantorel; update Vantorel to restore it";
            break;
        case Refusal::TooLarge:
            r.message = "This file is too large to be a Vantorel backup";
            break;
        case Refusal::Unreadable:
            r.message = "This file could not be read";
            break;
        case Refusal::None:
            break;
    }
    if (!detail.empty()) r.message += " (" + detail + ")";
    r.message += ". Nothing was changed.";
    return r;
}

// Works on local values only and hands the contents out after the last check, so a refusal leaves
// nothing half done.
ReadResult ReadBackup(std::string_view text) {
    if (text.size() > kMaxFileBytes) return Refuse(Refusal::TooLarge, "");
    const std::size_t newline = text.find('\n');
    // Without a newline the length is npos and the header is the whole text, so the test of the
    // start still tells a cut-off backup from a foreign file.
    const std::string_view headerText = text.substr(0, newline);
    // Only our own header starts so; anything else is some other file.
    const std::string expectedStart = "{\"format\":\"" + std::string(kFormatName) + "\"";
    if (headerText.substr(0, expectedStart.size()) != expectedStart) return Refuse(Refusal::Foreign, "");
    // Past this test `newline` is a real position, which the payload's start depends on: npos + 1
    // would wrap to 0.
    if (newline == std::string_view::npos || headerText.size() > kMaxHeaderBytes)
        return Refuse(Refusal::Damaged, "its header is cut off");

    rapidjson::Document header;
    header.Parse(headerText.data(), headerText.size());
    if (header.HasParseError() || !header.IsObject())
        return Refuse(Refusal::Damaged, "its header is unreadable");
    const rapidjson::Value* version = Member(header, "version");
    if (!version || !version->IsInt64() || version->GetInt64() < 1)
        return Refuse(Refusal::Damaged, "its format version is unreadable");
    // Tested before the remaining header fields, so a newer header that lacks them is reported as
    // newer, not as damaged.
    if (version->GetInt64() > kFormatVersion)
        return Refuse(Refusal::Newer, "format " + std::to_string(version->GetInt64()) +
                                          ", this version reads " + std::to_string(kFormatVersion));
    const rapidjson::Value* bytes = Member(header, "bytes");
    const rapidjson::Value* sha = Member(header, "sha256");
    if (!bytes || !bytes->IsUint64() || !IsHex64(sha))
        return Refuse(Refusal::Damaged, "its header is incomplete");
    const std::string_view payload = text.substr(newline + 1);
    // The size comes before the checksum because it can say what is wrong: with 1000 bytes
    // promised, 900 are cut off and 1001 are too many.
    if (payload.size() != bytes->GetUint64())
        return Refuse(Refusal::Damaged,
                      payload.size() < bytes->GetUint64() ? "it is cut off" : "it has extra data");
    if (vt::Sha256Hex(payload) != Text(*sha))
        return Refuse(Refusal::Damaged, "its contents do not match its checksum");

    // The checksum says the bytes are the ones written; what follows says they are ours to take.
    rapidjson::Document doc;
    // Iterative parsing keeps deep nesting off the call stack, and full precision keeps decimal
    // numbers exact on their way through the writer below.
    doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseFullPrecisionFlag>(payload.data(),
                                                                                   payload.size());
    if (doc.HasParseError() || !doc.IsObject())
        return Refuse(Refusal::Damaged, "its contents are unreadable");
    const rapidjson::Value* created = Member(doc, "created");
    const rapidjson::Value* app = Member(doc, "app");
    const rapidjson::Value* prefs = Member(doc, "preferences");
    const rapidjson::Value* state = Member(doc, "state");
    // The date must also parse, since Summarize builds its readable form from it.
    if (!created || !created->IsString() || !vt::DateTime::ParseIso(Text(*created)) || !app ||
        !app->IsString() || !prefs || !prefs->IsObject() || !state || !state->IsObject())
        return Refuse(Refusal::Damaged, "parts of it are missing");

    Contents contents;
    contents.created = Text(*created);
    contents.app = Text(*app);
    for (auto it = prefs->MemberBegin(); it != prefs->MemberEnd(); ++it) {
        const std::string key = Text(it->name);
        // The list, not the file, decides which type a setting must have.
        const BackedUpKey* k = FindKey(key);
        if (!k) return Refuse(Refusal::Damaged, "it holds a setting this version does not know: " + key);
        Entry e;
        e.key = key;
        e.type = k->type;
        const rapidjson::Value& v = it->value;
        // IsInt is false for 3.5 and for numbers beyond 32 bits, so such values end in the refusal
        // below.
        if (k->type == Type::Int && v.IsInt()) {
            e.i = v.GetInt();
        } else if (k->type == Type::Float && v.IsNumber() && std::isfinite(v.GetDouble())) {
            e.f = static_cast<float>(v.GetDouble());
        } else if (k->type == Type::Text && v.IsString() && v.GetStringLength() <= kMaxPreferenceText) {
            e.s = Text(v);
        } else {
            return Refuse(Refusal::Damaged, "the setting " + key + " is of the wrong kind");
        }
        // Has to follow the branches above, which fill the field it reads.
        if (!ValueFits(e)) return Refuse(Refusal::Damaged, "the setting " + key + " holds an unusable value");
        contents.preferences.push_back(std::move(e));
    }

    // FromJson takes text, so the parsed state is written out again for it.
    rapidjson::StringBuffer stateText;
    rapidjson::Writer<rapidjson::StringBuffer> writer(stateText);
    state->Accept(writer);
    ParseResult<State> parsed = FromJson<State>(std::string_view(stateText.GetString(), stateText.GetSize()));
    if (!parsed) return Refuse(Refusal::Damaged, "its saved data is unreadable");
    // A state that could be read only in part is refused too; the message names the first place.
    if (!parsed.ignored.empty())
        return Refuse(Refusal::Damaged, "unusable value at " + parsed.ignored.front());
    contents.state = std::move(*parsed.value);

    ReadResult r;
    r.contents = std::move(contents);
    return r;
}

// Made from the contents alone. A date that does not parse leaves `created` as it was.
Summary Summarize(const Contents& c) {
    Summary s;
    if (auto t = vt::DateTime::ParseIso(c.created)) {
        char buf[64];
        // Gives text such as "14 March 2026, 09:00".
        std::snprintf(buf, sizeof buf, "%d %s %d, %02d:%02d", t->day, MonthName(t->month), t->year, t->hour,
                      t->minute);
        s.created = buf;
    }
    s.coins = c.state.coins;
    s.carrots = c.state.carrots;
    s.items = c.state.ownedItems.size();
    s.sessions = c.state.stats.sessionBlocks.size();
    s.sets = c.state.flashcardProjects.size();
    // Adds up the cards of all sets: sets of 10 and 5 cards give 15.
    for (const FlashCardProject& p : c.state.flashcardProjects) s.cards += p.flashCards.size();
    // A missing name becomes empty, and DescribeSummary then leaves the bunny line out.
    s.bunnyName = c.state.bunnyName.value_or("");
    return s;
}

std::string DescribeSummary(const Summary& s) {
    std::string out = "Backed up on " + s.created + "\n";
    if (!s.bunnyName.empty()) out += "Bunny: " + s.bunnyName + "\n";
    auto count = [](std::size_t n) { return static_cast<std::int64_t>(n); };
    out += Plural(s.coins, "coin", "coins") + ", " + Plural(s.carrots, "carrot", "carrots") + "\n";
    out += Plural(count(s.items), "item", "items") + ", " +
           Plural(count(s.sessions), "study session", "study sessions") + "\n";
    // The last line gets no newline, so the caller can place the text as it is.
    out += Plural(count(s.sets), "flashcard set", "flashcard sets") + " with " +
           Plural(count(s.cards), "card", "cards");
    return out;
}

}  // namespace vantorel::backup
