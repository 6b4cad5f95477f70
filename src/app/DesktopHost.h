#pragma once
// The app in a desktop window: SDL events in, frames out, paced to the app's target frame rate.
#include <string>

namespace vantorel {
class AppRuntime;
// Connects to the display. False with a message for the user when there is none: SDL would
// otherwise fall back to its invisible offscreen window, which only a request by name may choose
// (SDL_VIDEODRIVER=offscreen).
bool OpenDisplay(std::string* error);
// Returns false with a message when no window could be opened.
bool RunDesktop(AppRuntime& app, std::string* error);
}  // namespace vantorel
