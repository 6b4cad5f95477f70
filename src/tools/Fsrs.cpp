/*
 * Computes the FSRS memory model for spaced repetition. `Next` turns a card's former stability and
 * difficulty, the grade and the days elapsed into a new `Memory`, and `IntervalDays` turns a
 * stability into the wait before the next review. Both rest on one forgetting curve, fixed by the
 * weights at construction; no card's state is kept here.
 */
#include "tools/Fsrs.h"

#include <algorithm>
#include <cmath>

namespace vantorel::tools {
namespace {

constexpr double kMinStability = 0.001;

double ClampDifficulty(double d) {
    return std::clamp(d, 1.0, 10.0);
}

double G(Grade g) {
    return static_cast<double>(static_cast<int>(g));
}

}  // namespace

// `factor_` makes recall exactly 0.9 when the days elapsed equal the stability. It reads `decay_`,
// which must therefore be declared before it.
Fsrs::Fsrs(const Weights& w) : w_(w), decay_(-w[20]), factor_(std::pow(0.9, 1.0 / decay_) - 1.0) {}

double Fsrs::Retrievability(double elapsedDays, double stability) const {
    return std::pow(1.0 + factor_ * elapsedDays / stability, decay_);
}

// Solves `Retrievability` for the days. A result that rounds to 0 becomes 1.
int Fsrs::IntervalDays(double stability) const {
    const double days = stability / factor_ * (std::pow(kDesiredRetention, 1.0 / decay_) - 1.0);
    return static_cast<int>(std::clamp(std::round(days), 1.0, static_cast<double>(kMaxIntervalDays)));
}

// Unclamped: the mean reversion pulls towards the easy answer's starting difficulty as the formula has it,
// even where that lies below 1.
double Fsrs::InitialDifficulty(Grade g) const {
    return w_[4] - std::exp(w_[5] * (G(g) - 1.0)) + 1.0;
}

double Fsrs::NextDifficulty(double d, Grade g) const {
    const double delta = -w_[6] * (G(g) - 3.0);
    // The step shrinks as difficulty nears 10: full at 1, none at 10.
    const double damped = d + delta * (10.0 - d) / 9.0;
    return ClampDifficulty(w_[7] * InitialDifficulty(Grade::Easy) + (1.0 - w_[7]) * damped);
}

Memory Fsrs::Next(const std::optional<Memory>& before, Grade grade, int elapsedDays) const {
    Memory m;
    if (!before) {
        // The first weights are starting stabilities, indexed by grade from 1.
        m.stability = std::max(w_[static_cast<int>(grade) - 1], kMinStability);
        m.difficulty = ClampDifficulty(InitialDifficulty(grade));
        return m;
    }
    const double s = before->stability, d = before->difficulty;
    if (elapsedDays <= 0) {
        // Within the day: a small step that only the short-term weights set.
        double increase = std::exp(w_[17] * (G(grade) - 3.0 + w_[18])) * std::pow(s, -w_[19]);
        if (grade >= Grade::Good) increase = std::max(increase, 1.0);
        m.stability = s * increase;
    } else {
        const double r = Retrievability(elapsedDays, s);
        if (grade == Grade::Again) {
            const double longTerm = w_[11] * std::pow(d, -w_[12]) * (std::pow(s + 1.0, w_[13]) - 1.0) *
                                    std::exp(w_[14] * (1.0 - r));
            m.stability = std::min(longTerm, s / std::exp(w_[17] * w_[18]));
        } else {
            const double hard = grade == Grade::Hard ? w_[15] : 1.0;
            const double easy = grade == Grade::Easy ? w_[16] : 1.0;
            // At full recall the bracket is 0 and stability stays; the lower the recall, the
            // larger the gain.
            m.stability = s * (std::exp(w_[8]) * (11.0 - d) * std::pow(s, -w_[9]) *
                                   (std::exp(w_[10] * (1.0 - r)) - 1.0) * hard * easy +
                               1.0);
        }
    }
    // Keeps later divisions and negative powers away from zero.
    m.stability = std::max(m.stability, kMinStability);
    m.difficulty = NextDifficulty(d, grade);
    return m;
}

}  // namespace vantorel::tools
