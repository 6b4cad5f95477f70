/*
 * Sends each log line to up to three places: stderr through spdlog, a rotating file and an
 * in-memory history. They share one state object, built on first use, and a write holds its mutex
 * throughout, so the file and the history get lines in the same order. Readers poll the history by
 * index, passing back the next index they were last given.
 */
#include "platform/log/Log.h"

#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <deque>
#include <memory>
#include <mutex>
#include <string_view>

#include "platform/log/RotatingFile.h"

namespace vt::log {
namespace {

// The driver reads the history; saves log the whole state, so it is bounded by size as well as count.
constexpr std::size_t kHistoryLimit = 20000;
constexpr std::size_t kHistoryBytes = 16 * 1024 * 1024;
constexpr std::size_t kFileBytes = 5 * 1024 * 1024;
constexpr int kKeptFiles = 3;

spdlog::level::level_enum ToSpd(Level level) {
    switch (level) {
        case Level::Info:
            return spdlog::level::info;
        case Level::Warn:
            return spdlog::level::warn;
        case Level::Error:
            break;
    }
    return spdlog::level::err;
}

struct Sinks {
    std::mutex mutex;  // the readiness check may log from another thread
    // The terminal gets each line's first line only: a save logs the whole state after its message,
    // kilobytes that the file and the driver keep and that would bury the terminal.
    std::shared_ptr<spdlog::logger> terminal;
    std::unique_ptr<RotatingFile> file;
    // The empty last argument drops spdlog's own line end, so the message can follow the stamp on
    // the same line; WriteLine adds the line end.
    spdlog::pattern_formatter fileStamp{"%Y-%m-%d %H:%M:%S.%e %l ", spdlog::pattern_time_type::local, ""};
    bool historyOn = true;
    std::deque<std::string> history;
    std::size_t firstIndex = 0;  // index of history.front()
    // The summed sizes of the lines in history; it must change with every push and pop.
    std::size_t bytes = 0;

    Sinks() {
        terminal = std::make_shared<spdlog::logger>("vantorel",
                                                    std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        terminal->set_pattern("%H:%M:%S.%e %^%l%$ %v");
        terminal->flush_on(spdlog::level::warn);
    }

    // Drops the oldest lines until both limits hold, moving firstIndex on so that the remaining
    // lines keep their indexes. The newest line stays even when it alone exceeds kHistoryBytes.
    void Remember(std::string line) {
        bytes += line.size();
        history.push_back(std::move(line));
        while (history.size() > 1 && (history.size() > kHistoryLimit || bytes > kHistoryBytes)) {
            bytes -= history.front().size();
            history.pop_front();
            ++firstIndex;
        }
    }
};

Sinks& sinks() {
    static Sinks s;
    return s;
}

}  // namespace

// The old file is closed before the new one is opened, and when opening fails no file is logged
// to. The warning goes straight to the terminal because Write would lock the mutex already held
// here.
void OpenFile(const std::filesystem::path& file) {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    s.file.reset();
    auto opened = std::make_unique<RotatingFile>(file, kFileBytes, kKeptFiles);
    if (opened->Ok())
        s.file = std::move(opened);
    else
        s.terminal->warn("Could not open the log file {}", file.string());
}

// This sets the sink's level, while SetStderrMinimum sets the logger's: a line must pass both, so
// neither call undoes the other.
void SetStderrEnabled(bool enabled) {
    sinks().terminal->sinks().front()->set_level(enabled ? spdlog::level::trace : spdlog::level::off);
}

void SetStderrMinimum(Level level) {
    sinks().terminal->set_level(ToSpd(level));
}

void SetHistoryEnabled(bool enabled) {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    s.historyOn = enabled;
}

void Write(Level level, std::string_view line) {
    Write(level, line, {});
}

void Write(Level level, std::string_view head, std::string_view body) {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    const spdlog::level::level_enum spd = ToSpd(level);
    if (s.terminal->should_log(spd)) {
        std::size_t end = head.find('\n');
        // Declared outside the branch below because first may point into it until the line is
        // logged.
        std::string joined;  // only when the first line runs on into the body
        std::string_view first = head.substr(0, end);
        if (end == std::string_view::npos && !body.empty()) {
            joined.assign(head).append(body.substr(0, body.find('\n')));
            first = joined;
        }
        s.terminal->log(spd, first);
    }
    if (s.file) {
        spdlog::memory_buf_t stamp;
        s.fileStamp.format(spdlog::details::log_msg("vantorel", spd, {}), stamp);
        s.file->WriteLine({std::string_view(stamp.data(), stamp.size()), head, body});
        // Info lines may wait in the file's buffer; a warning or error pushes out everything
        // before it too, so that it outlives a crash.
        if (level != Level::Info) s.file->Flush();
    }
    if (s.historyOn) {
        std::string line;
        line.reserve(head.size() + body.size());
        line.append(head).append(body);
        s.Remember(std::move(line));
    }
}

History LinesFrom(std::size_t index) {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    History h;
    std::size_t from = std::max(index, s.firstIndex);
    for (std::size_t i = from; i < s.firstIndex + s.history.size(); ++i)
        h.lines.push_back(s.history[i - s.firstIndex]);
    h.next = s.firstIndex + s.history.size();
    return h;
}

}  // namespace vt::log
