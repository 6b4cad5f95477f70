/*
 * Keeps the review dates of flash cards: which cards are due, what an answer changes, and the JSON
 * text the schedule is stored as. A card is known by a hash of its two sides, so the same card in
 * two sets shares one entry, and an edited card starts as new. Answer hands the old memory and the
 * days passed to Fsrs and stores the result with the next due day. Days are whole numbers from
 * DayNumber, so callers must pass today on that same scale.
 */
#include "tools/ReviewSchedule.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/files/Sha256.h"
#include "platform/time/Ticks.h"

namespace vantorel::tools {
namespace {

constexpr int kVersion = 1;
// Far beyond any set a person studies; a bigger text is no schedule of ours.
constexpr std::size_t kMaxCards = 1'000'000;

bool ReadInt64(const rapidjson::Value& o, const char* name, std::int64_t& out) {
    auto it = o.FindMember(name);
    if (it == o.MemberEnd() || !it->value.IsInt64()) return false;
    out = it->value.GetInt64();
    return true;
}

// Whole numbers are accepted as well. On false, out may already have been written.
bool ReadDouble(const rapidjson::Value& o, const char* name, double& out) {
    auto it = o.FindMember(name);
    if (it == o.MemberEnd() || !it->value.IsNumber()) return false;
    out = it->value.GetDouble();
    return std::isfinite(out);
}

}  // namespace

// Dropping the time of day makes 23:59 and 00:01 of the next day one day apart.
std::int64_t DayNumber(const vt::DateTime& t) {
    return t.Date().Ticks() / vt::kTicksPerDay;
}

std::string CardId(const FlashCard& card) {
    // The unit separator cannot be typed into a side, so "a|b" and "a" + "|b" stay apart.
    return vt::Sha256Hex(card.front + '\x1f' + card.back).substr(0, 24);
}

std::optional<ReviewSchedule> ParseReviewSchedule(std::string_view text) {
    rapidjson::Document doc;
    // Full precision makes stability and difficulty read back as the very values that ToText
    // wrote.
    doc.Parse<rapidjson::kParseFullPrecisionFlag>(text.data(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) return std::nullopt;
    std::int64_t version = 0;
    // The version is tested before the cards, so a text of another version is refused whatever it
    // holds.
    if (!ReadInt64(doc, "version", version) || version != kVersion) return std::nullopt;
    auto cards = doc.FindMember("cards");
    if (cards == doc.MemberEnd() || !cards->value.IsObject() || cards->value.MemberCount() > kMaxCards)
        return std::nullopt;
    ReviewSchedule out;
    for (auto it = cards->value.MemberBegin(); it != cards->value.MemberEnd(); ++it) {
        // One bad card rejects the whole text; a partly read schedule is never returned.
        if (!it->value.IsObject()) return std::nullopt;
        CardSchedule c;
        std::int64_t reps = 0, lapses = 0;
        if (!ReadDouble(it->value, "s", c.memory.stability) ||
            !ReadDouble(it->value, "d", c.memory.difficulty) || !ReadInt64(it->value, "last", c.lastDay) ||
            !ReadInt64(it->value, "due", c.dueDay) || !ReadInt64(it->value, "reps", reps) ||
            !ReadInt64(it->value, "lapses", lapses))
            return std::nullopt;
        // These are the limits the model and the counters rely on. The range test on the counts
        // must come before the casts to 32 bits below.
        if (c.memory.stability <= 0 || c.memory.difficulty < 1 || c.memory.difficulty > 10 || reps < 0 ||
            lapses < 0 || reps > INT32_MAX || lapses > INT32_MAX || c.dueDay < c.lastDay)
            return std::nullopt;
        c.reps = static_cast<std::int32_t>(reps);
        c.lapses = static_cast<std::int32_t>(lapses);
        out.cards.emplace(std::string(it->name.GetString(), it->name.GetStringLength()), c);
    }
    return out;
}

// The keys and the version must match what ParseReviewSchedule asks for, since it refuses a card
// that lacks one of them.
std::string ToText(const ReviewSchedule& schedule) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("version");
    w.Int(kVersion);
    w.Key("cards");
    w.StartObject();
    for (const auto& [id, c] : schedule.cards) {
        w.Key(id.data(), static_cast<rapidjson::SizeType>(id.size()));
        w.StartObject();
        w.Key("s");
        w.Double(c.memory.stability);
        w.Key("d");
        w.Double(c.memory.difficulty);
        w.Key("last");
        w.Int64(c.lastDay);
        w.Key("due");
        w.Int64(c.dueDay);
        w.Key("reps");
        w.Int(c.reps);
        w.Key("lapses");
        w.Int(c.lapses);
        w.EndObject();
    }
    w.EndObject();
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

// A card without an entry has never been answered and is due at once; a due day equal to today
// counts as well.
bool IsDue(const ReviewSchedule& schedule, const FlashCard& card, std::int64_t today) {
    auto it = schedule.cards.find(CardId(card));
    return it == schedule.cards.end() || it->second.dueDay <= today;
}

// Returns positions in set.flashCards. On day 100, with card 0 new, card 1 due on 99, card 2 on
// 120 and card 3 on 95, the result is 3, 1, 0.
std::vector<std::size_t> DueCards(const ReviewSchedule& schedule, const FlashCardProject& set,
                                  std::int64_t today) {
    struct Due {
        std::int64_t dueDay;
        bool isNew;
        std::size_t index;
    };
    std::vector<Due> due;
    for (std::size_t i = 0; i < set.flashCards.size(); ++i) {
        if (set.flashCards[i] == FlashCard{}) continue;  // a blank card has nothing to recall
        auto it = schedule.cards.find(CardId(set.flashCards[i]));
        if (it == schedule.cards.end()) {
            // The 0 is only a filler: isNew is compared first, so it never competes with a real
            // due day, and new cards keep their order in the set.
            due.push_back({0, true, i});
        } else if (it->second.dueDay <= today) {
            due.push_back({it->second.dueDay, false, i});
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        if (a.isNew != b.isNew) return !a.isNew;
        return a.dueDay < b.dueDay;
    });
    std::vector<std::size_t> out;
    for (const Due& d : due) out.push_back(d.index);
    return out;
}

// Creates the entry on a first answer. A card last answered on day 100 and now on day 107 passes 7
// days to the model; an interval of 12 then makes it due on day 119.
int Answer(ReviewSchedule& schedule, const FlashCard& card, Grade grade, std::int64_t today,
           const Fsrs& fsrs) {
    const std::string id = CardId(card);
    auto it = schedule.cards.find(id);
    std::optional<Memory> before;
    CardSchedule c;
    if (it != schedule.cards.end()) {
        c = it->second;
        before = c.memory;
    }
    // A clock set back counts as the same day rather than as negative days.
    const int elapsed =
        before ? static_cast<int>(std::clamp<std::int64_t>(today - c.lastDay, 0, INT32_MAX)) : 0;
    c.memory = fsrs.Next(before, grade, elapsed);
    const int interval = fsrs.IntervalDays(c.memory.stability);
    // Set after elapsed has been worked out, which needs the previous day.
    c.lastDay = today;
    c.dueDay = today + interval;
    c.reps = c.reps < INT32_MAX ? c.reps + 1 : c.reps;
    // A first answer of Again is no lapse, as there was nothing learnt to forget.
    if (grade == Grade::Again && before && c.lapses < INT32_MAX) ++c.lapses;
    schedule.cards[id] = c;
    return interval;
}

// Needs every set that is to keep its progress: a card in none of them loses its entry, and an
// empty list clears the schedule.
void KeepOnly(ReviewSchedule& schedule, const std::vector<FlashCardProject>& sets) {
    std::set<std::string> held;
    for (const FlashCardProject& p : sets)
        for (const FlashCard& c : p.flashCards) held.insert(CardId(c));
    std::erase_if(schedule.cards, [&](const auto& entry) { return !held.contains(entry.first); });
}

}  // namespace vantorel::tools
