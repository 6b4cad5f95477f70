#pragma once
// Where the app keeps the user's data (preferences, logs, kept-aside files) and what it can lose (the cache).
#include <filesystem>
#include <string>

namespace vt {

// $HOME, else the home folder from the password database.
std::filesystem::path HomeFolder();

// $XDG_DATA_HOME/vantorel, else $HOME/.local/share/vantorel (the home folder
// from the password database when HOME is unset).
std::filesystem::path DefaultDataFolder();

// $XDG_CACHE_HOME/vantorel, else $HOME/.cache/vantorel.
std::filesystem::path DefaultCacheFolder();

// Creates the folder and any missing parents; the folders it creates are
// private to the user (0700). False with a message when that is impossible.
bool EnsureFolder(const std::filesystem::path& folder, std::string* error);

// EnsureFolder, and then the folder itself must be a real folder of this user (no link), readable by
// nobody else: its mode is set to 0700 if it was not. For files that must not be planted or read by others.
bool EnsurePrivateFolder(const std::filesystem::path& folder, std::string* error);

}  // namespace vt
