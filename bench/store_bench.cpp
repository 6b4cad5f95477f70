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
#include "support/BenchApp.h"

namespace {

// The app on its main screen, owning `owned` items of the catalogue (every third one) so that the
// owned look-ups have work to do.
struct StoreApp {
    bench::BenchApp app{"store"};

    explicit StoreApp(long owned) {
        if (!app.Ok()) return;
        const auto& items = vantorel::Catalogue::Get().Items();
        for (std::size_t i = 0;
             i < items.size() && static_cast<long>(vantorel::Script::state().ownedItems.size()) < owned;
             i += 3)
            vantorel::Script::state().ownedItems.push_back(
                {.name = items[i].name, .category = items[i].category});
    }
    vantorel::ShopManagerScript* Shop() const {
        return app.Ok() ? vantorel::ShopManagerScript::Instance() : nullptr;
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
