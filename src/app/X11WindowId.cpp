// Alone in its file: SDL's header for it brings in Xlib, whose macros (None, Status, Bool) would clash
// with names elsewhere.
#include "app/X11WindowId.h"

#include <SDL_syswm.h>

namespace vantorel {

std::uint32_t X11WindowId(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        return static_cast<std::uint32_t>(info.info.x11.window);
#else
    (void)window;
#endif
    return 0;
}

}  // namespace vantorel
