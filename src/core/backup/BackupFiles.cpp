#include "core/backup/BackupFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "core/state/StateStorage.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/UserFolders.h"
#include "platform/prefs/DataFolder.h"

namespace vantorel::backup {
namespace {

constexpr const char* kAppVersion = VT_VERSION;
constexpr const char* kRestoreMessage = "Restoring a backup";

std::string Stamp(const vt::DateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d-%02d%02d", t.year, t.month, t.day, t.hour, t.minute);
    return buf;
}

std::string Reason(int err) {
    if (err == ENOSPC) return "the disk is full";
    if (err == EACCES || err == EPERM || err == EROFS) return "the folder cannot be written to";
    if (err == ENOENT || err == ENOTDIR) return "the folder does not exist";
    return std::strerror(err);
}

}  // namespace

std::string SuggestedStem(const vt::DateTime& now) {
    return "vantorel-" + Stamp(now);
}

FileOutcome WriteBackupFile(const std::filesystem::path& file, const std::string& text) {
    FileOutcome out;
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
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec)
        return Refuse(Refusal::Unreadable,
                      ec == std::errc::no_such_file_or_directory ? "there is no such file" : "");
    if (size > kMaxFileBytes) return Refuse(Refusal::TooLarge, "");
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size())))
        return Refuse(Refusal::Unreadable, "");
    return ReadBackup(text);
}

std::string BackupNow(const State& state, const vt::PreferenceStore& prefs, const vt::DateTime& now) {
    return MakeBackup(state, BackedUpPreferences(prefs), now, kAppVersion);
}

RestoreOutcome Restore(const Contents& contents, const State& current, vt::PreferenceStore& prefs,
                       const std::filesystem::path& keepFolder, const vt::DateTime& now) {
    RestoreOutcome out;
    std::string error;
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
    SaveState(prefs, contents.state, kRestoreMessage);
    for (const BackedUpKey& k : BackedUpKeys()) prefs.DeleteKey(k.key);
    for (const vt::PreferenceStore::Entry& e : contents.preferences) {
        if (e.type == vt::PreferenceStore::Entry::Type::Int) prefs.SetInt(e.key, e.i);
        if (e.type == vt::PreferenceStore::Entry::Type::Float) prefs.SetFloat(e.key, e.f);
        if (e.type == vt::PreferenceStore::Entry::Type::Text) prefs.SetString(e.key, e.s);
    }
    out.ok = true;
    out.keptAs = kept.file;
    out.message = "Restored the backup of " + Summarize(contents).created +
                  ". The data it replaced was kept as " + kept.file.string() + ".";
    return out;
}

}  // namespace vantorel::backup
