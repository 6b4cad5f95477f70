/*
 * Settles which folder the assets are read from. A folder named by the caller is returned
 * unchecked; otherwise the candidates are tested in order, and an empty path means that no
 * candidate held both subfolders.
 */
#include "app/AssetFolder.h"

#include <SDL.h>

#include <system_error>
#include <vector>

namespace vantorel {

std::filesystem::path AppIconFile(const std::filesystem::path& assetFolder) {
    return assetFolder / "pictures" / (std::string(kAppIconPicture) + ".svg");
}

bool IsAssetFolder(const std::filesystem::path& folder) {
    // With an error code, a missing or unreadable folder gives false instead of an exception.
    std::error_code ec;
    return std::filesystem::is_directory(folder / "layout", ec) &&
           std::filesystem::is_directory(folder / "pictures", ec);
}

std::filesystem::path FindAssetFolder(const std::filesystem::path& named, std::string* tried) {
    if (!named.empty()) return named;
    std::vector<std::filesystem::path> folders;
    if (char* base = SDL_GetBasePath()) {
        folders.push_back((std::filesystem::path(base) / VT_INSTALLED_ASSETS_FROM_BINARY).lexically_normal());
        // SDL allocated the string and the caller must free it; the path above already holds its
        // own copy.
        SDL_free(base);
    }
    // Last: an installed copy reads its own assets even where the checkout it was built from still is.
    folders.emplace_back(VT_ASSET_DIR);
    for (const auto& folder : folders)
        if (IsAssetFolder(folder)) return folder;
    if (tried) {
        tried->clear();
        for (const auto& folder : folders) *tried += (tried->empty() ? "" : ", ") + folder.string();
    }
    return {};
}

}  // namespace vantorel
