#pragma once
// The app's log: every line goes to a rotating file in the data folder (once one is opened) and,
// where the automation driver or the tests read it, to an in-memory history, whole; stderr shows
// its first line only.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vt::log {

enum class Level { Info, Warn, Error };

// Sends log lines to a rotating file as well; call once the data folder is known. A file opened
// before is closed: lines go to one file only.
void OpenFile(const std::filesystem::path& file);
// Quietens stderr (tests use this to keep their output readable).
void SetStderrEnabled(bool enabled);
// Lines below this level stay off stderr (the desktop app's terminal shows warnings only).
void SetStderrMinimum(Level level);
// Whether lines are kept for LinesFrom (on by default; off where nothing reads them).
void SetHistoryEnabled(bool enabled);

void Write(Level level, std::string_view line);
// One line made of two parts, written as they are: a save logs its message and the whole state
// without joining them first.
void Write(Level level, std::string_view head, std::string_view body);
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
