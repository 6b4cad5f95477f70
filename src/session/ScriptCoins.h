#pragma once
// Coins for a finished session and the accumulation page that shows them.
#include "core/ScriptPart.h"
#include "platform/engine/Coroutine.h"

namespace vantorel {

class ScriptTimer;
class SessionHost;

class ScriptCoins : public ScriptPart {
  public:
    ScriptCoins(AppSession& session, vt::Component& owner, ScriptTimer& timer, SessionHost& host)
        : ScriptPart(session, owner), timer_(timer), host_(host) {}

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
    ScriptTimer& timer_;
    SessionHost& host_;
};

}  // namespace vantorel
