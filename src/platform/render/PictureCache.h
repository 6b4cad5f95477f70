#pragma once
// Rasterised pictures kept on disk between runs, so that a start draws its pictures without
// rasterising them again. A file is named by a hash of the picture's source text (and the
// rasteriser's version) and its size, and holds both again in its header: a file that does not
// match its key exactly, is cut short or holds anything else is treated as absent. Files are written
// through a temporary file and a rename, in a folder private to the user, and the oldest are
// dropped once the folder grows past its budget.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/render/SdlHandles.h"

namespace vt::render {

class PictureCache {
  public:
    static constexpr std::uintmax_t kBudgetBytes = std::uintmax_t{256} << 20;

    // No folder: nothing is kept. The folder is made private to the user (0700) if it is not.
    explicit PictureCache(std::filesystem::path folder = {});

    bool Enabled() const { return !folder_.empty(); }
    // The key of a picture's source text.
    static std::uint64_t KeyOf(std::string_view source);
    // The raster kept for that key, asked for at w x h (a raster may come out of another size), or null.
    SurfacePtr Load(std::uint64_t key, int w, int h) const;
    // Keeps a 32-bit raster made for that key at w x h (others are not kept).
    void Store(std::uint64_t key, int w, int h, const SDL_Surface& raster);

  private:
    std::filesystem::path FileFor(std::uint64_t key, int w, int h) const;
    void Prune();

    std::filesystem::path folder_;
    bool pruned_ = false;
};

}  // namespace vt::render
