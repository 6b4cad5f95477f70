#pragma once
// The user's own folders, where files the user keeps (exports, backups) go.
#include <filesystem>

namespace vt {

// The folder `xdg-user-dir DOCUMENTS` names, else the home folder; empty when neither is a folder.
std::filesystem::path DocumentsFolder();

}  // namespace vt
