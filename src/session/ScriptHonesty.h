#pragma once
// Honesty mode: the question on coming back to a running session, and the penalty wheel behind the
// answer "distracted".
#include <cstdint>

#include "core/ScriptPart.h"
#include "platform/engine/Coroutine.h"

namespace vantorel {

class ControlBinder;
class ScriptTimer;
class SessionHost;

class ScriptHonesty : public ScriptPart {
  public:
    ScriptHonesty(AppSession& session, vt::Component& owner, ScriptTimer& timer, SessionHost& host)
        : ScriptPart(session, owner), timer_(timer), host_(host) {}

    // Set when a rewarded ad that sent the app to the background has closed: the return from it is no
    // return from a distraction. Only the first return after it is excused.
    bool adClosedRecently = false;

    // Asks whether the user was studying while away, when honesty mode is on and the session runs.
    void ShowHonestyModePrompt();
    void HonestyModeStudying();
    // Stops a spin in progress, wheel included, and spins anew.
    void HonestyModeDistracted();
    // The spin: the wheel page, a second's pause, the torque, and the penalty once the wheel rests.
    vt::Task SpinTheHonestyModeWheel();
    // The penalty of the sector the wheel rests in; too few coins take nothing.
    void HonestyModePunishment(float angle);
    bool Spinning() const;

    void BindControls(ControlBinder& bind);

  private:
    void TakeCoins(int coins);
    // Shows a rewarded ad for "honestyModeAd" when one is loaded; false otherwise.
    bool ShowHonestyAd();

    ScriptTimer& timer_;
    SessionHost& host_;
    std::uint64_t spin_ = 0;
};

}  // namespace vantorel
