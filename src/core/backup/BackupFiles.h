#pragma once
// Backups as files: making one of what the preference store holds, writing it whole, and restoring one
// into the store after keeping what it replaces.
#include <filesystem>
#include <string>

#include "core/backup/BackupFormat.h"
#include "core/state/State.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/time/DateTime.h"

namespace vantorel::backup {

struct FileOutcome {
    bool ok = false;
    std::string message;  // for the user, success or failure
    std::filesystem::path file;
};

// "vantorel-2026-03-14-0900", to which kExtension is added.
std::string SuggestedStem(const vt::DateTime& now);

// Writes `text` to `file` through a new file beside it that replaces it only once it is whole, so a full
// disk or a kill never leaves half a backup under the chosen name.
FileOutcome WriteBackupFile(const std::filesystem::path& file, const std::string& text);

// Reads and checks a backup file; refuses a missing, unreadable, huge or bad one.
ReadResult ReadBackupFile(const std::filesystem::path& file);

// The backup of what `state` and the store's backed-up keys hold now.
std::string BackupNow(const State& state, const vt::PreferenceStore& prefs, const vt::DateTime& now);

struct RestoreOutcome {
    bool ok = false;
    std::string message;
    std::filesystem::path keptAs;  // the backup of the state that was replaced
};

// Keeps the current state and backed-up keys as a backup file in `keepFolder`, then puts the contents in
// their place in the store and commits it. When the current data cannot be kept, or the restored data
// cannot be committed, nothing is changed.
RestoreOutcome Restore(const Contents& contents, const State& current, vt::PreferenceStore& prefs,
                       const std::filesystem::path& keepFolder, const vt::DateTime& now);

}  // namespace vantorel::backup
