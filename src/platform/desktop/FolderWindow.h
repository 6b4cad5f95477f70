#pragma once
// The window that shows a data folder carries the folder's path as a property on the X display, so that
// a second instance started on the same folder can find that window and ask the desktop to bring it
// forward. Nothing is kept in the folder: the mark goes with the window, also when the app is killed.
// Each call has a connection of its own and gives up after `limit`, so a display that stalls never
// holds the app up.
#include <chrono>
#include <cstdint>
#include <filesystem>

namespace vt {

// The property's name: a text, the folder's canonical path.
inline constexpr char kFolderWindowProperty[] = "_VANTOREL_DATA_FOLDER";

// Marks X11 window `window` on $DISPLAY as the one showing `folder`; false when it could not be done.
bool MarkFolderWindow(std::uint32_t window, const std::filesystem::path& folder,
                      std::chrono::milliseconds limit);

enum class RaiseOutcome {
    Asked,      // the window manager was asked to activate it (_NET_ACTIVE_WINDOW)
    Raised,     // no window manager offers that: the window was put on top itself
    NoWindow,   // no window on the display is marked for the folder
    NoDisplay,  // $DISPLAY names no X display that could be reached
    TimedOut,   // the display did not answer in time
};

// Finds the window marked for `folder` on $DISPLAY and brings it forward as the desktop allows.
RaiseOutcome RaiseFolderWindow(const std::filesystem::path& folder, std::chrono::milliseconds limit);

const char* Describe(RaiseOutcome outcome);

}  // namespace vt
