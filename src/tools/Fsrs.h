#pragma once
// The FSRS spaced-repetition model: a card's memory as a stability (the days until recall falls to 90 %)
// and a difficulty (1 to 10), updated by each answer and the days since the one before.
// Parameters are the FSRS-6 defaults (21 weights) as published by the Open Spaced Repetition project.
#include <array>
#include <optional>

namespace vantorel::tools {

enum class Grade { Again = 1, Hard = 2, Good = 3, Easy = 4 };

struct Memory {
    double stability = 0;   // days
    double difficulty = 0;  // 1 to 10
};

class Fsrs {
  public:
    using Weights = std::array<double, 21>;
    static constexpr Weights kDefaultWeights = {0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194,
                                                0.001,  1.8722, 0.1666, 0.796,  1.4835, 0.0614, 0.2629,
                                                1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
    static constexpr double kDesiredRetention = 0.9;
    static constexpr int kMaxIntervalDays = 36500;

    explicit Fsrs(const Weights& w = kDefaultWeights);

    // The memory after an answer: `before` is empty for a card's first answer; `elapsedDays` counts whole
    // days since the last one (0 for an answer on the same day).
    Memory Next(const std::optional<Memory>& before, Grade grade, int elapsedDays) const;
    // The chance of recall `elapsedDays` after the last answer.
    double Retrievability(double elapsedDays, double stability) const;
    // Whole days until recall is expected to fall to the desired retention, at least 1.
    int IntervalDays(double stability) const;

  private:
    double InitialDifficulty(Grade g) const;
    double NextDifficulty(double d, Grade g) const;

    Weights w_;
    double decay_, factor_;
};

}  // namespace vantorel::tools
