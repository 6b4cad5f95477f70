#pragma once
// Coins for a finished session and the accumulation page that shows them.
#include "platform/engine/Coroutine.h"

namespace vantorel {

class Script;

class ScriptCoins {
  public:
    void CoinsEarnedCalculate();
    void ShowAccumulationPageUIAndUpdateDoubleRedeemedCoins();
    void UpdateAccmPageNumbers();
    void WatchDoubleCoinButton();
    // Run by the rewarded-ad handler once an ad shown for "doubleCoin" has earned its reward.
    void DoubleCoinGrant();
    void AccmPageHomeButton();
    void AccmPageHideAllAdContainers();
    vt::Task PlayCoinAudio(bool forcePlay);
    // Starts PlayCoinAudio as a waiting sequence of the main controller.
    void StartPlayCoinAudio(bool forcePlay);
    void PlayHMBonusCoinAudio();

    // The bonus for a session's gross coins.
    static int HMBonusFor(int grossCoins);

  private:
    Script& self();
};

}  // namespace vantorel
