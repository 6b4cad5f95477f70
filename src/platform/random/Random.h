#pragma once
// The one random source of the app, so that a seed (`--seed`) repeats a whole run.
#include <cstdint>
#include <random>

namespace vt {

class Random {
  public:
    explicit Random(std::uint64_t seed = std::random_device{}()) : engine_(seed) {}
    void Seed(std::uint64_t seed) { engine_.seed(seed); }
    // A real number from a to b; either bound may come out.
    float Range(float a, float b);
    // A whole number from a to b, both included.
    int RangeInt(int a, int b);

  private:
    std::mt19937_64 engine_;
};

}  // namespace vt
