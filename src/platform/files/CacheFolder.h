#pragma once
// The user's cache folder for what can be made again (rasterised pictures, the renderer verdict):
// private to the user, written through a temporary file and a rename so that a reader never sees
// half a file. Nothing read from it is trusted unchecked: each reader checks what it reads.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

// $XDG_CACHE_HOME/vantorel, else $HOME/.cache/vantorel; made 0700 if missing. Empty when it cannot be
// made or is not the user's own private folder (then nothing is cached).
std::filesystem::path CacheFolder();
// The same for a folder given by name (tests); `folder` itself must be the user's, private.
std::filesystem::path PrivateFolder(const std::filesystem::path& folder);

// Writes `bytes` as `file` whole or not at all (a temporary file beside it, then a rename).
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// 64-bit FNV-1a: names cached files by their source's content.
std::uint64_t ContentHash(std::string_view bytes);

}  // namespace vt
