// The room at its fullest: every room item owned and in the room. One main-screen frame (update and
// software draw into a kept renderer), one frame of a drag with its preview, and bringing the room in
// line with the whole owned list.
// Goals: a frame with the drag preview within 2× the furnished frame without it (a frame whose
// pictures overflow the picture cache and are rasterised again costs 10× or more); DisplayOwnedItems
// over the whole catalogue under 1 ms, well inside a frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

#include "core/Script.h"
#include "platform/render/RenderSystem.h"
#include "store/Catalogue.h"
#include "support/BenchApp.h"
#include "support/KeptRenderer.h"

namespace {

using bench::KeptRenderer;

// The app on its main screen, first-run panels closed, owning every catalogue item; every room item
// is in the room, spread over a grid, with one wallpaper.
struct FurnishedRoom {
    bench::BenchApp bench{"room"};

    // `items`: how many room items to place (all of them by default); `effects`: whether the five
    // room-filling effects are among them, or only the rain.
    explicit FurnishedRoom(int items = 1000, bool allEffects = true) {
        if (!bench.Ok()) return;
        vantorel::Script* script = vantorel::Script::Instance();
        for (auto* panel : {"BunnyNamePromptUI", "HappyMeterPromptUI", "Tutorial", "Announcement",
                            "MochletPromo", "LanguageSelectionUI"})
            if (vt::Node* n = vantorel::Session().FindUI()->Find(panel)) n->SetActive(false);
        auto& owned = vantorel::Script::state().ownedItems;
        owned.clear();
        int slot = 0;
        bool wallpaper = false;
        for (const vantorel::CatalogueItem& item : vantorel::Catalogue::Get().Items()) {
            vantorel::PlayerOwnedItem r{.name = item.name, .category = item.category};
            if (item.category == "wallpaper") {
                r.visible = !wallpaper;
                wallpaper = true;
            } else if (item.category == "animated_undraggable") {
                r.visible = allEffects || item.name == "rain";
            } else if (item.category != "buncolor" && slot < items) {
                r.visible = true;
                r.x = -300.f + 100.f * static_cast<float>(slot % 7);
                r.y = -500.f + 90.f * static_cast<float>((slot / 7) % 12);
                r.scaleX = r.scaleY = 0.6f;
                ++slot;
            }
            owned.push_back(r);
        }
        script->DisplayOwnedItems();
        bench.App().Frame(1.f / 60.f);
    }
    bool Ok() const { return bench.Ok(); }
    vantorel::AppRuntime& App() { return bench.App(); }
};

// The benchmark's frames in the furnished room (after `setUp`), each drawn into a kept renderer;
// `beforeDraw` runs between the update and the draw.
void FurnishedFrames(benchmark::State& state, const std::function<void()>& setUp,
                     const std::function<void(KeptRenderer&)>& beforeDraw, int items = 1000,
                     bool allEffects = true) {
    vt::RenderSystem system;
    FurnishedRoom room(items, allEffects);
    if (!room.Ok()) return state.SkipWithError("the app did not start");
    if (setUp) setUp();
    KeptRenderer draw(room.App());
    draw.Draw(room.App());
    double repainted = 0, painted = 0;
    for (auto _ : state) {
        room.App().Frame(1.f / 60.f);
        if (beforeDraw) beforeDraw(draw);
        draw.Draw(room.App());
        repainted += static_cast<double>(draw.renderer->LastStats().damagePixels);
        painted += draw.renderer->LastStats().painted;
    }
    // Means over the frames measured: one frame's figures spread widely as particles cross.
    const double frames = std::max<double>(1, static_cast<double>(state.iterations()));
    state.counters["repainted_px"] = repainted / frames;
    state.counters["painted_quads"] = painted / frames;
    state.counters["items"] = static_cast<double>(vantorel::Script::state().ownedItems.size());
}

void BM_RoomFurnishedFrame(benchmark::State& state) {
    FurnishedFrames(state, {}, {});
}
BENCHMARK(BM_RoomFurnishedFrame)->Unit(benchmark::kMillisecond);

// An ordinary room: 30 items, a wallpaper and the rain falling over them.
void BM_RoomWithRain(benchmark::State& state) {
    FurnishedFrames(state, {}, {}, 30, false);
}
BENCHMARK(BM_RoomWithRain)->Unit(benchmark::kMillisecond);

// The worst case: every pixel painted again each frame, as after a resize or with a new panel over all.
void BM_RoomFurnishedRepaintAll(benchmark::State& state) {
    FurnishedFrames(state, {}, [](KeptRenderer& draw) { draw.renderer->Invalidate(); });
}
BENCHMARK(BM_RoomFurnishedRepaintAll)->Unit(benchmark::kMillisecond);

// The bunny in its most animated colour (twinkling sparkles and a breathing aura) in the full room.
void BM_RoomFurnishedShiningBunny(benchmark::State& state) {
    FurnishedFrames(state,
                    [] {
                        vantorel::Script::Instance()->Bunny().bunnyColorState = "diamondBun";
                        vantorel::Script::Instance()->SetBunAppearance("happy", "");
                    },
                    {});
}
BENCHMARK(BM_RoomFurnishedShiningBunny)->Unit(benchmark::kMillisecond);

// A finger holds an item, still (0) or moving every frame (1): the item and its preview follow it.
void BM_RoomDragFrame(benchmark::State& state) {
    vt::RenderSystem system;
    FurnishedRoom room;
    if (!room.Ok()) return state.SkipWithError("the app did not start");
    vantorel::AppRuntime& app = room.App();
    vt::Node* held = vantorel::Session().FindUI()->Find("DraggableItems/pizza");
    if (!held) return state.SkipWithError("no pizza in the room");
    vt::Vec2 from = held->ScreenPosition();
    app.World().GetInput().PushDown(0, from);
    app.Frame(1.f / 60.f);
    if (!vantorel::Session().dragging) return state.SkipWithError("the item was not taken");
    KeptRenderer draw(app);
    draw.Draw(app);
    int step = 0;
    bool moving = state.range(0) != 0;
    for (auto _ : state) {
        float dx = moving ? static_cast<float>(step++ % 40) * 4.f : 0.f;
        if (moving) app.World().GetInput().PushMove(0, {from.x + dx, from.y + dx / 2});
        app.Frame(1.f / 60.f);
        draw.Draw(app);
    }
    state.counters["repainted_px"] = static_cast<double>(draw.renderer->LastStats().damagePixels);
    state.counters["boxes"] = draw.renderer->LastStats().damageRects;
    state.counters["picture_MB"] = static_cast<double>(draw.assets.CachedBytes()) / (1 << 20);
    app.World().GetInput().PushUp(0, from);
    app.Frame(1.f / 60.f);
}
BENCHMARK(BM_RoomDragFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DisplayOwnedItems(benchmark::State& state) {
    FurnishedRoom room;
    if (!room.Ok()) return state.SkipWithError("the app did not start");
    vantorel::Script* script = vantorel::Script::Instance();
    for (auto _ : state) script->DisplayOwnedItems();
    state.counters["records"] = static_cast<double>(vantorel::Script::state().ownedItems.size());
}
BENCHMARK(BM_DisplayOwnedItems)->Unit(benchmark::kMicrosecond);

}  // namespace
