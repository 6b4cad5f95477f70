#pragma once
// The app's window and the SDL renderer that draws into it, and showing a drawn frame.
#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vantorel {

class DesktopWindow {
  public:
    DesktopWindow() = default;
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // A window `requestedHeight` pixels tall (0: fit the screen) in the canvas's proportions; the verdict
    // on OpenGL is kept in `cacheFolder`.
    bool Open(int requestedHeight, const std::filesystem::path& cacheFolder, std::string* error);

    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    // Which renderer draws, for the log: "opengl", "software (OpenGL runs on the CPU here)"...
    const std::string& RendererName() const { return rendererName_; }

    // Shows what the renderer wrote this frame (output pixels); does nothing when it wrote nothing.
    // Also shows the whole frame again once after the window was uncovered (see Uncovered). True
    // when something was shown.
    bool Present(const std::vector<SDL_Rect>& changed);
    // The window system lost what was shown (exposed, resized): the next Present shows all of it.
    void Uncovered() { showAll_ = true; }

  private:
    bool CreateWindow(int w, int h, std::string* error);
    bool UseRenderer(Uint32 flags);
    // The software renderer (named so in the log), or OpenGL when that cannot be had.
    void UseSoftware(const std::string& name);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    bool showAll_ = true;
    std::string rendererName_;
};

}  // namespace vantorel
