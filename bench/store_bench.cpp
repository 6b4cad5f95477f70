// The store's grid work with the installed catalogue: building the tab lists (done at start and on a
// forced refresh) and laying out the biggest tab (done on every tab tap and filter change).
// Goals: a rebuild well inside one 60 fps frame (under 2 ms), a layout under 0.2 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/AppRuntime.h"
#include "core/Script.h"
#include "platform/log/Log.h"
#include "store/Catalogue.h"
#include "store/ShopManagerScript.h"

namespace {

// The app on its main screen, owning `owned` items of the catalogue (every third one) so that the
// owned look-ups have work to do.
struct StoreApp {
    std::filesystem::path dir;
    std::unique_ptr<vantorel::AppRuntime> app;

    explicit StoreApp(long owned) {
        vt::log::SetStderrEnabled(false);
        dir = std::filesystem::temp_directory_path() / ("vantorel-bench-store-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        vantorel::Script::state.reset();
        vantorel::Options o;
        o.headless = o.driver = true;
        o.dataDir = dir;
        o.clock = vt::DateTime::ParseIso("2026-03-14T09:00:00");
        app = std::make_unique<vantorel::AppRuntime>(o);
        std::string error;
        if (!app->Start(&error)) return;
        for (int i = 0; i < 200 && !(app->Platform().app.sceneIndex == 1 && vantorel::Script::state); ++i)
            app->Frame(1.f / 60.f);
        app->Frame(1.f / 60.f);
        const auto& items = vantorel::Catalogue::Get().Items();
        for (std::size_t i = 0;
             i < items.size() && static_cast<long>(vantorel::Script::state->ownedItems.size()) < owned;
             i += 3)
            vantorel::Script::state->ownedItems.push_back(
                {.name = items[i].name, .category = items[i].category});
    }
    ~StoreApp() {
        app.reset();
        vantorel::Script::state.reset();
        std::filesystem::remove_all(dir);
    }
    vantorel::ShopManagerScript* Shop() const {
        return app ? vantorel::ShopManagerScript::Instance() : nullptr;
    }
};

void BM_StoreBuildTabLists(benchmark::State& state) {
    StoreApp store(state.range(0));
    vantorel::ShopManagerScript* shop = store.Shop();
    if (!shop) return state.SkipWithError("the app did not start");
    for (auto _ : state) shop->InitializeStoreItemButtons();
    state.counters["items"] = static_cast<double>(vantorel::Catalogue::Get().Items().size());
}
BENCHMARK(BM_StoreBuildTabLists)->Arg(0)->Arg(150)->Unit(benchmark::kMicrosecond);

// The office tab is the longest (137 items): every filter change lays it out again.
void BM_StoreLayoutBiggestTab(benchmark::State& state) {
    StoreApp store(state.range(0));
    vantorel::ShopManagerScript* shop = store.Shop();
    if (!shop) return state.SkipWithError("the app did not start");
    const char* filters[] = {"unfiltered", "notowned", "owned"};
    const char* filter = filters[state.range(1)];
    shop->OpenShop();
    const auto& office = shop->TabList("office");
    for (auto _ : state) shop->UpdateScrollableList(office, filter);
    state.counters["listed"] = static_cast<double>(office.size());
}
BENCHMARK(BM_StoreLayoutBiggestTab)
    ->Args({0, 0})
    ->Args({150, 1})
    ->Args({150, 2})
    ->ArgNames({"owned", "filter"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
