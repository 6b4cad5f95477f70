/*
 * Two parallel tables, colours and their English names, are read through a 1-based index that is
 * shifted down by one at each lookup.
 */
#include "stats/SessionColors.h"

namespace vantorel {
namespace {
constexpr std::array<SessionColor, 15> kTable = {{
    {255, 218, 252},
    {255, 155, 228},
    {255, 0, 103},
    {159, 138, 255},
    {58, 0, 123},
    {59, 69, 255},
    {100, 159, 255},
    {0, 250, 255},
    {134, 255, 151},
    {165, 195, 165},
    {0, 94, 16},
    {236, 255, 196},
    {255, 197, 124},
    {188, 101, 0},
    {255, 97, 97},
}};
// In the order of kTable: entry 9 of both belongs to index 10, Sage at 165, 195, 165.
constexpr std::array<const char*, 15> kNames = {"Blush",  "Pink", "Raspberry", "Lavender", "Indigo",
                                                "Blue",   "Sky",  "Aqua",      "Mint",     "Sage",
                                                "Forest", "Lime", "Apricot",   "Amber",    "Coral"};
}  // namespace

bool IsSessionColorIndex(int index) {
    return index >= 1 && index <= 15;
}

const char* SessionColorName(int index) {
    return IsSessionColorIndex(index) ? kNames[static_cast<std::size_t>(index - 1)] : "Unknown";
}

// The fallback is chosen before the subtraction, so an index of 0 or 99 reads entry 9.
SessionColor SessionColorFor(int index) {
    return kTable[static_cast<std::size_t>((IsSessionColorIndex(index) ? index : kDefaultSessionColor) - 1)];
}

}  // namespace vantorel
