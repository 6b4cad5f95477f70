#include "core/state/StateStorage.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

LoadOutcome LoadState(vt::PreferenceStore& prefs, const fs::path& dataFolder, const vt::Clock& clock) {
    LoadOutcome out;
    std::string text = prefs.GetString(kStateKey, "{}");
    ParseResult<State> parsed = FromJson<State>(text);
    if (parsed) {
        out.state = std::move(*parsed.value);
    } else {
        out.damaged = true;
        // Two copies in different places: the store may be what is failing.
        prefs.SetString(kDamagedStateKey, text);
        bool keyKept = prefs.Flush();
        fs::path file;
        std::string fileError;
        bool fileKept = KeepInFile(dataFolder, clock.Now().Ticks(), text, &file, &fileError);
        if (fileKept) out.keptAside = file.string();
        std::string where;
        if (keyKept) where = std::string("under the key \"") + kDamagedStateKey + "\"";
        if (fileKept) where += (where.empty() ? "in " : " and in ") + file.string();
        if (where.empty())
            where = "nowhere (the store flush failed; " + fileError + ")";
        else if (!fileKept)
            where += " (no file: " + fileError + ")";
        vt::log::Error("The saved state could not be read (" + parsed.error + "); its text was kept " +
                       where + "; starting from the default state");
    }
    vt::log::Info(fmt::format(kLoadLogFormat, ToJson(out.state)));
    return out;
}

bool SaveState(vt::PreferenceStore& prefs, const State& state, std::string_view message) {
    std::string json = ToJson(state);
    prefs.SetString(kStateKey, json);
    bool flushed = prefs.Flush();
    vt::log::Info(fmt::format(kSaveLogFormat, message, json));
    if (!flushed) vt::log::Error("Saving the state: the preference store could not be written to disk");
    return flushed;
}

}  // namespace vantorel
