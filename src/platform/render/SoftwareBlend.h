#pragma once
// Blending a picture 1:1 onto 32-bit pixels with exactly the arithmetic SDL 2's software blitter uses
// for the same pair of formats, four pixels at a time and without SDL's per-blit set-up. The
// software renderer does here what it would otherwise have asked SDL to do, so the pixels are the
// same either way (tests/platform/software_blend_test.cpp holds them to SDL's own blit).
#include <SDL.h>

#include <cstdint>

namespace vt::render {

enum class BlendKind : std::uint8_t {
    None,     // a pair of formats not known here: SDL blits it
    Same,     // colour channels where the target has them (SDL's MMX blend)
    Swapped,  // red and blue exchanged, as pictures in RGBA byte order onto an ARGB output
};

// How SDL blends a texture of `source` format with per-pixel alpha onto a surface of `target` format.
BlendKind BlendKindFor(Uint32 source, Uint32 target);

// A texture of the surface's pixels. On a software renderer, one whose pixels this blend can read
// (streaming, in the surface's own format, which SDL keeps as it is) where the format is one it knows;
// elsewhere what SDL_CreateTextureFromSurface makes.
SDL_Texture* CreateReadableTexture(SDL_Renderer* renderer, SDL_Surface* surface);

// Blends `w` x `h` source pixels onto the target; pitches in pixels.
void Blend(BlendKind kind, const std::uint32_t* source, int sourcePitch, std::uint32_t* target,
           int targetPitch, int w, int h);

}  // namespace vt::render
