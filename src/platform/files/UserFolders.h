#pragma once
// The user's own folders, where files the user keeps (exports, backups) go.
#include <filesystem>
#include <string>

namespace vt {

// The folder `xdg-user-dir DOCUMENTS` names, else the home folder; empty when neither is a folder.
std::filesystem::path DocumentsFolder();

// `folder`/`stem``extension`, or with "-2", "-3", ... after the stem when that file exists: a file the app
// names itself never replaces one of the user's.
std::filesystem::path FreeFileName(const std::filesystem::path& folder, const std::string& stem,
                                   const std::string& extension);

}  // namespace vt
