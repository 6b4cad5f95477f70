// Start-up to the first drawn frame, and one frame of the main screen (update and draw).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "app/AppRuntime.h"
#include "core/Script.h"
#include "platform/log/Log.h"
#include "platform/render/AssetLibrary.h"
#include "platform/render/Capture.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRenderer.h"
#include "support/BenchApp.h"

namespace {

std::filesystem::path BenchFolder(const char* tag) {
    auto dir = std::filesystem::temp_directory_path() /
               ("vantorel-bench-" + std::string(tag) + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// From nothing to the main screen's first picture: data folder, store, both scenes, start-up, one draw.
void BM_StartupToFirstFrame(benchmark::State& state) {
    vt::log::SetStderrEnabled(false);
    vt::RenderSystem system;
    auto dir = BenchFolder("startup");
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        state.ResumeTiming();
        vantorel::AppRuntime app(bench::BenchApp::HeadlessOptions(dir));
        std::string error;
        if (!app.Start(&error)) state.SkipWithError(error.c_str());
        bench::BenchApp::RunToMainScene(app);
        vt::AssetLibrary assets(app.Platform().assetFolder.string());
        vt::TextRenderer text;
        auto surface = vt::RenderToSurface(app.World().Root(), {750, 1334}, 750, assets, text, &error);
        benchmark::DoNotOptimize(surface.get());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

// One steady frame of the main screen: the world's update, then the software draw at full size.
void BM_MainScreenFrame(benchmark::State& state) {
    vt::RenderSystem system;
    bench::BenchApp bench("frame");
    if (!bench.Ok()) return state.SkipWithError("the app did not start");
    vantorel::AppRuntime& app = bench.App();
    vt::AssetLibrary assets(app.Platform().assetFolder.string());
    vt::TextRenderer text;
    // One lasting software target, as a window keeps its renderer: textures stay cached between frames.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 750, 1334, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    {
        vt::Renderer renderer(sdl, assets, text);
        renderer.SetOutputSurface(target);
        renderer.Draw(app.World().Root(), {750, 1334});
        for (auto _ : state) {
            app.Frame(1.f / 60.f);
            renderer.Draw(app.World().Root(), {750, 1334});
            benchmark::DoNotOptimize(target->pixels);
        }
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_MainScreenFrame)->Unit(benchmark::kMillisecond);

// The update alone (no drawing), which runs even when the window is hidden.
void BM_MainScreenUpdate(benchmark::State& state) {
    bench::BenchApp bench("update");
    if (!bench.Ok()) return state.SkipWithError("the app did not start");
    for (auto _ : state) bench.App().Frame(1.f / 60.f);
}
BENCHMARK(BM_MainScreenUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
