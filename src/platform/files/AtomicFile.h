#pragma once
// Writing a file whole or not at all, so that a reader never sees half of it.
#include <filesystem>
#include <string_view>
#include <system_error>

namespace vt {

// Writes `bytes` as `file` through a temporary file of its own beside it (never one the user may have)
// and a rename; on failure nothing is left behind and the error says what failed. `durable`: the file
// and its name are on disk before this returns, for data that something is about to rely on.
std::error_code WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                                    bool durable = false);

}  // namespace vt
