#pragma once
// The basic login (screen `AccountUI`): an account of user name, password and hint on the account
// server, its log-in lock after five failures, and the login this device remembers.
#include <string>

#include "core/ScriptPart.h"

namespace vantorel {

class ControlBinder;

class ScriptAccount : public ScriptPart {
  public:
    using ScriptPart::ScriptPart;

    static constexpr int kMaxLoginAttempts = 5;
    static constexpr double kLockMinutes = 10;

    void AccountUIToggle(bool on);
    void SignupUIButton();
    void SignupClose();
    void ForgotButton();
    void ResetClose();
    void RegisterButton();
    void LoginButton();
    vt::Task Register();
    vt::Task Login();
    vt::Task LoginRedirect(float delay);
    vt::Task RevealHint();
    void ResetLoginAttempts();
    void LogOffButton();

    void BindControls(ControlBinder& bind);
};

}  // namespace vantorel
