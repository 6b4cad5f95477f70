// The music player's memory while a track plays: the tracks stream from disk, so loading all sixteen
// costs a little decoder state each, and playing adds nothing however long it goes on. Mixed through
// SDL's file-writing audio driver, as fast as the processor goes (tests/support/DiskAudio.h).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

#include "platform/audio/MixerTrackPlayer.h"
#include "platform/log/Log.h"
#include "support/DiskAudio.h"

namespace {

const std::filesystem::path kMusic = std::filesystem::path(VT_ASSET_DIR) / "music";
const char* kTracks[] = {"clock_ticking.ogg",         "crackling_fire.ogg",  "forest_rain.ogg",
                         "city_thunder.ogg",          "lapping_waves.ogg",   "midnight_crickets.ogg",
                         "relaxing_piano_mix.ogg",    "spring_lofi_mix.ogg", "soft_piano_strings_mix.ogg",
                         "peaceful_universe_mix.ogg", "lofi_beats_mix.ogg",  "chill_bop_mix.ogg",
                         "electronic_chill_mix.ogg",  "lofi_synth_mix.ogg",  "edm_mix.ogg",
                         "tropical_house_mix.ogg"};

// All sixteen tracks opened, as the screen does when it is first shown.
void BM_MusicLoadAllTracks(benchmark::State& state) {
    vt::log::SetStderrEnabled(false);
    vantorel::testing::DiskAudio audio("/dev/null");
    std::int64_t added = 0;
    for (auto _ : state) {
        std::int64_t before = vantorel::testing::HeapInUse();
        vt::MixerTrackPlayer player(kMusic);
        std::string error;
        for (const char* t : kTracks) benchmark::DoNotOptimize(player.Load(t, &error));
        added = vantorel::testing::HeapInUse() - before;
    }
    state.counters["heapKiB"] = static_cast<double>(added) / 1024;
}
BENCHMARK(BM_MusicLoadAllTracks)->Unit(benchmark::kMillisecond);

// A 107-second mix played for two minutes of audio (once round its loop).
void BM_MusicMemoryWhilePlaying(benchmark::State& state) {
    vt::log::SetStderrEnabled(false);
    vantorel::testing::DiskAudio audio("/dev/null");
    std::int64_t growth = 0, atStart = 0;
    for (auto _ : state) {
        vt::MixerTrackPlayer player(kMusic);
        std::string error;
        int id = player.Load("relaxing_piano_mix.ogg", &error);
        player.SetLooping(id, true);
        player.Play(id);
        vantorel::testing::MixUntil([&] { return player.Current().position > 1; });
        atStart = vantorel::testing::HeapInUse();
        std::int64_t most = atStart;
        bool wrapped = false;
        vantorel::testing::MixUntil([&] {
            most = std::max(most, vantorel::testing::HeapInUse());
            double at = player.Current().position;
            wrapped = wrapped || at < 1;
            return wrapped && at > 13;
        });
        growth = most - atStart;
        player.PauseAll();
    }
    state.counters["heapGrowthKiB"] = static_cast<double>(growth) / 1024;
    state.counters["audioSeconds"] = 120;
}
BENCHMARK(BM_MusicMemoryWhilePlaying)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
