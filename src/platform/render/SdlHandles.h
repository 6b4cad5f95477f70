/*
 * Stateless deleters let unique_ptr release each SDL object through its matching SDL call; a null
 * handle never invokes its deleter.
 */
#pragma once
// Owning handles for the SDL objects the render layer keeps.
#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace vt::render {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
// Fonts must be closed before TTF_Quit runs.
struct FontDeleter {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
// Destroying a renderer also frees its textures, so release any TexturePtr made from it first.
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;

}  // namespace vt::render
