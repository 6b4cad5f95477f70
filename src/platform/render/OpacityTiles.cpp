/*
 * Sorts a picture's pixels into square tiles by alpha in one pass, then turns each tile's two
 * flags into its kind.
 */
#include "platform/render/OpacityTiles.h"

#include <algorithm>

namespace vt::render {

// Rounds up: 100 pixels need (100 + 63) / 64 = 2 columns, the second only 36 wide.
OpacityTiles::OpacityTiles(const SDL_Surface& s)
    : width_(s.w), height_(s.h), columns_((s.w + kTile - 1) / kTile), rows_((s.h + kTile - 1) / kTile) {
    kinds_.assign(static_cast<std::size_t>(columns_ * rows_), Empty);
    std::vector<std::uint8_t> any(kinds_.size(), 0), solid(kinds_.size(), 1);
    for (int y = 0; y < s.h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch);
        std::size_t base = static_cast<std::size_t>((y / kTile) * columns_);
        for (int x = 0; x < s.w; ++x) {
            std::uint32_t alpha = row[x] >> 24;
            std::size_t t = base + static_cast<std::size_t>(x / kTile);
            // One visible pixel sets any for good; one pixel below 255 clears solid for good.
            any[t] |= alpha != 0;
            solid[t] &= alpha == 255;
        }
    }
    for (std::size_t t = 0; t < kinds_.size(); ++t) {
        kinds_[t] = !any[t] ? Empty : solid[t] ? Solid : Partial;
        // A single empty or solid tile makes this false.
        allPartial_ = allPartial_ && kinds_[t] == Partial;
    }
}

SDL_Rect OpacityTiles::Texels(int column, int row) const {
    int x = column * kTile, y = row * kTile;
    return {x, y, std::min(kTile, width_ - x), std::min(kTile, height_ - y)};
}

}  // namespace vt::render
