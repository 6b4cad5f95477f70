#include "platform/random/Random.h"

#include <algorithm>
#include <cmath>

namespace vt {

float Random::Range(float a, float b) {
    if (a > b) std::swap(a, b);
    // Draw on a closed grid so that b itself is a possible outcome.
    std::uniform_int_distribution<std::uint32_t> d(0, 1u << 24);
    return a + (b - a) * (static_cast<float>(d(engine_)) / static_cast<float>(1u << 24));
}

int Random::RangeInt(int a, int b) {
    if (a > b) std::swap(a, b);
    std::uniform_int_distribution<int> d(a, b);
    return d(engine_);
}

}  // namespace vt
