// Quiz shares as shown: whole percentages, halves away from zero, never "-0%".
#include <gtest/gtest.h>

#include <cstdio>

#include "tools/ScoreText.h"

namespace vantorel {
namespace {

TEST(ScoreText, RoundsHalvesAwayFromZeroWhereFormattedPrintingTakesThemToEven) {
    struct Case {
        float share;
        const char* shown;
    } cases[] = {
        {0.125f, "13%"},     // 1 of 8
        {-0.125f, "-13%"},   // an improvement from 1 of 8 to none
        {0.025f, "3%"},      // 1 of 40
        {0.375f, "38%"},     // 3 of 8
        {2.f / 3.f, "67%"},  //
        {1.f / 3.f - 2.f / 3.f, "-33%"},
        {0.f, "0%"},
        {1.f, "100%"},
        {-1.f, "-100%"},
        {-0.004f, "0%"},  // rounds to nothing: no minus sign
        {0.0049f, "0%"},
    };
    for (const Case& c : cases) EXPECT_EQ(PercentText(c.share, "en_US"), c.shown) << c.share;

    // What the standard formatting would have shown for the first case.
    char even[16];
    std::snprintf(even, sizeof even, "%.0f", static_cast<double>(0.125f * 100.f));
    EXPECT_STREQ(even, "12");
}

TEST(ScoreText, UsesTheCulturesDigitsAndNoGrouping) {
    EXPECT_EQ(PercentText(0.125f, "de_DE"), "13%");
    EXPECT_EQ(PercentText(0.125f, "ar_EG"), "\u0661\u0663%");  // Arabic-Indic digits
    EXPECT_EQ(WholePercent(123.45f), 12345);
    EXPECT_EQ(PercentText(123.45f, "en_US"), "12345%");
}

}  // namespace
}  // namespace vantorel
