#pragma once
// Structured logs: one JSON object a line on stderr. Never pass a password, token or link.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace vtc::log {

enum class Level { Debug, Info, Warn, Error };

void Init(const std::string& level);
bool Enabled(Level level);

using Field = std::pair<std::string_view, std::string_view>;
void Event(Level level, std::string_view event, std::initializer_list<Field> fields = {});

inline void Debug(std::string_view event, std::initializer_list<Field> fields = {}) {
    Event(Level::Debug, event, fields);
}
inline void Info(std::string_view event, std::initializer_list<Field> fields = {}) {
    Event(Level::Info, event, fields);
}
inline void Warn(std::string_view event, std::initializer_list<Field> fields = {}) {
    Event(Level::Warn, event, fields);
}
inline void Error(std::string_view event, std::initializer_list<Field> fields = {}) {
    Event(Level::Error, event, fields);
}

}  // namespace vtc::log
