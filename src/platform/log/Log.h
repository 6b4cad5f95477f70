#pragma once
// The app's log: every line goes to a rotating file in the data folder (once one is opened) and to
// an in-memory history the automation driver reads, whole; stderr shows its first line only.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vt::log {

enum class Level { Info, Warn, Error };

// Sends log lines to a rotating file as well; call once the data folder is known.
void OpenFile(const std::filesystem::path& file);
// Quietens stderr (tests use this to keep their output readable).
void SetStderrEnabled(bool enabled);

void Write(Level level, std::string_view line);
inline void Info(std::string_view line) {
    Write(Level::Info, line);
}
inline void Warn(std::string_view line) {
    Write(Level::Warn, line);
}
inline void Error(std::string_view line) {
    Write(Level::Error, line);
}

// Lines written so far, by index; the history keeps the newest lines only.
struct History {
    std::vector<std::string> lines;
    std::size_t next = 0;  // index to ask from next time
};
History LinesFrom(std::size_t index);

}  // namespace vt::log
