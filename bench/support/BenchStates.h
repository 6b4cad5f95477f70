#pragma once
// Saved states the benchmarks share, and a data folder that holds one.
#include <cstdint>
#include <filesystem>

#include "core/state/State.h"

namespace bench {

// A state as a long-time user has it: a few hundred items, a year of legends and `blocks` recorded
// sessions.
vantorel::State MakeState(std::int64_t blocks);
// The same with every room item of the catalogue owned and in the room, spread over a grid, and one
// wallpaper; the first-run panels done.
vantorel::State FurnishedState(std::int64_t blocks);
// A data folder whose store holds `state` (made fresh).
bool WriteDataFolder(const std::filesystem::path& folder, const vantorel::State& state);

}  // namespace bench
