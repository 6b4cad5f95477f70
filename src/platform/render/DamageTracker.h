#pragma once
// Where a frame can differ from the one before it. A pixel is covered by the same quads in the same
// order in both frames unless it lies in the box of a quad that appeared, went away or changed, or
// of an unchanged quad whose place in the paint order moved against others (the quads outside a
// longest run that kept its order). Outside those boxes the old pixels stand. A box never cuts an
// item that only comes out right painted whole.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/render/DisplayList.h"

namespace vt::render {

class DamageTracker {
  public:
    // More boxes than this are merged: each box costs a pass over the list when painting, but rain
    // over a room makes many small ones that would merge into a few large ones.
    static constexpr std::size_t kMaxRects = 64;

    // Boxes to repaint, within `area`, merged and few; empty when nothing changed.
    const std::vector<SDL_Rect>& Compare(const DisplayList& before, const DisplayList& now, SDL_Rect area);

  private:
    void Add(SDL_Rect r);
    // Grows the boxes that cut an item which must be painted whole until none does.
    void HoldWhole(const DisplayList& now);

    SDL_Rect area_{};
    std::vector<SDL_Rect> rects_;
    struct Edges {
        int x0, y0, x1, y1;
        std::int64_t area;
    };
    std::vector<Edges> edges_;  // of rects_, for the search for the cheapest pair to join
    std::vector<std::uint64_t> slotHash_;
    std::vector<int> slotFirst_, nextSameHash_, used_, match_, tails_, tailIndex_, previous_;
    std::vector<char> kept_;
};

}  // namespace vt::render
