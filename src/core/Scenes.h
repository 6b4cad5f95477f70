#pragma once
// The app's two scenes, built from their layout files.
#include <memory>

#include "platform/engine/Node.h"

namespace vantorel {

constexpr int kSplashScene = 0;
constexpr int kMainScene = 1;

// Builds a scene from the layout folder of the current platform; throws vt::LayoutError.
std::unique_ptr<vt::Node> BuildScene(int index);
// Replaces the current scene at the end of this frame.
void LoadScene(int index);

}  // namespace vantorel
