#pragma once
// Pictures of the screen as PNG files: headless (a software renderer on a plain surface, no video
// driver needed) and from a live window. Files are written whole or not at all.
#include <SDL.h>

#include <filesystem>
#include <string>

#include "platform/engine/Math.h"
#include "platform/render/SdlHandles.h"

namespace vt {

class AssetLibrary;
class Node;
class TextRenderer;

// Draws the tree at pixelWidth wide (the height follows the canvas' aspect) into a new ARGB8888
// surface with the same code as the window. Null on failure, with *error set.
render::SurfacePtr RenderToSurface(Node& root, Vec2 canvasSize, int pixelWidth, AssetLibrary& assets,
                                   TextRenderer& text, std::string* error = nullptr);

bool RenderToPng(Node& root, Vec2 canvasSize, int pixelWidth, const std::filesystem::path& file,
                 const std::string& assetDir, std::string* error = nullptr);
bool RenderToPng(Node& root, Vec2 canvasSize, int pixelWidth, const std::filesystem::path& file,
                 AssetLibrary& assets, TextRenderer& text, std::string* error = nullptr);

// The same as an opaque 24-bit RGB picture, as a screenshot is: no alpha channel.
bool RenderToRgbPng(Node& root, Vec2 canvasSize, int pixelWidth, const std::filesystem::path& file,
                    const std::string& assetDir, std::string* error = nullptr);

// The renderer's current output (call after drawing, before presenting).
bool SaveRendererToPng(SDL_Renderer* renderer, const std::filesystem::path& file,
                       std::string* error = nullptr);

bool SaveSurfaceToPng(SDL_Surface* surface, const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace vt
