/*
 * Converts between the saved state and a payload whose larger parts are JSON texts stored as
 * strings inside an outer JSON object. Exporting wraps and serialises each part; applying parses
 * the outer object first and then each part just before it is assigned. The helpers report
 * problems by throwing, and ApplyExportData turns the exception into its outcome.
 */
#include "online/ExportPayload.h"

#include <stdexcept>

#include "core/state/StateJson.h"
#include "platform/prefs/PreferenceStore.h"
#include "tools/MusicUi.h"

namespace vantorel {
namespace {

// Joins the tracks with commas and no trailing one, so "a" and "b" give "a,b". ApplyExportData
// compares this text exactly, so the order of the tracks matters.
std::string FreeMusicList() {
    std::string list;
    for (const char* track : musicui::freeMusic) list += (list.empty() ? "" : ",") + std::string(track);
    return list;
}

// Tells a missing part, which is an error, from an empty one, which the caller may skip. The
// result refers into the given value, which must outlive it.
const std::string& Member(const std::optional<std::string>& value, const char* name) {
    if (!value) throw std::runtime_error(std::string("the payload has no \"") + name + "\"");
    return *value;
}

// Fails only when the text as a whole cannot be parsed. Unlike CloudLoad, it does not look at the
// list of ignored values.
template <class R>
R Parse(const std::string& text, const char* name) {
    ParseResult<R> parsed = FromJson<R>(text);
    if (!parsed) throw std::runtime_error(std::string("\"") + name + "\" cannot be read: " + parsed.error);
    return std::move(*parsed.value);
}

}  // namespace

std::string ExportDataJson(const State& state, const vt::PreferenceStore& prefs) {
    ExportData data;
    data.coins = state.coins;
    data.carrots = state.carrots;
    data.redeemedRefPrize = prefs.GetInt("redeemedRefPrize", 0);
    data.refUserRedeemed = prefs.GetInt("refUserRedeemed", 0);
    data.playerowneditems = ToJson(PlayerOwnedData{state.ownedItems});
    data.todo = ToJson(TodoListData{state.todoListItems});
    data.musicowned = state.musicOwned;
    data.savedtimeandusesleft = state.dailyLuckRewardUsesLeft;
    data.stats = ToJson(state.stats);
    data.flashcards = ToJson(FlashCardData{state.flashcardProjects});
    return ToJson(data);
}

// Parts already applied stay in `state` after a failure, and `report` still lists them. A payload
// whose outer object cannot be parsed changes nothing. The two referral counters are exported but
// not applied here.
LoadSetOutcome ApplyExportData(State& state, std::string_view json) {
    LoadSetOutcome out;
    try {
        ExportData data = Parse<ExportData>(std::string(json), "payload");
        // An amount below 1 keeps the local one, so a payload with 0 coins does not wipe a
        // balance.
        if (data.coins >= 1) {
            state.coins = data.coins;
            out.report += "Loaded " + std::to_string(data.coins) + " coins, ";
        }
        if (data.carrots >= 1) {
            state.carrots = data.carrots;
            out.report += std::to_string(data.carrots) + " carrots, ";
        }
        if (const std::string& owned = Member(data.playerowneditems, "playerowneditems"); owned != "{}") {
            // Parsing comes before the assignment, so a part that throws leaves its old value
            // untouched.
            state.ownedItems = Parse<PlayerOwnedData>(owned, "playerowneditems").ownedList;
            out.report += "owned items, ";
        }
        if (const std::string& todo = Member(data.todo, "todo"); !todo.empty()) {
            state.todoListItems = Parse<TodoListData>(todo, "todo").todoListItems;
            out.report += "todo list, ";
        }
        // A payload that holds just the free tracks keeps the music owned locally.
        if (const std::string& music = Member(data.musicowned, "musicowned"); music != FreeMusicList()) {
            state.musicOwned = music;
            out.report += "music, ";
        }
        // 0 is a real value, no uses left, and is applied; a negative one is skipped. This part is
        // not mentioned in the report.
        if (data.savedtimeandusesleft >= 0) state.dailyLuckRewardUsesLeft = data.savedtimeandusesleft;
        if (const std::string& cards = Member(data.flashcards, "flashcards"); !cards.empty()) {
            state.flashcardProjects = Parse<FlashCardData>(cards, "flashcards").projects;
            out.report += "flashcards, ";
        }
        if (const std::string& stats = Member(data.stats, "stats"); !stats.empty()) {
            state.stats = Parse<StatsData>(stats, "stats");
            out.report += "stats";
        }
    } catch (const std::exception& e) {
        out.failed = true;
        out.error = e.what();
    }
    return out;
}

}  // namespace vantorel
