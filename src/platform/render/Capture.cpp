/*
 * Draws a node tree off screen, or reads back a live renderer, and writes the result as a PNG.
 * Tree pictures start in RenderToSurface, and the functions that make a file end in
 * SaveSurfaceToPng, which writes a temporary file and renames it. Failures pass through Fail on
 * their way out. The overloads taking an asset folder build a library and a text renderer for one
 * picture and drop them afterwards.
 */
#include "platform/render/Capture.h"

#include <SDL_image.h>
#include <unistd.h>

#include <cmath>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/render/AssetLibrary.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRenderer.h"

namespace vt {
namespace {

// The constant false lets a bool function log, set the error and leave in one return statement.
// Logging comes first because the message is then moved away.
bool Fail(std::string* error, std::string message) {
    log::Warn(message);
    if (error) *error = std::move(message);
    return false;
}

}  // namespace

// Points a software SDL renderer at a new surface and runs the ordinary Renderer over it. An early
// return frees whatever was made so far.
render::SurfacePtr RenderToSurface(Node& root, Vec2 canvasSize, int pixelWidth, AssetLibrary& assets,
                                   TextRenderer& text, std::string* error) {
    // Written as !(x > 0) so that NaN is refused along with zero and negative sizes; the division
    // below needs it.
    if (pixelWidth <= 0 || !(canvasSize.x > 0) || !(canvasSize.y > 0)) {
        Fail(error, "render to surface: bad size");
        return nullptr;
    }
    // 800 pixels for a 1600 x 900 canvas give 450 rows. A very flat canvas could round to 0, which
    // the lower limit of 1 prevents.
    int pixelHeight = std::max(1, static_cast<int>(std::lround(pixelWidth * canvasSize.y / canvasSize.x)));
    render::SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        Fail(error, std::string("render to surface: ") + SDL_GetError());
        return nullptr;
    }
    // Declared after the surface so that it is destroyed first: it draws into the surface's pixels
    // without owning them.
    render::RendererPtr software(SDL_CreateSoftwareRenderer(surface.get()));
    if (!software) {
        Fail(error, std::string("software renderer: ") + SDL_GetError());
        return nullptr;
    }
    {
        Renderer renderer(software.get(), assets, text);
        renderer.SetOutputSurface(surface.get());
        renderer.Draw(root, canvasSize);
        // SDL may hold draw calls back in a queue; flushing puts them into the surface before it
        // is handed out.
        SDL_RenderFlush(software.get());
    }
    return surface;
}

bool SaveSurfaceToPng(SDL_Surface* surface, const std::filesystem::path& file, std::string* error) {
    if (!surface) return Fail(error, "save png: no picture");
    // The temporary file sits beside the target, so the rename stays within one file system and
    // replaces an old picture in one step. The process id keeps two programs apart: room.png
    // becomes room.png.tmp-4242.
    std::filesystem::path temp = file;
    temp += ".tmp-" + std::to_string(::getpid());
    if (IMG_SavePNG(surface, temp.c_str()) != 0) {
        std::string why = IMG_GetError();
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return Fail(error, "save png " + file.string() + ": " + why);
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // A separate code, so that a failed clean-up can't overwrite the rename's reason in ec.
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return Fail(error, "save png " + file.string() + ": " + ec.message());
    }
    return true;
}

bool RenderToPng(Node& root, Vec2 canvasSize, int pixelWidth, const std::filesystem::path& file,
                 AssetLibrary& assets, TextRenderer& text, std::string* error) {
    render::SurfacePtr surface = RenderToSurface(root, canvasSize, pixelWidth, assets, text, error);
    // A null surface skips the save; RenderToSurface has already filled in the error.
    return surface && SaveSurfaceToPng(surface.get(), file, error);
}

bool RenderToPng(Node& root, Vec2 canvasSize, int pixelWidth, const std::filesystem::path& file,
                 const std::string& assetDir, std::string* error) {
    AssetLibrary assets(assetDir);
    TextRenderer text;
    return RenderToPng(root, canvasSize, pixelWidth, file, assets, text, error);
}

bool RenderToRgbPng(Node& root, Vec2 canvasSize, int pixelWidth, const std::filesystem::path& file,
                    const std::string& assetDir, std::string* error) {
    AssetLibrary assets(assetDir);
    TextRenderer text;
    render::SurfacePtr surface = RenderToSurface(root, canvasSize, pixelWidth, assets, text, error);
    if (!surface) return false;
    // The conversion drops alpha without blending over any background, so it has to come between
    // drawing and saving.
    render::SurfacePtr rgb(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGB24, 0));
    if (!rgb) return Fail(error, std::string("render to rgb: ") + SDL_GetError());
    return SaveSurfaceToPng(rgb.get(), file, error);
}

bool SaveRendererToPng(SDL_Renderer* renderer, const std::filesystem::path& file, std::string* error) {
    int w = 0, h = 0;
    // This size is in real pixels, which can differ from the window's size on a high-DPI screen.
    if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0)
        return Fail(error, std::string("screenshot: ") + SDL_GetError());
    render::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return Fail(error, std::string("screenshot: ") + SDL_GetError());
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) !=
        0)
        return Fail(error, std::string("screenshot: ") + SDL_GetError());
    // The back buffer's alpha is meaningless: the picture is opaque.
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
    RenderSystem system;  // IMG_SavePNG needs SDL_image set up
    return SaveSurfaceToPng(surface.get(), file, error);
}

}  // namespace vt
