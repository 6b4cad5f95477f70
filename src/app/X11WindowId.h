#pragma once
#include <SDL.h>

#include <cstdint>

namespace vantorel {

// The X11 id of an SDL window; 0 when it is shown through another window system.
std::uint32_t X11WindowId(SDL_Window* window);

}  // namespace vantorel
