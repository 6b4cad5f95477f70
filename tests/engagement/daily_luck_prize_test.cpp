// The daily luck prize table over many seeded draws: each outcome comes about as often as its odds say.
#include <gtest/gtest.h>

#include <cmath>

#include "engagement/DailyLuckPrize.h"
#include "platform/random/Random.h"

namespace vantorel {
namespace {

TEST(DailyLuckPrize, OutcomesComeAsOftenAsTheirOdds) {
    constexpr int kDraws = 1'000'000;
    vt::Random random(20260314);
    int rare = 0, extra = 0, oneCoin = 0, smallCoinWin = 0, bigCoinWin = 0, oneCarrot = 0, bigCarrotWin = 0;
    double coins = 0, carrots = 0;
    for (int i = 0; i < kDraws; ++i) {
        DailyLuckPrize p = DrawDailyLuckPrize(random);
        ASSERT_GE(p.coins, 0);
        ASSERT_LE(p.coins, 500);
        ASSERT_GE(p.carrots, 0);
        ASSERT_LE(p.carrots, 500);
        rare += p.customPrize == "rareSkin";
        extra += p.customPrize == "extraTry";
        ASSERT_TRUE(p.customPrize.empty() || p.customPrize == "rareSkin" || p.customPrize == "extraTry");
        oneCoin += p.coins == 1;
        smallCoinWin += p.coins >= 2 && p.coins <= 100;
        bigCoinWin += p.coins > 100;
        oneCarrot += p.carrots == 1;
        bigCarrotWin += p.carrots > 50;
        coins += p.coins;
        carrots += p.carrots;
    }
    // Each share is checked to within five standard deviations of its count.
    auto expectShare = [&](int count, double p, const char* what) {
        double expected = p * kDraws;
        double sd = std::sqrt(kDraws * p * (1 - p));
        EXPECT_NEAR(count, expected, 5 * sd) << what;
    };
    const double noBigWin = 1199.0 / 1200;
    expectShare(rare, 1.0 / 1300, "the rare bunny");
    expectShare(extra, (1299.0 / 1300) * 0.12, "an extra try");
    // One coin unless the 1-in-100 or the 1-in-1200 draw hits (each can still give exactly 1).
    expectShare(oneCoin, noBigWin * (0.99 + 0.01 / 101) + (1.0 / 1200) / 501, "one coin");
    expectShare(smallCoinWin, noBigWin * 0.01 * 99 / 101 + (1.0 / 1200) * 99 / 501, "2 to 100 coins");
    expectShare(bigCoinWin, (1.0 / 1200) * 400 / 501, "more than 100 coins");
    expectShare(oneCarrot, noBigWin * (0.99 + 0.01 / 51) + (1.0 / 1200) / 501, "one carrot");
    expectShare(bigCarrotWin, (1.0 / 1200) * 450 / 501, "more than 50 carrots");
    // The means, with the tails: 0.99 + 0.01 x 50 coins and 0.99 + 0.01 x 25 carrots, or 250 on a big win.
    EXPECT_NEAR(coins / kDraws, noBigWin * 1.49 + 250.0 / 1200, 0.05);
    EXPECT_NEAR(carrots / kDraws, noBigWin * 1.24 + 250.0 / 1200, 0.05);
}

}  // namespace
}  // namespace vantorel
