#pragma once
// Pixel work on CPU surfaces that SDL does not offer as such: resampling without dark fringes,
// compositing onto transparent surfaces, and the few pictures the renderer makes itself.
#include "platform/render/SdlHandles.h"

namespace vt::render {

// A new ARGB8888 surface with nothing in it (transparent white, so that blending never darkens).
SurfacePtr NewSurface(int w, int h);

// Converts to ARGB8888 (a copy; the source is left alone).
SurfacePtr ToArgb(SDL_Surface* src);

// Scales to w x h. Works on premultiplied colour so that transparent pixels do not bleed black into
// edges, and halves step by step when shrinking a lot, so that nothing aliases.
SurfacePtr Resample(SDL_Surface* src, int w, int h);

// Draws src over dst at (x, y) with source-over compositing that is correct on transparent targets.
// Both surfaces are ARGB8888.
void ComposeOver(SDL_Surface* src, SDL_Surface* dst, int x, int y);

// White, with an antialiased rounded-rect alpha, for nine-slice drawing of rounded rectangles of any
// size: a square of 2r+2 pixels whose two middle rows and columns are fully opaque, inside a
// transparent border that lets texture filtering soften the edges of turned rectangles.
constexpr int kCornerFeather = 1;
SurfacePtr MakeRoundedCorners(int radius);

// Multiplies every pixel by a colour, as drawing with a tint would (ARGB8888).
void Tint(SDL_Surface* s, Uint8 r, Uint8 g, Uint8 b, Uint8 a);

// The picture drawn for names that resolve to nothing: a loud checkerboard.
SurfacePtr MakePlaceholder();

}  // namespace vt::render
