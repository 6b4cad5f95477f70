#pragma once
// The daily luck reward's prize table: mostly a coin and a carrot, with small chances of a large win, an
// extra try or the rare bunny colour.
#include <cstdint>
#include <string>

namespace vt {
class Random;
}

namespace vantorel {

struct DailyLuckPrize {
    std::int32_t coins = 0;
    std::int32_t carrots = 0;
    std::string customPrize;  // "", "extraTry" or "rareSkin"
};

// Six draws from `random`, always in the same order, so that a seed repeats the prizes.
DailyLuckPrize DrawDailyLuckPrize(vt::Random& random);

}  // namespace vantorel
