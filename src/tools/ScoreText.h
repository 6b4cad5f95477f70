#pragma once
// Quiz scores as the flashcard screens show them: a share 0..1 as a whole percentage in the device's
// culture, halves rounded away from zero (0.125 shows "13%", -0.125 "-13%").
#include <string>

namespace vantorel {

// The whole number of percent: the share times 100 (in 32-bit floats), halves away from zero.
long long WholePercent(float share);
// That number in the culture's digits and minus sign, followed by "%".
std::string PercentText(float share, const std::string& locale = "");

}  // namespace vantorel
