/*
 * Loads a picture, optionally at a scale, saves it as PNG and counts the pixels that show
 * anything. The exit code tells the outcomes apart: 2 for bad usage, 1 for a failed load or save,
 * 3 for a fully transparent picture, whose PNG is still written.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
// usage: check in.svg out.png [scale]
int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage\n");
        return 2;
    }
    SDL_SetMainReady();
    IMG_Init(IMG_INIT_PNG);
    SDL_Surface* s = nullptr;
    if (argc > 3) {
        SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
        SDL_Surface* base = IMG_Load(argv[1]);
        if (!base) {
            fprintf(stderr, "FAIL %s: %s\n", argv[1], IMG_GetError());
            return 1;
        }
        double sc = atof(argv[3]);
        // The first load only supplies the natural size. Fractions are cut off: 33 wide at 1.5
        // asks for 49.
        s = IMG_LoadSizedSVG_RW(rw, (int)(base->w * sc), (int)(base->h * sc));
        SDL_FreeSurface(base);
        SDL_RWclose(rw);
    } else
        s = IMG_Load(argv[1]);
    if (!s) {
        fprintf(stderr, "FAIL %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    // count non-transparent pixels
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    long n = 0;
    // RGBA32 puts alpha in byte 3 on any machine, and rows are pitch bytes apart. Any alpha above
    // zero counts, even a faint edge.
    unsigned char* p = (unsigned char*)c->pixels;
    for (int y = 0; y < c->h; y++)
        for (int x = 0; x < c->w; x++)
            if (p[y * c->pitch + x * 4 + 3]) n++;
    if (IMG_SavePNG(s, argv[2])) {
        fprintf(stderr, "FAIL save %s\n", IMG_GetError());
        return 1;
    }
    printf("OK %s %dx%d opaque=%ld\n", argv[1], s->w, s->h, n);
    if (n == 0) {
        fprintf(stderr, "EMPTY %s\n", argv[1]);
        return 3;
    }
    return 0;
}
