#pragma once
// Where the app keeps the user's data (preferences, logs, kept-aside files).
#include <filesystem>
#include <string>

namespace vt {

// $HOME, else the home folder from the password database.
std::filesystem::path HomeFolder();

// $XDG_DATA_HOME/vantorel, else $HOME/.local/share/vantorel (the home folder
// from the password database when HOME is unset).
std::filesystem::path DefaultDataFolder();

// Creates the folder and any missing parents; the folders it creates are
// private to the user (0700). False with a message when that is impossible.
bool EnsureFolder(const std::filesystem::path& folder, std::string* error);

}  // namespace vt
