#pragma once
// A software renderer that lives across frames, as a window keeps its renderer: drawing the app's scene
// into it costs what a frame's drawing costs.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "app/AppRuntime.h"
#include "platform/render/AssetLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRenderer.h"

namespace bench {

struct KeptRenderer {
    static constexpr vt::Vec2 kCanvas{750, 1334};

    vt::AssetLibrary assets;
    vt::TextRenderer text;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 750, 1334, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    std::unique_ptr<vt::Renderer> renderer = std::make_unique<vt::Renderer>(sdl, assets, text);

    explicit KeptRenderer(vantorel::AppRuntime& app) : assets(app.Platform().assetFolder.string()) {
        renderer->SetOutputSurface(target);
    }
    ~KeptRenderer() {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(target);
    }
    KeptRenderer(const KeptRenderer&) = delete;
    void Draw(vantorel::AppRuntime& app) {
        renderer->Draw(app.World().Root(), kCanvas);
        benchmark::DoNotOptimize(target->pixels);
    }
};

}  // namespace bench
