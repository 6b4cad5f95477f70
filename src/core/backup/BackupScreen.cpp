/*
 * Connects the backup panel's controls to the functions that write, read and restore backup files.
 * Awake binds the controls. A backup then runs from BackUpButton through the file chooser to
 * WriteBackup, while a restore runs from RestoreButton, or a typed path, to Preview. Preview keeps
 * the parsed file in `pending_` and opens the confirmation, and ConfirmRestore or CancelRestore
 * later uses or drops it. Outcomes are shown on the panel's status line.
 */
#include "core/backup/BackupScreen.h"

#include <algorithm>

#include "core/AppSession.h"
#include "core/ControlBinder.h"
#include "core/Scenes.h"
#include "core/backup/BackupFiles.h"
#include "platform/Platform.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/InputField.h"
#include "platform/files/FileChooser.h"
#include "platform/files/UserFolders.h"
#include "platform/log/Log.h"
#include "platform/prefs/DataFolder.h"
#include "platform/time/Clock.h"
#include "tools/ToolsUi.h"

namespace vantorel {
namespace {

constexpr const char* kScreen = "BackupUI";
constexpr const char* kStatus = "BackupUI/Panel/Status";
constexpr const char* kPathField = "BackupUI/Panel/RestorePathInputField";
constexpr const char* kConfirm = "BackupUI/RestoreConfirm";

// Where backups go when the desktop offers no chooser: the documents folder, else the data folder.
std::filesystem::path FallbackFolder() {
    std::filesystem::path docs = vt::DocumentsFolder();
    // The `backups` folder is also the one ConfirmRestore hands to Restore.
    return docs.empty() ? vt::Platform::Current().dataFolder / "backups" : docs;
}

// The newest backup in a folder, to offer first.
std::filesystem::path NewestBackup(const std::filesystem::path& folder) {
    std::filesystem::path best;
    std::filesystem::file_time_type bestTime{};
    std::error_code ec;
    // With an error code, a folder that is missing or cannot be opened gives an empty range
    // instead of an exception, so the caller gets an empty path.
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        // extension() is the part from the last dot, so `a.vantorel-backup` passes and
        // `a.vantorel-backup.txt`, whose extension is `.txt`, does not.
        if (e.path().extension() != backup::kExtension || !e.is_regular_file(ec)) continue;
        const auto t = e.last_write_time(ec);
        // The first match is taken whatever its time, because a default file time is the clock's
        // epoch, which can lie after real file times. On equal times the one listed first stays.
        if (best.empty() || t > bestTime) {
            best = e.path();
            bestTime = t;
        }
    }
    return best;
}

}  // namespace

void BackupScreen::Awake() {
    ControlBinder bind(GetNode());
    BindControls(bind);
    bind.Report("Backup Bind Controls");
}

void BackupScreen::BindControls(ControlBinder& bind) {
    bind.Click("Panel/ToggleBackupUI(true)", [this] { ToggleBackupUI(true); });
    bind.Click("BackupUI/Panel/ToggleBackupUI(false)", [this] { ToggleBackupUI(false); });
    bind.Click("BackupUI/Panel/BackUpButton", [this] { BackUpButton(); });
    bind.Click("BackupUI/Panel/RestoreButton", [this] { RestoreButton(); });
    bind.EndEdit(kPathField, [this](const std::string& path) { RestorePathOnEndEdit(path); });
    bind.Click("BackupUI/RestoreConfirm/Panel/ConfirmRestore", [this] { ConfirmRestore(); });
    bind.Click("BackupUI/RestoreConfirm/Panel/CancelRestore", [this] { CancelRestore(); });
    bind.Each([&] {
        for (const char* path : {kStatus, "BackupUI/RestoreConfirm/Panel/Message"}) bind.Root().Require(path);
    });
}

void BackupScreen::ToggleBackupUI(bool show) {
    vt::Guarded("Toggle Backup UI", [&] {
        GetNode().Require(kScreen).SetActive(show);
        // Hiding changes visibility alone. The status, path field and confirmation are reset on
        // the next opening, so a panel closed in mid-question does not come back still asking.
        if (!show) return;
        ShowStatus("");
        GetNode().Require(kPathField).SetActive(false);
        GetNode().Require(kConfirm).SetActive(false);
    });
}

void BackupScreen::ShowStatus(const std::string& text) {
    vt::SetNodeText(GetNode().Require(kStatus), text);
}

