#pragma once
// Reading a whole file of the installed data.
#include <filesystem>
#include <optional>
#include <string>

namespace vt {

// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

}  // namespace vt
