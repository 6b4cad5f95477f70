/*
 * Runs one backup or one restore from the command line, reporting through the given streams and
 * the returned status. Both take the same path first: the data folder is made ready and locked,
 * the preferences are opened and the state is loaded. Only then do they part, and a restore also
 * needs a readable backup and a yes.
 */
#include "app/BackupCommand.h"

#include <iostream>
#include <string>

#include "core/backup/BackupFiles.h"
#include "core/state/StateStorage.h"
#include "platform/prefs/DataFolder.h"
#include "platform/prefs/FolderLock.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/time/Clock.h"

namespace vantorel {

int RunBackupCommand(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    const std::filesystem::path data = options.dataDir.empty() ? vt::DefaultDataFolder() : options.dataDir;
    std::string error;
    if (!vt::EnsureFolder(data, &error)) {
        err << "vantorel: " << error << "\n";
        return 1;
    }
    // A running app owns the folder: a backup of it could miss its last minute, a restore be overwritten.
    vt::FolderLock::Outcome locked;
    // The lock is a local declared before the preferences, so it is held until the function
    // returns and released only after they are closed.
    auto lock = vt::FolderLock::Take(data, &locked, &error);
    if (!lock) {
        err << "vantorel: " << error << "\n";
        return 1;
    }
    auto prefs = vt::SqlitePreferenceStore::Open(data / "preferences.sqlite3", &error);
    if (!prefs) {
        err << "vantorel: " << error << "\n";
        return 1;
    }
    vt::SystemClock clock;
    // A time given in the options takes the place of the system clock as the time handed to the
    // backup or restore.
    const vt::DateTime now = options.clock.value_or(clock.Now());
    LoadOutcome current = LoadState(*prefs, data, clock);
    if (current.damaged) {
        err << "vantorel: the saved data in " << data.string() << " could not be read; it was kept as "
            << current.keptAside << "\n";
        if (!options.restoreFile.empty()) err << "vantorel: restoring leaves that copy where it is\n";
        // A backup of the default state in its place would pass for the user's data, and could replace an
        // older backup that still holds it.
        if (!options.backupFile.empty()) {
            err << "vantorel: nothing was backed up\n";
            return 1;
        }
    }

    // If both files are given the backup wins, and the restore file is never read.
    if (!options.backupFile.empty()) {
        backup::FileOutcome written =
            backup::WriteBackupFile(options.backupFile, backup::BackupNow(current.state, *prefs, now));
        (written.ok ? out : err) << written.message << "\n";
        return written.ok ? 0 : 1;
    }

    // The file is read before the question is put, so an unreadable one ends the run without
    // asking.
    backup::ReadResult read = backup::ReadBackupFile(options.restoreFile);
    if (!read) {
        err << read.message << "\n";
        return 1;
    }
    out << backup::DescribeSummary(backup::Summarize(*read.contents)) << "\n";
    if (!options.assumeYes) {
        out << "Replace the data in " << data.string() << " with this backup? [y/N] " << std::flush;
        std::string answer;
        // Only a plain y, Y or yes goes on. End of input, an empty line and even "Yes" count as
        // no, and give status 1.
        if (!std::getline(in, answer) || (answer != "y" && answer != "Y" && answer != "yes")) {
            out << "Nothing was changed.\n";
            return 1;
        }
    }
    backup::RestoreOutcome restored =
        backup::Restore(*read.contents, current.state, *prefs, data / "backups", now);
    (restored.ok ? out : err) << restored.message << "\n";
    return restored.ok ? 0 : 1;
}

}  // namespace vantorel
