#pragma once
// The picture notifications carry, rendered once into a small PNG: every notification service
// reads PNG; not all read SVG.
#include <filesystem>

namespace vt {

// <folder>/icon.png, rendered from the square SVG `picture` when missing or older than it; the
// picture's own path when that fails or when it is no SVG; empty when there is no picture.
std::filesystem::path EnsureNotificationIcon(const std::filesystem::path& folder,
                                             const std::filesystem::path& picture);

}  // namespace vt
