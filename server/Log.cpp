/*
 * Builds each log line as JSON members and lets the spdlog pattern add the time, the level and the
 * outer braces. The logger is created on first use, so logging also works before Init, which only
 * sets the level.
 */
#include "Log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include "Text.h"

namespace vtc::log {
namespace {

std::shared_ptr<spdlog::logger>& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_logger_mt("vantorel-cloud");
        l->set_pattern(R"({"ts":"%Y-%m-%dT%H:%M:%S.%e%z","level":"%l",%v})");
        l->flush_on(spdlog::level::info);
        return l;
    }();
    return logger;
}

spdlog::level::level_enum ToSpd(Level level) {
    switch (level) {
        case Level::Debug:
            return spdlog::level::debug;
        case Level::Info:
            return spdlog::level::info;
        case Level::Warn:
            return spdlog::level::warn;
        case Level::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Init(const std::string& level) {
    // spdlog turns a name it does not know into "off", which silences the log.
    Logger()->set_level(spdlog::level::from_str(level));
}

bool Enabled(Level level) {
    return Logger()->should_log(ToSpd(level));
}

void Event(Level level, std::string_view event, std::initializer_list<Field> fields) {
    if (!Enabled(level)) return;
    std::string line = "\"event\":";
    line += JsonString(event);
    for (auto& [k, v] : fields) {
        line.push_back(',');
        line += JsonString(k);
        line.push_back(':');
        line += JsonString(v);
    }
    // The text goes in as an argument, since its own braces would be read as placeholders in a
    // format string.
    Logger()->log(ToSpd(level), "{}", line);
}

}  // namespace vtc::log
