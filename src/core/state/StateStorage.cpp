#include "core/state/StateStorage.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>
// Header-only: no library to load at start-up for a hash.
#define XXH_INLINE_ALL
#include <xxhash.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>

#include "core/state/JsonFields.h"
#include "core/state/StateJson.h"
#include "platform/log/Log.h"
#include "platform/prefs/DataFolder.h"
#include "platform/time/Ticks.h"

namespace vantorel {
namespace fs = std::filesystem;

namespace {

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Writes text to a file that did not exist before (an earlier kept-aside file
// is never overwritten) and makes it durable, including its folder entry.
bool KeepInFile(const fs::path& folder, int64_t ticks, std::string_view text, fs::path* written,
                std::string* error) {
    if (!vt::EnsureFolder(folder, error)) return false;
    std::string stem = "state-damaged-" + vt::TicksToText(ticks);
    for (int n = 0; n < 1000; ++n) {
        fs::path file = folder / (stem + (n ? "-" + std::to_string(n) : "") + ".json");
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            *error = "cannot create " + file.string() + ": " + std::strerror(errno);
            return false;
        }
        bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
        int saved = errno;
        ::close(fd);
        if (!ok) {
            // No empty or cut-off copy may look like a kept original.
            ::unlink(file.c_str());
            *error = "cannot write " + file.string() + ": " + std::strerror(saved);
            return false;
        }
        if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
        *written = file;
        return true;
    }
    *error = "no free file name for " + stem;
    return false;
}

}  // namespace

LoadOutcome LoadState(vt::PreferenceStore& prefs, const fs::path& dataFolder) {
    return LoadState(prefs, dataFolder, vt::SystemClock());
}

namespace {

// Copies the original away twice (the store may be what is failing) and logs why and where.
void KeepAside(vt::PreferenceStore& prefs, const fs::path& dataFolder, const vt::Clock& clock,
               const std::string& text, const std::string& why, LoadOutcome& out) {
    const char* consequence =
        out.damaged ? "starting from the default state" : "those values start from their defaults";
    prefs.SetString(kDamagedStateKey, text);
    bool keyKept = prefs.Flush();
    fs::path file;
    std::string fileError;
    bool fileKept = KeepInFile(dataFolder, clock.Now().Ticks(), text, &file, &fileError);
    if (fileKept) out.keptAside = file.string();
    // A key copy that could not be flushed yet stays pending and reaches the disk with the first save
    // that does, in the same transaction: the original is never overwritten without it.
    std::string where = std::string("under the key \"") + kDamagedStateKey + "\"";
    if (!keyKept) where += " (not yet on disk: the store could not be written)";
    if (fileKept) where += " and in " + file.string();
    if (!fileKept) where += " (no file: " + fileError + ")";
    vt::log::Error("The saved state " + why + "; its text was kept " + where + "; " + consequence);
}

// The number stored under `key`, as text, when the key holds a number rather than a text. Asked of
// the typed getters with two defaults each, so that the stored text is not copied to find out.
std::optional<std::string> NumberStoredAt(const vt::PreferenceStore& prefs, const char* key) {
    if (!prefs.HasKey(key)) return std::nullopt;
    // A getter of another type gives its default, so only then do the two answers differ.
    if (int32_t i = prefs.GetInt(key, 0); !(i == 0 && prefs.GetInt(key, 1) == 1)) return std::to_string(i);
    if (float f = prefs.GetFloat(key, 0); !(f == 0 && prefs.GetFloat(key, 1) == 1))
        return fmt::format("{}", f);
    return std::nullopt;
}

// The log formats end with the state's JSON: the line is written from its two parts, unjoined.
static_assert(std::string_view(kLoadLogFormat).ends_with("{0}"));
static_assert(std::string_view(kSaveLogFormat).ends_with("{1}"));
void LogWithState(const std::string& head, std::string_view json) {
    vt::log::Write(vt::log::Level::Info, head, json);
}

// What a save stores beside the text: the writer that made it, its length and a hash of it. A load
// whose text carries its own mark logs it as it stands, since writing the record out again gives
// the same bytes; any other text (seeded by hand, by an older build, cut off) is written out anew.
std::string MarkOf(std::string_view json) {
    // The writer's fields, order and defaults; bump the number when the writer formats differently.
    static const XXH64_hash_t writer = [] {
        std::string empty = ToJson(State{});
        return XXH3_64bits(empty.data(), empty.size());
    }();
    return fmt::format("1 {:016x} {} {:016x}", writer, json.size(), XXH3_64bits(json.data(), json.size()));
}

bool CarriesItsMark(const vt::PreferenceStore& prefs, std::string_view json) {
    return prefs.HasKey(kStateMarkKey) && prefs.GetString(kStateMarkKey, "") == MarkOf(json);
}

// The text the load logged, kept for the first save: at start-up that save usually stores the very
// state just loaded, and a long history takes milliseconds to write out again. When the store's
// own text was logged, only the state is kept: the text stays where it is.
class LoadedText {
  public:
    // `mark`: the mark of the store's text the state was read from, when only the state is kept.
    void Keep(const State& state, std::optional<std::string> json, std::string mark = {}) {
        std::lock_guard lock(mutex_);
        state_ = state;
        json_ = std::move(json);
        mark_ = std::move(mark);
    }
    // Whether `state` is the one kept; its kept text, if any, moves to `json`, and the mark of the text
    // it was read from to `mark`. Either way it is kept no longer.
    bool Take(const State& state, std::optional<std::string>& json, std::string& mark) {
        std::lock_guard lock(mutex_);
        bool same = state_ && json::SameText(*state_, state);
        if (same) {
            json = std::move(json_);
            mark = std::move(mark_);
        }
        state_.reset();
        json_.reset();
        mark_.clear();
        return same;
    }

