#include "app/DesktopWindow.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "app/OpenGlVerdict.h"
#include "platform/log/Log.h"
#include "platform/prefs/DataFolder.h"

namespace vantorel {
namespace {

constexpr double kCanvasAspect = 750.0 / 1334.0;

// The OpenGL renderer's GL_RENDERER text, empty when it is not OpenGL.
std::string GlRendererText(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* text = get ? get(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

// OpenGL drawn by the CPU. Our software path repaints only what changed and sends only those
// pixels to the screen, which costs far less CPU than a CPU-rasterised OpenGL redrawing through
// hundreds of draw calls a frame.
bool RasterisedOnTheCpu(const std::string& glRenderer) {
    for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"})
        if (glRenderer.find(name) != std::string::npos) return true;
    return false;
}

}  // namespace

DesktopWindow::~DesktopWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

bool DesktopWindow::Open(int requestedHeight, const std::filesystem::path& cacheFolder, std::string* error) {
    SDL_Rect usable{0, 0, 1280, 800};
    SDL_GetDisplayUsableBounds(0, &usable);
    int h = requestedHeight > 0 ? requestedHeight : std::min(1334, static_cast<int>(usable.h * 0.92));
    int w = static_cast<int>(std::lround(h * kCanvasAspect));
    // A renderer the user chose by name is kept, whatever it runs on.
    const bool named = SDL_getenv("SDL_RENDER_DRIVER") != nullptr;
    const std::filesystem::path cache =
        !named && vt::EnsurePrivateFolder(cacheFolder, nullptr) ? cacheFolder : std::filesystem::path();
    OpenGlVerdict known;
    if (!named) known = KnownOpenGlVerdict(cache, SDL_GetCurrentVideoDriver());
    if (!CreateWindow(w, h, error)) return false;
    if (known.onCpu.value_or(false)) {
        UseSoftware("software (OpenGL would run on the CPU here: " + known.why + ")");
    } else if (UseRenderer(SDL_RENDERER_ACCELERATED) && !named && !known.onCpu) {
        std::string gl = GlRendererText(renderer_);
        bool onCpu = RasterisedOnTheCpu(gl);
        RememberOpenGlVerdict(cache, SDL_GetCurrentVideoDriver(), onCpu);
        if (onCpu) {
            // A window made again without OpenGL lets SDL unload the GL driver (and libLLVM with it).
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
            SDL_DestroyWindow(window_);
            window_ = nullptr;
            if (!CreateWindow(w, h, error)) return false;
            UseSoftware("software (OpenGL runs on the CPU here: " + gl + ")");
        }
    } else if (!renderer_) {
        UseSoftware("software");
    }
    if (!renderer_) {
        *error = std::string("could not draw into the window: ") + SDL_GetError();
        return false;
    }
    SDL_ShowWindow(window_);
    vt::log::Info("Drawing with the " + rendererName_ + " renderer");
    return true;
}

bool DesktopWindow::CreateWindow(int w, int h, std::string* error) {
    // Hidden until its renderer is chosen: a window made again after a probe does not flash.
    window_ = SDL_CreateWindow("Vantorel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (window_) return true;
    *error = std::string("could not open a window: ") + SDL_GetError();
    return false;
}

void DesktopWindow::UseSoftware(const std::string& name) {
    // SDL would otherwise show the software picture through OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (UseRenderer(SDL_RENDERER_SOFTWARE))
        rendererName_ = name;
    else
        UseRenderer(SDL_RENDERER_ACCELERATED);
}

bool DesktopWindow::UseRenderer(Uint32 flags) {
    renderer_ = SDL_CreateRenderer(window_, -1, flags | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, flags);
    if (!renderer_) return false;
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer_, &info);
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    rendererName_ = info.name;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

bool DesktopWindow::Present(const std::vector<SDL_Rect>& changed) {
    if (changed.empty() && !showAll_) return false;
    if (!software_ || showAll_) {
        SDL_RenderPresent(renderer_);
    } else {
        // The software renderer draws into the window's surface: send the screen only what changed.
        SDL_RenderFlush(renderer_);
        SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size()));
    }
    showAll_ = false;
    return true;
}

}  // namespace vantorel
