#pragma once
// Read-only files of a folder (the app's assets) for the web page, with paths checked so that no
// request can reach anything outside that folder.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vtc {

// The regular file `relative` names under `root`, or nullopt. `relative` may hold only segments of
// ASCII letters, digits, '_', '-' and '.', none empty or starting with '.' (so no "..", no hidden
// file, no escapes or absolute paths), and the file's real path, links resolved, must still lie
// inside the real `root`.
std::optional<std::filesystem::path> FileUnder(const std::filesystem::path& root, std::string_view relative);

// The whole file, when it can be read and holds at most `maxBytes`.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace vtc