  private:
    std::mutex mutex_;
    std::optional<State> state_;
    std::optional<std::string> json_;
    std::string mark_;
};

LoadedText& Loaded() {
    static LoadedText loaded;
    return loaded;
}

const std::string* StoredText(const vt::PreferenceStore& prefs) {
    return prefs.PeekString(kStateKey);
}

}  // namespace

LoadOutcome LoadState(vt::PreferenceStore& prefs, const fs::path& dataFolder, const vt::Clock& clock) {
    LoadOutcome out;
    std::size_t readSize = 0;  // of a text read: the logged one comes to about as much
    if (std::optional<std::string> raw = prefs.UnreadableValue(kStateKey)) {
        out.damaged = true;
        KeepAside(prefs, dataFolder, clock, *raw, "is stored in a form this version cannot read", out);
    } else if (std::optional<std::string> number = NumberStoredAt(prefs, kStateKey)) {
        // The text getter cannot see a number, and the next save would replace it.
        out.damaged = true;
        KeepAside(prefs, dataFolder, clock, *number, "is stored as a number, not as text", out);
    } else {
        // Read where the store keeps it: the text of a long history is megabytes.
        const std::string* stored = prefs.PeekString(kStateKey);
        std::string copy;
        if (!stored) stored = &(copy = prefs.GetString(kStateKey, "{}"));
        const std::string& text = *stored;
        ParseResult<State> parsed = FromJson<State>(text, text.capacity());
        if (!parsed) {
            out.damaged = true;
            KeepAside(prefs, dataFolder, clock, text, "could not be read (" + parsed.error + ")", out);
        } else {
            out.state = std::move(*parsed.value);
            readSize = text.size();
            if (!parsed.ignored.empty()) {
                out.reset = parsed.ignored;
                KeepAside(prefs, dataFolder, clock, text,
                          "held " + std::to_string(parsed.ignored.size()) +
                              " value(s) that could not be read and were reset",
                          out);
            }
        }
    }
    if (const std::string* stored = StoredText(prefs);
        stored && readSize && out.reset.empty() && CarriesItsMark(prefs, *stored)) {
        LogWithState(fmt::format(kLoadLogFormat, ""), *stored);
        Loaded().Keep(out.state, std::nullopt, prefs.GetString(kStateMarkKey, ""));
        return out;
    }
    std::string json = ToJson(out.state, readSize);
    LogWithState(fmt::format(kLoadLogFormat, ""), json);
    Loaded().Keep(out.state, std::move(json));
    return out;
}

void SaveState(vt::PreferenceStore& prefs, const State& state, std::string_view message) {
    std::optional<std::string> kept;
    std::string keptMark;
    if (Loaded().Take(state, kept, keptMark) && !kept) {
        // The state loaded from the store's own text, unchanged: the text stays, unless something
        // stored another one meanwhile (or this is another store, which holds a text of its own).
        if (const std::string* stored = StoredText(prefs);
            stored && prefs.GetString(kStateMarkKey, "") == keptMark && CarriesItsMark(prefs, *stored)) {
            LogWithState(fmt::format(kSaveLogFormat, message, ""), *stored);
            return;
        }
    }
    std::string json = kept ? std::move(*kept) : ToJson(state);
    LogWithState(fmt::format(kSaveLogFormat, message, ""), json);
    prefs.SetString(kStateMarkKey, MarkOf(json));
    // Moved, not copied: the store's value is the only copy of the text that stays.
    prefs.SetString(kStateKey, std::move(json));
}

}  // namespace vantorel
