#pragma once
// The picture notifications carry: the splash bunny's face, rendered once into a small PNG (every
// notification service reads PNG; not all read SVG).
#include <filesystem>

namespace vt {

// <folder>/icon.png, rendered from the splash picture when missing or older than it; the splash
// SVG's own path when that fails; empty when there is neither.
std::filesystem::path EnsureNotificationIcon(const std::filesystem::path& folder,
                                             const std::filesystem::path& assetFolder);

}  // namespace vt
