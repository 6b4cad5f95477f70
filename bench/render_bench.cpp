// Drawing cost of a busy screen with the software renderer: ~2,000 visible nodes of cards, icons,
// labels and bars. Reports allocations per frame: the steady state should make none.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/log/Log.h"
#include "platform/render/AssetLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRenderer.h"
#include "support/AllocationCounter.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

// Writes six small SVG icons to a temporary folder, which the screen from BuildScreen then draws
// by name, and removes them when destroyed. Scene ties these files to the asset library, text
// renderer and node tree. DrawScreen measures that tree painted whole or standing still, and
// TraverseCulledScreen measures a copy of it pushed out of view. ChangingText needs none of this
// and times the text renderer alone.
class BenchAssets {
  public:
    BenchAssets() {
        // The name holds just the process id, so both static scenes of one run share this folder
        // and write the same six files into it.
        dir_ = fs::temp_directory_path() / ("vt-render-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "pictures" / "icons");
        const char* fills[] = {"#f4b942", "#6cc4a1", "#f28fad", "#8c7ae6", "#5fa8d3", "#ff8c42"};
        for (int i = 0; i < 6; ++i) {
            // The stream is a temporary, so each file is closed and complete at the end of its
            // statement, before Scene goes on to build its AssetLibrary.
            std::ofstream(dir_ / "pictures" / "icons" / ("icon" + std::to_string(i) + ".svg"))
                << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\"><circle cx=\"32\" "
                   "cy=\"32\" r=\"28\" fill=\""
                << fills[i]
                << "\" stroke=\"#4a3b47\" stroke-width=\"4\"/><path d=\"M20 34 L30 44 L46 22\" "
                   "stroke=\"#fff\" stroke-width=\"6\" fill=\"none\"/></svg>";
        }
    }
    ~BenchAssets() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, as a destructor must not
        // throw.
        fs::remove_all(dir_, ec);
    }
    const fs::path& Dir() const { return dir_; }

  private:
    fs::path dir_;
};

// The position is relative to the parent, and the returned reference lets a component or further
// children be added to the new node.
Node& Add(Node& parent, float x, float y, float w, float h) {
    Node& n = parent.CreateChild("n");
    n.SetLocalPosition(x, y);
    n.SetSize(w, h);
    return n;
}

// 10 x 25 cells over the whole canvas, 8 nodes each: card, icon, label, price, badge, bar track, bar, tick.
int BuildScreen(Node& root) {
    int nodes = 0;
    const float cw = 75, ch = 1334.f / 25;
    for (int row = 0; row < 25; ++row) {
        for (int col = 0; col < 10; ++col) {
            int i = row * 10 + col;
            // The card sits at the centre of its cell and is 4 units smaller each way, which
            // leaves a gap between neighbours: cell 0 is centred at (37.5, 26.68) and its card is
            // 71 wide.
            Node& card = Add(root, cw * (col + 0.5f), ch * (row + 0.5f), cw - 4, ch - 4);
            card.AddComponent<Image>("", Color::Rgb8(255, 255, 255, 235)).cornerRadius = 8;
            // The name leaves out the "pictures" folder and the ".svg" ending that the files on
            // disk have. Six icons repeat over the cells, so cell 7 shows icon1.
            Add(card, -22, 6, 26, 26).AddComponent<Image>("icons/icon" + std::to_string(i % 6));
            Text& label = Add(card, 12, 10, 44, 18).AddComponent<Text>("Item " + std::to_string(i), 12);
            label.align = TextAlign::Left;
            Add(card, 12, -6, 44, 14).AddComponent<Text>(std::to_string(10 + i % 90) + " 🥕", 11);
            Add(card, 28, 18, 12, 12).AddComponent<Image>("", Color::Rgb8(255, 120, 120)).cornerRadius = 6;
            Node& track = Add(card, 0, -19, cw - 16, 6);
            track.AddComponent<Image>("", Color::Rgb8(230, 221, 250)).cornerRadius = 3;
            // With ten columns, i % 10 is the column: bars run from empty in column 0 to 0.9 in
            // column 9.
            Add(track, 0, 0, cw - 16, 6).AddComponent<Image>("", Color::Rgb8(140, 122, 230)).fillAmount =
                (i % 10) / 10.f;
            Node& tick = Add(card, -28, 18, 10, 10);
            tick.SetRotation(45);
            tick.AddComponent<Image>("", Color::Rgb8(108, 196, 161));
            // Must match the nodes added above for each cell; 250 cells give 2,000, without the
            // root.
            nodes += 8;
        }
    }
    return nodes;
}

