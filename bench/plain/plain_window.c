/* The anchor for the app's first frame and memory: a plain SDL program that opens a window of the
   same size, clears it once, shows it and ends. "software" as the first argument asks for SDL's
   software renderer; otherwise SDL picks its default. The second argument is the window height. */
#include <SDL.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
    int software = argc > 1 && strcmp(argv[1], "software") == 0;
    int h = argc > 2 ? atoi(argv[2]) : 736;
    int w = (int)(h * 750.0 / 1334.0 + 0.5);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : 0) : NULL;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 255, 250, 246, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