void BackupScreen::BackUpButton() {
    vt::Guarded("Back Up Button", [&] {
        // Taken once, so that the chooser's suggestion and the fallback name carry the same time.
        // The fallback holds its own copy, as it may run after this function has returned.
        const std::string stem = backup::SuggestedStem(vt::Platform::Current().clock->Now());
        // Named by the app, a backup never replaces a file that is there; one the user picked may.
        auto fallback = [stem] { return vt::FreeFileName(FallbackFolder(), stem, backup::kExtension); };
        vt::ChooseFileToSave(
            "Back up Vantorel", stem + backup::kExtension, [this](const auto& file) { WriteBackup(file); },
            fallback);
    });
}

void BackupScreen::WriteBackup(const std::filesystem::path& file) {
    vt::Guarded("Write Backup", [&] {
        auto& platform = vt::Platform::Current();
        std::string error;
        // The target folder may not exist yet, as with `backups` in the data folder, so it is
        // ensured before anything is written.
        if (!vt::EnsureFolder(file.parent_path(), &error)) {
            ShowStatus("The backup could not be written: " + error + ".");
            return;
        }
        backup::FileOutcome out = backup::WriteBackupFile(
            file, backup::BackupNow(*Session().state, *platform.prefs, platform.clock->Now()));
        vt::log::Info(out.message);
        ShowStatus(out.message);
    });
}

void BackupScreen::RestoreButton() {
    vt::Guarded("Restore Button", [&] {
        // No chooser: the newest backup in the documents folder is offered, and any path can be typed.
        // Guarded again, as the chooser may call it later.
        auto typed = [this] {
            vt::Guarded("Restore Button", [&] {
                vt::InputField& input = tools::FieldAt(GetNode(), kPathField);
                GetNode().Require(kPathField).SetActive(true);
                std::filesystem::path offer = NewestBackup(FallbackFolder());
                // Appending an empty path adds a trailing separator: `docs` becomes `docs/`, ready
                // for a file name to be typed after it.
                input.SetTextWithoutNotify((offer.empty() ? FallbackFolder() / "" : offer).string());
                input.Focus();
                ShowStatus("Type the backup file's path and press Enter.");
            });
        };
        vt::ChooseFileToOpen(
            "Restore a Vantorel backup", {"Vantorel backups", {std::string("*") + backup::kExtension}},
            [this](const auto& file) { Preview(file); }, typed);
    });
}

void BackupScreen::RestorePathOnEndEdit(const std::string& path) {
    // Leaving the field empty is no choice of file, so the status and `pending_` stay as they are.
    if (path.empty()) return;
    Preview(std::filesystem::path(path));
}

void BackupScreen::Preview(const std::filesystem::path& file) {
    vt::Guarded("Preview Backup", [&] {
        backup::ReadResult read = backup::ReadBackupFile(file);
        if (!read) {
            // Drops what an earlier preview read, so that a confirmation cannot restore a
            // different file from the one just refused.
            pending_.reset();
            ShowStatus(read.message);
            return;
        }
        pending_ = std::move(read.contents);
        vt::Node& confirm = GetNode().Require(kConfirm);
        vt::SetNodeText(confirm.Require("Panel/Message"),
                        backup::DescribeSummary(backup::Summarize(*pending_)) +
                            "\n\nWhat you have now is kept as a backup of its own.");
        confirm.SetActive(true);
    });
}

void BackupScreen::CancelRestore() {
    vt::Guarded("Cancel Restore", [&] {
        pending_.reset();
        GetNode().Require(kConfirm).SetActive(false);
        ShowStatus("Nothing was changed.");
    });
}

void BackupScreen::ConfirmRestore() {
    vt::Guarded("Confirm Restore", [&] {
        if (!pending_) return;
        auto& platform = vt::Platform::Current();
        // Restore takes the current state as well, since that is kept as a backup first. The
        // session's state must therefore not be replaced before this call.
        backup::RestoreOutcome out = backup::Restore(*pending_, *Session().state, *platform.prefs,
                                                     platform.dataFolder / "backups", platform.clock->Now());
        GetNode().Require(kConfirm).SetActive(false);
        vt::log::Info(out.message);
        ShowStatus(out.message);
        // On failure the session's state is left as it was, and `pending_` stays filled until the
        // next preview or cancel.
        if (!out.ok) return;
        // Whatever saves before the main screen starts anew saves the restored data, not the old.
        *Session().state = std::move(pending_->state);
        // Moving the state out leaves the optional engaged, so without this reset another
        // confirmation would pass the check above and restore a moved-from state.
        pending_.reset();
        LoadScene(kMainScene);
    });
}

}  // namespace vantorel
