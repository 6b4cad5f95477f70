/*
 * Carries backups between the preference store and the disk. Writing goes through an atomic file
 * replacement; reading stops at a size limit and hands the bytes to ReadBackup, which checks them
 * before they count as contents. Restore ties both together: it keeps the current data as a new
 * file, puts the contents into the store and flushes, and rolls the store back when the flush
 * fails. The failures detected here come back as sentences for the user.
 */
#include "core/backup/BackupFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "core/state/StateStorage.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/TextFile.h"
#include "platform/files/UserFolders.h"
#include "platform/prefs/DataFolder.h"

namespace vantorel::backup {
namespace {

constexpr const char* kAppVersion = VT_VERSION;
constexpr const char* kRestoreMessage = "Restoring a backup";
constexpr const char* kRestoreUndoneMessage = "Restoring a backup undone: it could not be saved";

// Precise to the minute only, so two calls within one minute give the same text; Restore therefore
// passes its name through vt::FreeFileName. The usual 15 characters fit the buffer easily.
std::string Stamp(const vt::DateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d-%02d%02d", t.year, t.month, t.day, t.hour, t.minute);
    return buf;
}

// Gives a phrase that fits into a longer sentence; codes without wording of their own fall back to
// the system's text.
std::string Reason(int err) {
    if (err == ENOSPC) return "the disk is full";
    if (err == EACCES || err == EPERM || err == EROFS) return "the folder cannot be written to";
    if (err == ENOENT || err == ENOTDIR) return "the folder does not exist";
    return std::strerror(err);
}

// The backed-up keys the store holds now, whatever their values.
std::vector<vt::PreferenceStore::Entry> HeldNow(const vt::PreferenceStore& prefs) {
    // Unlike BackedUpPreferences this checks neither type nor value, so an undo can also put back
    // entries that a backup would leave out.
    std::vector<vt::PreferenceStore::Entry> out;
    for (const vt::PreferenceStore::Entry& e : prefs.Entries())
        for (const BackedUpKey& k : BackedUpKeys())
            if (e.key == k.key) out.push_back(e);
    return out;
}

// The state and the backed-up keys in the place of what the store holds.
void PutInPlace(vt::PreferenceStore& prefs, const State& state,
                const std::vector<vt::PreferenceStore::Entry>& preferences, std::string_view message) {
    SaveState(prefs, state, message);
    // Deleting first drops keys the incoming set lacks; otherwise an old bookPosition would
    // survive a restore that has none. Keys outside the list are not touched.
    for (const BackedUpKey& k : BackedUpKeys()) prefs.DeleteKey(k.key);
    for (const vt::PreferenceStore::Entry& e : preferences) {
        if (e.type == vt::PreferenceStore::Entry::Type::Int) prefs.SetInt(e.key, e.i);
        if (e.type == vt::PreferenceStore::Entry::Type::Float) prefs.SetFloat(e.key, e.f);
        if (e.type == vt::PreferenceStore::Entry::Type::Text) prefs.SetString(e.key, e.s);
    }
}

}  // namespace

std::string SuggestedStem(const vt::DateTime& now) {
    return "vantorel-" + Stamp(now);
}

FileOutcome WriteBackupFile(const std::filesystem::path& file, const std::string& text) {
    FileOutcome out;
    // Set before the write, so the caller knows the path on failure too; `ok` stays false until
    // the write has succeeded.
    out.file = file;
    // Durable: a restore replaces the data right after keeping it, so a power cut must not find the new
    // data committed and the kept copy gone.
    if (std::error_code written = vt::WriteFileAtomically(file, text, true)) {
        out.message =
            "The backup could not be written to " + file.string() + ": " + Reason(written.value()) + ".";
        return out;
    }
    out.ok = true;
    out.message = "Backed up to " + file.string();
    return out;
}

ReadResult ReadBackupFile(const std::filesystem::path& file) {
    vt::FileRead read = vt::ReadFileUpTo(file, kMaxFileBytes);
    switch (read.problem) {
        case vt::FileRead::Problem::None:
            return ReadBackup(read.bytes);
        case vt::FileRead::Problem::Missing:
            return Refuse(Refusal::Unreadable, "there is no such file");
        case vt::FileRead::Problem::TooLarge:
            return Refuse(Refusal::TooLarge, "");
        case vt::FileRead::Problem::NotAFile:
        // Both cases leave the switch for the plain refusal below, which carries no detail.
        case vt::FileRead::Problem::Unreadable:
            break;
    }
    return Refuse(Refusal::Unreadable, "");
}

std::string BackupNow(const State& state, const vt::PreferenceStore& prefs, const vt::DateTime& now) {
    return MakeBackup(state, BackedUpPreferences(prefs), now, kAppVersion);
}

RestoreOutcome Restore(const Contents& contents, const State& current, vt::PreferenceStore& prefs,
                       const std::filesystem::path& keepFolder, const vt::DateTime& now) {
    RestoreOutcome out;
    std::string error;
    // Up to the call of PutInPlace the store is only read, so the early returns have nothing to
    // undo.
    if (!vt::EnsureFolder(keepFolder, &error)) {
        out.message = "Nothing was restored: the current data could not be kept first (" + error + ").";
        return out;
    }
    FileOutcome kept =
        WriteBackupFile(vt::FreeFileName(keepFolder, "before-restore-" + Stamp(now), kExtension),
                        BackupNow(current, prefs, now));
    if (!kept.ok) {
        out.message = "Nothing was restored: the current data could not be kept first. " + kept.message;
        return out;
    }
    // Must be taken before PutInPlace, which deletes these very keys.
    const std::vector<vt::PreferenceStore::Entry> before = HeldNow(prefs);
    PutInPlace(prefs, contents.state, contents.preferences, kRestoreMessage);
    // Committed here, so that "Restored" is said only of data on disk; when it cannot be, the store is put
    // back as it was, so that a later commit writes neither half of the restore.
    if (!prefs.Flush()) {
        // The undo writes `current` back, so it must still be the old state and not refer to the
        // contents being restored.
        PutInPlace(prefs, current, before, kRestoreUndoneMessage);
        std::string problem = prefs.FlushProblem();
        // When the store names no problem, a general reason fills the parentheses.
        if (problem.empty()) problem = "the preferences could not be written";
        out.message = "Nothing was restored: the restored data could not be saved (" + problem + ").";
        return out;
    }
    out.ok = true;
    // Filled in on success only, although the kept file also remains on disk after a failed flush.
    out.keptAs = kept.file;
    out.message = "Restored the backup of " + Summarize(contents).created +
                  ". The data it replaced was kept as " + kept.file.string() + ".";
    return out;
}

}  // namespace vantorel::backup
