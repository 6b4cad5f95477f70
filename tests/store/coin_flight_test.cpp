/*
 * Tests how coins travel to the counters and when they are counted. Fake coins are only a display:
 * the balance is paid when a session stops, while the copies fly to a counter that climbs from the
 * old balance. Real coins from CreateCoin change the balance itself as they land. The tests drive
 * the session fixture in small time steps and then compare balance, counter text and remaining
 * coin nodes.
 */
#include <gtest/gtest.h>

#include "platform/engine/Graphic.h"
#include "session/session_fixture.h"
#include "store/CoinFlight.h"
#include "store/ShopManagerScript.h"

namespace vantorel {
namespace {

using CoinFlightTest = testing::SessionFixture;

int CountNamed(vt::Node& root, const char* name) {
    std::vector<vt::Node*> found;
    root.FindAllNamed(name, found);
    return static_cast<int>(found.size());
}

TEST_F(CoinFlightTest, ASessionsCoinsAndBonusFlyIntoTheCounter) {
    // 500 points is a full meter, which the bonus requires; the next test shows that 499 is not
    // enough.
    St().hmPoints = 500;
    St().coins = 40;
    Start(ScriptTimer::STOPWATCH, 0);
    Run(7200, 1.f);  // two hours: 12 coins and a bonus of 3
    S().StopStudyYes();
    EXPECT_EQ(St().coins, 40 + 12 + 3);  // the balance is paid at once
    vt::Node& page = Ui("Study Accm UI");
    EXPECT_EQ(CountNamed(page, kFakeCoinName), 12);
    EXPECT_EQ(CountNamed(page, kFakeBonusCoinName), 3);
    std::vector<vt::Node*> bonus;
    page.FindAllNamed(kFakeBonusCoinName, bonus);
    EXPECT_EQ(bonus[0]->GetComponent<vt::Image>()->color, vt::Color::Rgb8(0, 255, 196));
    EXPECT_EQ(TextAt("Study Accm UI/FakeCoinCounter/FakeCoinText"), "40");  // counts up from the old balance
    // After 2.9 seconds the counter has reached 40 + 12 + 3 = 55, and 0.2 seconds later no flying
    // coin is left.
    Run(2.9, 0.02f);
    EXPECT_EQ(TextAt("Study Accm UI/FakeCoinCounter/FakeCoinText"), "55");
    Run(0.2, 0.02f);
    EXPECT_EQ(CountNamed(page, kFakeCoinName) + CountNamed(page, kFakeBonusCoinName), 0);
}

TEST_F(CoinFlightTest, NoBonusCoinsWhileTheMeterIsHiddenOrNotFull) {
    struct Case {
        bool shown;
        float points;
    } cases[] = {{false, 500}, {true, 499}};
    // The hidden meter is full and the shown one is a single point short, so each row fails just
    // one condition. Both the animation and the payment have to refuse.
    for (auto& c : cases) {
        St().happyMeterToggle = c.shown;
        St().hmPoints = c.points;
        int before = St().coins;
        S().Timer().hmBonusCoinsEarned = 3;
        ShopManagerScript::CreateFakeHMCoinAnimation(3);
        ShopManagerScript::AddHMCoins(3);
        EXPECT_EQ(CountNamed(Ui("Study Accm UI"), kFakeBonusCoinName), 0);
        EXPECT_EQ(St().coins, before);
    }
}

TEST_F(CoinFlightTest, ACoinCloseToItsTargetLandsInTheFirstStepAfterItsDelay) {
    Ui("Study Accm UI").SetActive(true);
    app->Frame(0.02f);
    ShopManagerScript::UpdateFakeCoinCounter();
    ShopManagerScript::CreateFakeCoinAnimation(1);
    std::vector<vt::Node*> coins;
    Ui("Study Accm UI").FindAllNamed(kFakeCoinName, coins);
    ASSERT_EQ(coins.size(), 1u);
    vt::Node* target = FakeCoinImageTrigger::Current();
    ASSERT_NE(target, nullptr);
    // The offset of 12 and 15 gives a distance of sqrt(144 + 225), about 19.2.
    coins[0]->SetScreenPosition(target->ScreenPosition() + vt::Vec2{12, 15});  // 19.2 units away
    coins[0]->GetComponent<FakeCoinGravitate>()->delay = 0.01f;
    // The landing destroys the node, so the check goes through a NodeRef, which then reads as
    // null, where the raw pointer would dangle.
    vt::NodeRef coin(coins[0]);
    // One fixed step: the delay runs out, the coin jumps onto the target, lands and is counted.
    app->Frame(0.02f);
    EXPECT_EQ(coin.Get(), nullptr);
    EXPECT_EQ(TextAt("Study Accm UI/FakeCoinCounter/FakeCoinText"), std::to_string(St().coins + 1));
}

TEST_F(CoinFlightTest, RealCoinsAddOneCoinEachAsTheyLand) {
    int before = St().coins;
    ShopManagerScript::CreateCoin(3);
    Run(3, 0.02f);
    EXPECT_EQ(St().coins, before + 3);
    EXPECT_EQ(TextAt("Menu UI/MenuCoinText"), std::to_string(before + 3));
    // The logged amount is 1 and not 3, which shows that the coins are saved one by one.
    EXPECT_TRUE(Logged("[Saving added coins: 1]"));
}

}  // namespace
}  // namespace vantorel
