#include "platform/services/NotificationIcon.h"

#include <SDL.h>

#include <system_error>

#include "platform/log/Log.h"
#include "platform/prefs/DataFolder.h"
#include "platform/render/AssetLibrary.h"
#include "platform/render/Capture.h"
#include "platform/render/SdlHandles.h"

namespace vt {
namespace {
constexpr const char* kPicture = "room/splash";
constexpr int kIconSide = 256;
// The face in the 750 x 1334 splash, with its ears and sparkles.
constexpr float kFaceX = 80, kFaceY = 195, kFaceSide = 590, kSplashWidth = 750;
}  // namespace

std::filesystem::path EnsureNotificationIcon(const std::filesystem::path& folder,
                                             const std::filesystem::path& assetFolder) {
    std::filesystem::path svg = assetFolder / "pictures" / (std::string(kPicture) + ".svg");
    std::filesystem::path png = folder / "icon.png";
    std::error_code ec, ec2;
    if (!std::filesystem::exists(svg, ec)) return {};
    auto svgTime = std::filesystem::last_write_time(svg, ec);
    auto pngTime = std::filesystem::last_write_time(png, ec2);
    if (!ec && !ec2 && pngTime >= svgTime) return png;

    std::string error;
    if (!EnsureFolder(folder, &error)) return svg;
    AssetLibrary assets(assetFolder);
    // Rasterised so that the face comes out about icon-sized: the blit below then barely scales.
    int longSide = static_cast<int>(1334 * kIconSide / kFaceSide) + 1;
    render::SurfacePtr splash = assets.LoadSurface(kPicture, longSide);
    render::SurfacePtr icon(
        SDL_CreateRGBSurfaceWithFormat(0, kIconSide, kIconSide, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!splash || !icon) {
        log::Warn("The notification icon could not be drawn; the SVG is used");
        return svg;
    }
    float scale = static_cast<float>(splash->w) / kSplashWidth;
    SDL_Rect from{static_cast<int>(kFaceX * scale), static_cast<int>(kFaceY * scale),
                  static_cast<int>(kFaceSide * scale), static_cast<int>(kFaceSide * scale)};
    SDL_SetSurfaceBlendMode(splash.get(), SDL_BLENDMODE_NONE);
    if (SDL_BlitScaled(splash.get(), &from, icon.get(), nullptr) != 0 ||
        !SaveSurfaceToPng(icon.get(), png, &error)) {
        log::Warn("The notification icon could not be saved (" + error + "); the SVG is used");
        return svg;
    }
    return png;
}

}  // namespace vt
