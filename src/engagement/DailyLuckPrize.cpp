/*
 * Draws coins and carrots separately, lets rarer draws replace those amounts, then picks at most
 * one custom prize.
 */
#include "engagement/DailyLuckPrize.h"

#include "platform/random/Random.h"

namespace vantorel {

DailyLuckPrize DrawDailyLuckPrize(vt::Random& random) {
    DailyLuckPrize prize;
    const float r = random.Range(0, 1);
    prize.coins = random.RangeInt(0, 99) == 0 ? random.RangeInt(0, 100) : 1;
    prize.carrots = random.RangeInt(0, 99) == 0 ? random.RangeInt(0, 50) : 1;
    if (random.RangeInt(0, 1199) == 0) prize.coins = random.RangeInt(0, 500);
    if (random.RangeInt(0, 1199) == 0) prize.carrots = random.RangeInt(0, 500);
    // The skin is tested first: r = 0.9 gives the extra try only when this draw is not 0.
    if (random.RangeInt(0, 1299) == 0) {
        prize.customPrize = "rareSkin";
    } else if (r >= 0.88f) {
        prize.customPrize = "extraTry";
    }
    return prize;
}

}  // namespace vantorel
