#pragma once
// The app in a desktop window: SDL events in, frames out, paced to the app's target frame rate.
#include <string>

namespace vantorel {
class AppRuntime;
// Returns false with a message when no window could be opened.
bool RunDesktop(AppRuntime& app, std::string* error);
}  // namespace vantorel