// Member order matters: the files must exist before the library that reads them, and the root
// before BuildScreen fills it. Destruction runs in reverse, so the folder goes last.
struct Scene {
    BenchAssets files;
    AssetLibrary assets{files.Dir()};
    TextRenderer text;
    Node root{"root"};
    int nodes = BuildScreen(root);
};

void DrawScreen(benchmark::State& state) {
    log::SetStderrEnabled(false);
    // Static, so repeated calls and the other sizes reuse one tree and its caches.
    static Scene scene;
    int width = static_cast<int>(state.range(0));
    // Multiplying first keeps the integer division exact here: 750 gives 1334 and 1500 gives 2668.
    int height = width * 1334 / 750;
    render::SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    render::RendererPtr sdl(SDL_CreateSoftwareRenderer(target.get()));
    Renderer renderer(sdl.get(), scene.assets, scene.text);
    renderer.SetOutputSurface(target.get());
    renderer.Draw(scene.root);  // warm the caches
    // SDL queues render commands, so the warm-up's are carried out here and not in the first timed
    // frame.
    SDL_RenderFlush(sdl.get());
    long allocations = 0;
    bool still = state.range(1) != 0;
    for (auto _ : state) {
        // Read before Invalidate, so what that call allocates counts towards the frame too.
        long before = bench::Allocations();
        if (!still) renderer.Invalidate();
        renderer.Draw(scene.root);
        allocations += bench::Allocations() - before;
    }
    // These three figures describe the last frame alone, while the allocations below are a mean
    // over all iterations.
    state.counters["nodes"] = static_cast<double>(renderer.LastStats().nodes);
    state.counters["quads"] = static_cast<double>(renderer.LastStats().quads);
    state.counters["batches"] = static_cast<double>(renderer.LastStats().batches);
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
// Painted whole every frame (0), or standing still (1): the tree is walked and compared, nothing painted.
BENCHMARK(DrawScreen)->Args({750, 0})->Args({1500, 0})->Args({750, 1})->Unit(benchmark::kMillisecond);

// Only the walk over the tree: every graphic is outside the clip.
void TraverseCulledScreen(benchmark::State& state) {
    log::SetStderrEnabled(false);
    static Scene scene;
    Node root("root");
    Node& away = root.CreateChild("away");
    away.SetLocalPosition(5000, 0);
    // A clone leaves the scene's own tree in place for later calls; the shift of 5000 puts it far
    // right of the 750-wide output.
    away.AddChild(scene.root.Clone());
    render::SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 750, 1334, 32, SDL_PIXELFORMAT_ARGB8888));
    render::RendererPtr sdl(SDL_CreateSoftwareRenderer(target.get()));
    Renderer renderer(sdl.get(), scene.assets, scene.text);
    renderer.SetOutputSurface(target.get());
    for (auto _ : state) {
        renderer.Draw(root);
        SDL_RenderFlush(sdl.get());
    }
    state.counters["culled"] = static_cast<double>(renderer.LastStats().culled);
}
BENCHMARK(TraverseCulledScreen)->Unit(benchmark::kMillisecond);

// A label whose text changes every frame, as a countdown does: layout, rasterising and upload.
void ChangingText(benchmark::State& state) {
    log::SetStderrEnabled(false);
    TextRenderer text;
    render::SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
    render::RendererPtr sdl(SDL_CreateSoftwareRenderer(target.get()));
    TextStyle style;
    style.pixelSize = static_cast<int>(state.range(0));
    int tick = 0;
    for (auto _ : state) {
        text.NewFrame();
        // Wraps after an hour of seconds, so labels repeat after 3,600 passes; 754 gives "12:34".
        int s = tick++ % 3600;
        std::string label =
            std::to_string(s / 60) + ":" + std::to_string(s % 60 / 10) + std::to_string(s % 10);
        benchmark::DoNotOptimize(text.Get(sdl.get(), label, style));
    }
}
BENCHMARK(ChangingText)->Arg(32)->Arg(96)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vt
