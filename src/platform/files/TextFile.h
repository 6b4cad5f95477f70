#pragma once
// Reading a whole file: of the installed data, or one the user picked.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace vt {

// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// A file the user picked, read whole only when it is a plain file no larger than a limit: what cannot
// be read says why, so that the screen can tell the user.
struct FileRead {
    enum class Problem { None, Missing, NotAFile, TooLarge, Unreadable };
    Problem problem = Problem::None;
    std::string bytes;
    explicit operator bool() const { return problem == Problem::None; }
};
FileRead ReadFileUpTo(const std::filesystem::path& file, std::uintmax_t maxBytes);

}  // namespace vt
