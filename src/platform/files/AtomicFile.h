#pragma once
// Writing a file whole or not at all, so that a reader never sees half of it.
#include <filesystem>
#include <string_view>

namespace vt {

// Writes `bytes` as `file` through a temporary file beside it and a rename.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace vt
