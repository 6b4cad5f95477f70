#pragma once
// Where the app's pictures, layouts, data and sounds are. An installed app has them in
// <prefix>/share/vantorel beside <prefix>/bin; a build in a checkout reads the checkout's assets/.
#include <filesystem>
#include <string>

namespace vantorel {

// The app's icon among the pictures: the window's, the notifications' and, installed, the desktop's.
inline constexpr const char* kAppIconPicture = "app/icon";
std::filesystem::path AppIconFile(const std::filesystem::path& assetFolder);

// Whether the folder holds assets (its layouts and pictures), as opposed to a stale or empty one.
bool IsAssetFolder(const std::filesystem::path& folder);

// `named` (--assets) when given. Else the installed folder relative to the running binary's
// (../share/vantorel from bin/), then the checkout's that the binary was built from: the first
// that holds assets; empty when neither does, with the folders tried in *tried.
std::filesystem::path FindAssetFolder(const std::filesystem::path& named, std::string* tried);

}  // namespace vantorel
