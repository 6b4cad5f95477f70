/*
 * Turns an SVG into a cached 256-pixel PNG and returns the path to use. File times decide whether
 * the cached copy is still good, and each failure after the picture is found falls back to the
 * picture's own path, so a caller gets an empty path only when the picture is not a regular file.
 */
#include "platform/services/NotificationIcon.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/prefs/DataFolder.h"
#include "platform/render/Capture.h"
#include "platform/render/SdlHandles.h"

namespace vt {
namespace {
constexpr int kIconSide = 256;
}  // namespace

std::filesystem::path EnsureNotificationIcon(const std::filesystem::path& folder,
                                             const std::filesystem::path& picture) {
    std::error_code ec, ec2;
    if (!std::filesystem::is_regular_file(picture, ec)) return {};
    if (picture.extension() != ".svg") return picture;
    std::filesystem::path png = folder / "icon.png";
    auto pictureTime = std::filesystem::last_write_time(picture, ec);
    auto pngTime = std::filesystem::last_write_time(png, ec2);
    // A missing PNG sets ec2 and so leads to rendering; equal times count as fresh.
    if (!ec && !ec2 && pngTime >= pictureTime) return png;

    std::string error;
    if (!EnsureFolder(folder, &error)) return picture;
    render::SurfacePtr icon;
    if (SDL_RWops* rw = SDL_RWFromFile(picture.c_str(), "rb")) {
        icon.reset(IMG_LoadSizedSVG_RW(rw, kIconSide, kIconSide));
        // The SVG loader leaves the stream open, so it is closed here whether or not drawing
        // worked.
        SDL_RWclose(rw);
    }
    if (!icon) {
        log::Warn("The notification icon could not be drawn from " + picture.string() + " (" +
                  IMG_GetError() + "); the picture is used as it is");
        return picture;
    }
    if (!SaveSurfaceToPng(icon.get(), png, &error)) {
        log::Warn("The notification icon could not be saved (" + error + "); the picture is used as it is");
        return picture;
    }
    return png;
}

}  // namespace vt
