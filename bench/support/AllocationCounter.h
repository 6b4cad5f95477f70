#pragma once
// Counts heap allocations of the whole benchmark binary, for the goals that say "no allocation per frame".
namespace bench {
long Allocations();
}
