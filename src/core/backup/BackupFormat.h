#pragma once
// The backup file: everything of the user's that the app keeps, in one file that another data folder,
// or a later version, can take back whole.
//
// Line 1 is a header, one JSON object: {"format":"vantorel-backup","version":1,"bytes":N,"sha256":"..."}.
// The rest of the file is the payload, exactly N bytes of JSON whose SHA-256 the header names:
// {"created":"2026-03-14T09:00:00","app":"0.1.0","preferences":{...},"state":{...}}, where "state" is the
// saved state in its stored form and "preferences" holds the preference keys that are the user's data
// (kBackedUpKeys). A reader takes a file whole or not at all: every check passes before anything of it
// is used.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/state/State.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/time/DateTime.h"

namespace vantorel::backup {

inline constexpr std::string_view kFormatName = "vantorel-backup";
inline constexpr int kFormatVersion = 1;
inline constexpr const char* kExtension = ".vantorel-backup";
// Far above any real state (years of sessions are a few megabytes), far below what would hurt to read.
inline constexpr std::uint64_t kMaxFileBytes = 64ull << 20;
inline constexpr std::size_t kMaxHeaderBytes = 4096;

// The preference keys besides the saved state that are the user's data, and the JSON type each is kept
// as. Everything else (crash recovery, sign-in, one-time prompts, the damaged-state copy) stays with the
// device.
struct BackedUpKey {
    const char* key;
    vt::PreferenceStore::Entry::Type type;
};
const std::vector<BackedUpKey>& BackedUpKeys();

struct Contents {
    State state;
    // The backed-up keys the file holds; a backed-up key it lacks was absent when the backup was made.
    std::vector<vt::PreferenceStore::Entry> preferences;
    std::string created;  // local time of the backup, "YYYY-MM-DDTHH:MM:SS"
    std::string app;      // the version that made it
};

// The backed-up keys as `prefs` holds them now.
std::vector<vt::PreferenceStore::Entry> BackedUpPreferences(const vt::PreferenceStore& prefs);

// The whole file.
std::string MakeBackup(const State& state, const std::vector<vt::PreferenceStore::Entry>& preferences,
                       const vt::DateTime& created, std::string_view app);

enum class Refusal { None, Foreign, Damaged, Newer, TooLarge, Unreadable };

struct ReadResult {
    std::optional<Contents> contents;
    Refusal refusal = Refusal::None;
    std::string message;  // for the user: what is wrong with the file, and that nothing was changed

    explicit operator bool() const { return contents.has_value(); }
};

// Checks and reads a whole file's text; refuses it on the first doubt.
ReadResult ReadBackup(std::string_view text);
// The same refusal, said for the user.
ReadResult Refuse(Refusal why, std::string detail);

// What a backup holds, for the user to see before restoring it.
struct Summary {
    std::string created;  // as the user reads it: "14 March 2026, 09:00"
    std::int64_t coins = 0, carrots = 0;
    std::size_t items = 0, sessions = 0, sets = 0, cards = 0;
    std::string bunnyName;
};
Summary Summarize(const Contents& contents);
// A few lines: the date, the bunny, coins and carrots, items, sessions, flashcards.
std::string DescribeSummary(const Summary& s);

}  // namespace vantorel::backup
