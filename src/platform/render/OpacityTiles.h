#pragma once
// Which square tiles of a picture are empty, see-through or solid. The software renderer skips
// empty tiles and copies solid ones without blending: layered art (a bunny's eyes on a picture the
// size of the whole bunny, leaves scattered over the room) is mostly empty, and blending costs
// five times a plain copy.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace vt::render {

class OpacityTiles {
  public:
    static constexpr int kTile = 64;
    enum Kind : std::uint8_t { Empty, Partial, Solid };

    // Reads an ARGB8888 surface.
    explicit OpacityTiles(const SDL_Surface& surface);

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    Kind At(int column, int row) const { return kinds_[static_cast<std::size_t>(row * columns_ + column)]; }
    // Texel rectangle of a tile (edge tiles are smaller).
    SDL_Rect Texels(int column, int row) const;
    bool AllPartial() const { return allPartial_; }

  private:
    int width_, height_, columns_, rows_;
    bool allPartial_ = true;
    std::vector<Kind> kinds_;
};

}  // namespace vt::render
