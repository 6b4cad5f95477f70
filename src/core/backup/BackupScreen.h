#pragma once
// The backup screen `BackupUI` inside the settings (this controller is on `Settings UI`, which wakes it):
// "Back up" writes the whole saved data to a file the user picks; "Restore" reads one, shows what it holds
// and, once confirmed, puts it in the place of the current data (kept first as a backup of its own) and
// starts the main screen anew on it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/backup/BackupFormat.h"
#include "platform/engine/Component.h"

namespace vantorel {

class ControlBinder;

class BackupScreen final : public vt::Component {
  public:
    std::string_view TypeName() const override { return "BackupScreen"; }
    void Awake() override;

    void ToggleBackupUI(bool show);
    void BackUpButton();
    void RestoreButton();
    // The file to restore, typed where the desktop offers no chooser.
    void RestorePathOnEndEdit(const std::string& path);
    void ConfirmRestore();
    void CancelRestore();

  private:
    void BindControls(ControlBinder& bind);
    void WriteBackup(const std::filesystem::path& file);
    void Preview(const std::filesystem::path& file);
    void ShowStatus(const std::string& text);

    std::optional<backup::Contents> pending_;
};

}  // namespace vantorel
