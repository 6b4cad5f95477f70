#pragma once
// Keeps SDL_ttf and SDL_image initialised while anything that renders is alive. Needs no video
// driver; safe to create any number of times.
#include <string>

namespace vt {

class RenderSystem {
  public:
    RenderSystem();
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    bool Ok() const { return ok_; }
    // Copies the reason into *error when not ok.
    bool Ok(std::string* error) const {
        if (!ok_ && error) *error = error_;
        return ok_;
    }
    const std::string& Error() const { return error_; }

  private:
    bool ok_ = false;
    std::string error_;
};

}  // namespace vt
