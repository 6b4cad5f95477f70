#pragma once
// App-wide settings the host honours: frame rate, vertical sync, screen sleep, going to the background.
#include <functional>

namespace vt {

struct AppControl {
    int targetFrameRate = 60;
    int vSyncCount = 0;
    bool screenNeverSleeps = false;
    bool inBackground = false;
    int sceneIndex = 0;
    // The host minimises the window (the same as pressing Home on a phone).
    std::function<void()> moveTaskToBack;
    void MoveTaskToBack() {
        if (moveTaskToBack) moveTaskToBack();
    }
};

}  // namespace vt
