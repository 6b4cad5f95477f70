#include "platform/log/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <deque>
#include <memory>
#include <mutex>
#include <string_view>

namespace vt::log {
namespace {

// Passes on a line's first line only. A save logs the whole state after its message: kilobytes
// that the file and the driver keep, and that would bury the terminal.
class FirstLineSink final : public spdlog::sinks::sink {
  public:
    explicit FirstLineSink(std::shared_ptr<spdlog::sinks::sink> inner) : inner_(std::move(inner)) {}
    void log(const spdlog::details::log_msg& msg) override {
        std::string_view text(msg.payload.data(), msg.payload.size());
        std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return inner_->log(msg);
        spdlog::details::log_msg first = msg;
        first.payload = spdlog::string_view_t(text.data(), end);
        inner_->log(first);
    }
    void flush() override { inner_->flush(); }
    void set_pattern(const std::string& pattern) override { inner_->set_pattern(pattern); }
    void set_formatter(std::unique_ptr<spdlog::formatter> formatter) override {
        inner_->set_formatter(std::move(formatter));
    }

  private:
    std::shared_ptr<spdlog::sinks::sink> inner_;
};

// The driver reads the history; saves log the whole state, so it is bounded by size as well as count.
constexpr std::size_t kHistoryLimit = 20000;
constexpr std::size_t kHistoryBytes = 16 * 1024 * 1024;

struct Sinks {
    std::mutex mutex;  // the readiness check may log from another thread
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::sinks::sink> stderrSink;
    std::deque<std::string> history;
    std::size_t firstIndex = 0;  // index of history.front()
    std::size_t bytes = 0;

    Sinks() {
        stderrSink = std::make_shared<FirstLineSink>(std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        logger = std::make_shared<spdlog::logger>("vantorel", stderrSink);
        logger->set_pattern("%H:%M:%S.%e %^%l%$ %v");
        logger->flush_on(spdlog::level::warn);
    }
};

Sinks& sinks() {
    static Sinks s;
    return s;
}

}  // namespace

void OpenFile(const std::filesystem::path& file) {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    try {
        auto fileSink =
            std::make_shared<spdlog::sinks::rotating_file_sink_mt>(file.string(), 5 * 1024 * 1024, 3);
        fileSink->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
        s.logger->sinks().push_back(fileSink);
    } catch (const spdlog::spdlog_ex& e) {
        s.logger->warn("Could not open the log file {}: {}", file.string(), e.what());
    }
}

void SetStderrEnabled(bool enabled) {
    sinks().stderrSink->set_level(enabled ? spdlog::level::trace : spdlog::level::off);
}

void Write(Level level, std::string_view line) {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    switch (level) {
        case Level::Info:
            s.logger->info("{}", line);
            break;
        case Level::Warn:
            s.logger->warn("{}", line);
            break;
        case Level::Error:
            s.logger->error("{}", line);
            break;
    }
    s.history.emplace_back(line);
    s.bytes += line.size();
    while (s.history.size() > 1 && (s.history.size() > kHistoryLimit || s.bytes > kHistoryBytes)) {
        s.bytes -= s.history.front().size();
        s.history.pop_front();
        ++s.firstIndex;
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
