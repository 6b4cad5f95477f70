/*
 * Runs the account screen: buttons switch between its panels, and coroutines send register, login
 * and hint requests to the account server. Each request reads its fields in one guarded step,
 * posts them, waits for the reply and shows the result in a second guarded step. The failure count
 * and the start of the lock live in the preferences, apart from the screen. The logged-in panel
 * also takes its user name from there, not from the form.
 */
#include "online/ScriptAccount.h"

#include <fmt/format.h>

#include <charconv>

#include "core/ControlBinder.h"
#include "online/AccountServer.h"
#include "online/OnlineUi.h"
#include "platform/Platform.h"
#include "platform/engine/Guarded.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/time/Clock.h"
#include "platform/time/Ticks.h"

namespace vantorel {
namespace {

using online::InputText;
using online::SetInteractable;
using online::SetText;

constexpr const char* kLoginAttempts = "loginAttempts";
constexpr const char* kLoginAttemptsDate = "loginAttemptsDate";

// Looked up on every call, so it follows the platform in force, which must have a preference
// store.
vt::PreferenceStore& Prefs() {
    return *vt::Platform::Current().prefs;
}

}  // namespace

// The handlers capture `this`, so the object must outlive the bindings.
void ScriptAccount::BindControls(ControlBinder& bind) {
    bind.Click("Cloud/Login/AccountUIToggle(true)", [this] { AccountUIToggle(true); });
    bind.Click("Cloud/Loggedin/AccountUIToggle(true)", [this] { AccountUIToggle(true); });
    bind.Click("AccountUI/AccountUIToggle(false)", [this] { AccountUIToggle(false); });
    bind.Click("AccountUI/login/SignupUIButton", [this] { SignupUIButton(); });
    bind.Click("AccountUI/login/ForgotButton", [this] { ForgotButton(); });
    bind.Click("AccountUI/login/loginButton", [this] { LoginButton(); });
    bind.Click("AccountUI/signup/SignupClose", [this] { SignupClose(); });
    bind.Click("AccountUI/signup/registerbutton", [this] { RegisterButton(); });
    bind.Click("AccountUI/reset/ResetClose", [this] { ResetClose(); });
    bind.Click("AccountUI/loggedin/LogOffButton", [this] { LogOffButton(); });
}

void ScriptAccount::AccountUIToggle(bool on) {
    vt::Guarded("Account UI Toggle", [&] { Find("AccountUI").SetActive(on); });
    // A remembered login skips the form: the delay of 0 swaps the panels a frame later.
    if (on && LoginRemembered()) StartTask(LoginRedirect(0));
}

void ScriptAccount::SignupUIButton() {
    vt::Guarded("Signup UI Button", [&] {
        Find("AccountUI/login").SetActive(false);
        Find("AccountUI/signup").SetActive(true);
        // A successful registration leaves this button disabled, so opening the panel has to
        // enable it again.
        SetInteractable(Find("AccountUI/signup/registerbutton"), true);
    });
}

void ScriptAccount::SignupClose() {
    vt::Guarded("Signup Close", [&] {
        Find("AccountUI/signup").SetActive(false);
        Find("AccountUI/login").SetActive(true);
    });
}

void ScriptAccount::ForgotButton() {
    vt::Guarded("Forgot Button", [&] {
        Find("AccountUI/login").SetActive(false);
        Find("AccountUI/reset").SetActive(true);
    });
}

void ScriptAccount::ResetClose() {
    vt::Guarded("Reset Close", [&] {
        Find("AccountUI/login").SetActive(true);
        Find("AccountUI/reset").SetActive(false);
    });
}

void ScriptAccount::RegisterButton() {
    StartTask(Register());
}

void ScriptAccount::LoginButton() {
    StartTask(Login());
}

vt::Task ScriptAccount::Register() {
    std::string username, password, hint;
    bool send = false;
    vt::Guarded("Register", [&] {
        username = InputText(Find("AccountUI/signup/Username"));
        password = InputText(Find("AccountUI/signup/Password"));
        hint = InputText(Find("AccountUI/signup/PasswordHint"));
        if (username.empty() || password.empty() || hint.empty()) {
            SetText(Find("AccountUI/signup/message"), "Missing register information.");
            return;
        }
        SetText(Find("AccountUI/signup/message"), "Registering...");
        SetInteractable(Find("AccountUI/signup/registerbutton"), false);
        // Set last, so an exception or an empty field leaves it false and nothing is posted.
        send = true;
    });
    if (!send) co_return;
    auto task = PostAccount(
        {{"username", username}, {"password", password}, {"passwordhint", hint}, {"action", "register"}});
    // The request has already been given the password, so this local copy is overwritten before
    // the wait rather than kept in the suspended coroutine.
    password.assign(password.size(), '\0');
    // Without a task there is nothing to wait for; ReplyOf is asked for the outcome either way.
    if (task) co_await vt::Until([&task] { return task->IsCompleted(); });
    AccountReply reply = ReplyOf(task);
    vt::Guarded("Register", [&] {
        vt::Node& message = Find("AccountUI/signup/message");
        if (reply.transportFailed) {
            vt::log::Error(reply.error);
            SetText(message, "Failed to register: " + reply.error);
            SetInteractable(Find("AccountUI/signup/registerbutton"), true);
            return;
        }
        // The body is compared exactly, so any other answer counts as a refusal and makes the
        // button usable again.
        if (reply.body == "success") {
            SetText(message, "Successfully registered!");
        } else {
            SetText(message, "Username is taken or ' is not allowed");
            SetInteractable(Find("AccountUI/signup/registerbutton"), true);
        }
        vt::log::Info("POST complete! " + reply.body);
    });
}

vt::Task ScriptAccount::Login() {
    // Must run before the count is read, so that a lock that has run out lets this very press
    // through.
    ResetLoginAttempts();
    std::string username, password;
    // Counts 0 to 4 may log in, 5 means the limit is reached but no wait has begun, and 6 means
    // the wait is running. The value is taken before the request and used again after it.
    std::int32_t attempts = Prefs().GetInt(kLoginAttempts, 0);
    bool send = false;
    vt::Guarded("Login", [&] {
        username = InputText(Find("AccountUI/login/Username"));
        password = InputText(Find("AccountUI/login/Password"));
        vt::Node& message = Find("AccountUI/login/message");
        if (attempts < kMaxLoginAttempts && !username.empty() && !password.empty()) {
            SetText(message, "Logging in...");
            SetInteractable(Find("AccountUI/login/loginButton"), false);
            send = true;
        } else if (username.empty() && password.empty()) {
            SetText(message, "Missing login information.");
        } else if (attempts >= kMaxLoginAttempts) {
            SetText(message, "Too many login attempts, please try again after 10 minutes.");
            // The wait runs from the first refused press; later ones do not move it.
            if (attempts == kMaxLoginAttempts) {
                // Kept as text, because ResetLoginAttempts parses it back into a 64-bit tick
                // count.
                Prefs().SetString(kLoginAttemptsDate,
                                  vt::TicksToText(vt::Platform::Current().clock->Now().Ticks()));
                // With 6 stored, the test for exactly 5 fails on the next press, which leaves the
                // stored moment alone.
                Prefs().SetInt(kLoginAttempts, kMaxLoginAttempts + 1);
            }
        }
    });
    if (!send) co_return;
    auto task = PostAccount({{"username", username}, {"password", password}, {"action", "login"}});
    if (task) co_await vt::Until([&task] { return task->IsCompleted(); });
    AccountReply reply = ReplyOf(task);
    bool redirect = false, hint = false;
    vt::Guarded("Login", [&] {
        vt::Node& message = Find("AccountUI/login/message");
        if (reply.transportFailed) {
            vt::log::Error(reply.error);
            SetText(message, "Failed to login: " + reply.error);
            SetInteractable(Find("AccountUI/login/loginButton"), true);
            return;
        }
        if (reply.body == "Logged in") {
            SetText(message, "Successfully logged in! Redirecting...");
            // The password is still needed here, which is why Login overwrites its copy after this
            // step and not before the wait as Register does.
            if (!RememberLogin(username, password))
                vt::log::Error("The basic login could not be remembered: its password cannot be kept");
            Prefs().SetInt(kLoginAttempts, 0);
            redirect = true;
        } else {
            SetText(message, "Login failed. Invalid user or password.");
            SetInteractable(Find("AccountUI/login/loginButton"), true);
            // `attempts` is the count before this failure, so 2 means this is the third: failures
            // three, four and five each ask for the hint.
            hint = attempts >= 2;
            // Only an answer from the server raises the count; a transport failure has already
            // returned above.
            Prefs().SetInt(kLoginAttempts, Prefs().GetInt(kLoginAttempts, 0) + 1);
        }
        vt::log::Info("POST complete! " + reply.body);
    });
    password.assign(password.size(), '\0');
    // The delay leaves the success message on screen for a while before the panels change.
    if (redirect) StartTask(LoginRedirect(2));
    if (hint) StartTask(RevealHint());
}

vt::Task ScriptAccount::LoginRedirect(float delay) {
    if (delay > 0) {
        co_await vt::Wait(delay);
    } else {
        co_await vt::NextFrame();
    }
    vt::Guarded("Login Redirect", [&] {
        Find("AccountUI/login").SetActive(false);
        Find("AccountUI/loggedin").SetActive(true);
        SetText(Find("AccountUI/loggedin/email"), Prefs().GetString(kLoginUsername, ""));
    });
}

// Takes the user name from the form again, so it asks about what the field holds now. Transport
// failures are only logged and a "fail" reply shows nothing, so the message about the failed login
// stays.
vt::Task ScriptAccount::RevealHint() {
    std::string username;
    if (!vt::Guarded("Reveal Hint", [&] { username = InputText(Find("AccountUI/login/Username")); }))
        co_return;
    auto task = PostAccount({{"username", username}, {"action", "hint"}});
    if (task) co_await vt::Until([&task] { return task->IsCompleted(); });
    AccountReply reply = ReplyOf(task);
    if (reply.transportFailed) {
        vt::log::Error(reply.error);
        co_return;
    }
    vt::log::Info("POST complete! " + reply.body);
    if (reply.body == "fail") co_return;
    vt::Guarded("Reveal Hint",
                [&] { SetText(Find("AccountUI/login/message"), "Password hint: " + reply.body); });
}

void ScriptAccount::ResetLoginAttempts() {
    vt::PreferenceStore& prefs = Prefs();
    // No stored moment means no wait has begun, so a count below the limit does not expire with
    // time.
    if (!prefs.HasKey(kLoginAttemptsDate)) return;
    std::string text = prefs.GetString(kLoginAttemptsDate);
    std::int64_t since = 0;
    // The whole text has to be a number: for "12x" the parse succeeds but `end` stops at the x,
    // and the check below rejects it.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), since);
    // A stored moment that cannot be read changes nothing.
    if (ec != std::errc() || end != text.data() + text.size()) return;
    // The tick difference over the ticks in a minute: 630 seconds give 10.5 and end the lock,
    // while exactly 600 give 10.0 and do not, as the test is strictly greater.
    double minutes = static_cast<double>(vt::Platform::Current().clock->Now().Ticks() - since) /
                     static_cast<double>(60 * vt::kTicksPerSecond);
    vt::log::Info(fmt::format("time passed: {}", minutes));
    if (minutes > kLockMinutes) {
        // Both entries change together: a count of 0 admits logins again, and removing the moment
        // keeps later calls from clearing new failures.
        prefs.SetInt(kLoginAttempts, 0);
        prefs.DeleteKey(kLoginAttemptsDate);
    }
}

void ScriptAccount::LogOffButton() {
    // Done first and outside the guarded step, so trouble with a screen object cannot prevent it.
    ForgetLogin();
    vt::Guarded("Log Off Button", [&] {
        Find("AccountUI/loggedin").SetActive(false);
        Find("AccountUI/login").SetActive(true);
        // A successful login leaves this button disabled, so without this line nobody could log in
        // again from the form.
        SetInteractable(Find("AccountUI/login/loginButton"), true);
        SetText(Find("AccountUI/login/message"), "Logged off");
        SetText(Find("AccountUI/login/Password"), "");
    });
}

}  // namespace vantorel
