#include "platform/render/RenderSystem.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <mutex>

#include "platform/log/Log.h"

namespace vt {

RenderSystem::RenderSystem() {
    // SDL_image keeps no count, so it is set up once for the process; SDL_ttf counts its users.
    static std::once_flag imageOnce;
    std::call_once(imageOnce, [] {
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
            log::Warn(std::string("IMG_Init: ") + IMG_GetError());
    });
    if (TTF_Init() != 0) {
        error_ = std::string("TTF_Init: ") + TTF_GetError();
        log::Error(error_);
        return;
    }
    ok_ = true;
}

RenderSystem::~RenderSystem() {
    if (ok_) TTF_Quit();
}

}  // namespace vt
