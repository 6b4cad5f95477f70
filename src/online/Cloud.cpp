/*
 * Drives the sign-up, log-in and logged-in panels of the account screen. Awake finds the panels,
 * wires the buttons and goes straight to the logged-in panel for a verified user. The sign-up and
 * log-in handlers check the form, raise an attempt counter and hand a coroutine to Run, which
 * waits for the service's task, then reports the result and unlocks the form or moves on. The
 * current user is not kept here but asked from the platform's auth service when needed, because it
 * can change while a coroutine waits.
 */
#include "online/Cloud.h"

#include <memory>
#include <stdexcept>

#include "core/ControlBinder.h"
#include "online/OnlineUi.h"
#include "platform/Platform.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/services/AuthService.h"

namespace vantorel {
namespace {

using online::InputText;
using online::SetInteractable;
using online::SetText;

// Null when the platform has no auth service, so callers check it or first make sure that
// CurrentUser gave a user.
vt::AuthService* Auth() {
    return vt::Platform::Current().auth;
}

// Null both without an auth service and with nobody signed in. A non-null result therefore also
// proves that Auth() is not null.
const vt::CloudUser* CurrentUser() {
    vt::AuthService* auth = Auth();
    return auth ? auth->CurrentUser() : nullptr;
}

// Only catches obvious typing slips before a request is spent: "a@b" passes, "ab" and an empty
// text do not.
bool LooksLikeAddress(const std::string& email) {
    return !email.empty() && email.find('@') != std::string::npos;
}

// Without the cloud services (a screen built on its own) the task fails, so that the screen says so.
// Made outside the waiting sequences: GCC 12 mishandles such a conditional's temporaries inside one.
std::shared_ptr<vt::CloudTask> SessionTask(bool create, const std::string& email,
                                           const std::string& password) {
    if (vt::AuthService* auth = Auth())
        return create ? auth->CreateUser(email, password) : auth->SignIn(email, password);
    // A task that has already failed lets the waiting coroutines take their usual failure path, so
    // they need no null check.
    auto task = std::make_shared<vt::CloudTask>();
    task->Fail("", "the cloud services are not set up");
    return task;
}

}  // namespace

void Cloud::Awake() {
    vt::Guarded("Cloud Awake", [&] {
        vt::Node& n = GetNode();
        signup = &n.Require("Signup");
        signupMsg = &n.Require("Signup/SignupMsg");
        login = &n.Require("Login");
        loginMsg = &n.Require("Login/LoginMsg");
        loggedin = &n.Require("Loggedin");
        loggedinMsg = &n.Require("Loggedin/LoggedinMsg");
    });
    BindControls();
    // Needs the panel references filled in above, since it may switch panels at once.
    IsUserLoggedIn();
}

// A successful CloudLoad turns these two buttons off, and the next showing turns them on again.
// They are looked up by path from the screen's own node, so this does not depend on the references
// that Awake fills in.
void Cloud::OnEnable() {
    vt::Guarded("Cloud On Enable", [&] {
        SetInteractable(GetNode().Require("Loggedin/CloudSave"), true);
        SetInteractable(GetNode().Require("Loggedin/CloudLoad"), true);
    });
}

// Saving and loading take two steps: the outer button only flips a warning panel, and the button
// inside that panel starts the transfer. The panel's own toggle flips it back. Three different
// buttons lead to ToggleSignup, which works in both directions.
void Cloud::BindControls() {
    ControlBinder bind(GetNode());
    bind.Click("Close", [this] { Close(); });
    bind.Click("Signup/SignUpButton", [this] { SignupButton(); });
    bind.Click("Signup/ResendVerificationEmailButton", [this] { ResendVerificationEmail(); });
    bind.Click("Signup/LoginButton", [this] { ToggleSignup(); });
    bind.Click("Signup/ToggleSignup", [this] { ToggleSignup(); });
    bind.Click("Login/LoginButton", [this] { LoginButton(); });
    bind.Click("Login/SignUpButton", [this] { ToggleSignup(); });
    bind.Click("Login/ForgotPassword", [this] { ResetPassword(); });
    bind.Click("Loggedin/LogOut", [this] { Logout(); });
    bind.Click("Loggedin/CloudSave", [this] { ToggleCloudSaveWarning(); });
    bind.Click("Loggedin/CloudLoad", [this] { ToggleCloudLoadWarning(); });
    bind.Click("Loggedin/CloudSaveWarning/Panel/CloudSaveButton", [this] { CloudSaveButton(); });
    bind.Click("Loggedin/CloudSaveWarning/Panel/ToggleCloudSaveWarning",
               [this] { ToggleCloudSaveWarning(); });
    bind.Click("Loggedin/CloudLoadWarning/Panel/CloudLoadButton", [this] { CloudLoadButton(); });
    bind.Click("Loggedin/CloudLoadWarning/Panel/ToggleCloudLoadWarning",
               [this] { ToggleCloudLoadWarning(); });
    bind.Report("Cloud Bind Controls");
}

// Starts the coroutine with this screen's node as its owner. Without a world the task is not
// started by anything.
void Cloud::Run(vt::Task task) {
    if (vt::World* world = GetWorld()) world->GetCoroutines().Start(std::move(task), &GetNode());
}

// Turns a missing panel into an exception instead of a null dereference. Callers use it inside
// vt::Guarded blocks, and a new caller should do the same.
vt::Node& Cloud::Panel(const vt::NodeRef& ref) const {
    vt::Node* n = ref.Get();
    if (!n) throw std::runtime_error("a panel of the Cloud screen is missing");
    return *n;
}

// Switches the three buttons together, so that during a log-in attempt the user can neither start
// a second one nor leave for sign-up or a password reset.
void Cloud::SetLoginButtons(bool interactable) {
    vt::Node& l = Panel(login);
    SetInteractable(l.Require("LoginButton"), interactable);
    SetInteractable(l.Require("SignUpButton"), interactable);
    SetInteractable(l.Require("ForgotPassword"), interactable);
}

// Changes nothing for an unverified user or for nobody: the panels stay as they were.
void Cloud::IsUserLoggedIn() {
    const vt::CloudUser* user = CurrentUser();
    if (!user || !user->emailVerified) return;
    vt::Guarded("Is User Logged In", [&] {
        Panel(login).SetActive(false);
        Panel(loggedin).SetActive(true);
        SetText(Panel(loggedin).Require("LoggedinEmail"), user->email);
    });
}

void Cloud::Close() {
    GetNode().SetActive(false);
}

// Sign-up is flipped first and log-in is then set to its opposite, so exactly one of the two is
// showing afterwards, even if both or neither were before. The form is reset only when sign-up
// opens.
void Cloud::ToggleSignup() {
    vt::Guarded("Toggle Signup", [&] {
        vt::Node& s = Panel(signup);
        s.SetActive(!s.ActiveSelf());
        Panel(login).SetActive(!s.ActiveSelf());
        if (!s.ActiveSelf()) return;
        SetText(Panel(signupMsg), "");
        for (const char* field : {"EmailInput", "NewPasswordInput", "ConfirmPasswordInput"}) {
            SetText(s.Require(field), "");
            SetInteractable(s.Require(field), true);
        }
        // Undoes what a successful RegisterUser leaves behind: locked fields, a hidden sign-up
        // button, and the resend and log-in buttons showing.
        s.Require("SignUpButton").SetActive(true);
        SetInteractable(s.Require("SignUpButton"), true);
        s.Require("ResendVerificationEmailButton").SetActive(false);
        s.Require("LoginButton").SetActive(false);
    });
}

// The checks run in a fixed order and the first one to fail gives the message: "abc" typed in both
// password fields is refused for its length, not for a mismatch. Only a form that passes them all
// uses up an attempt, so with a limit of 5 the sixth valid press does nothing.
void Cloud::SignupButton() {
    if (signupCounter >= signupLimit) return;
    vt::Guarded("Signup Button", [&] {
        vt::Node& s = Panel(signup);
        vt::Node& msg = Panel(signupMsg);
        SetText(msg, "");
        std::string email = online::Trim(InputText(s.Require("EmailInput")));
        const std::string& password = InputText(s.Require("NewPasswordInput"));
        const std::string& confirm = InputText(s.Require("ConfirmPasswordInput"));
        const char* refusal = nullptr;
        if (!LooksLikeAddress(email)) {
            refusal = "Please enter a valid email address.";
        } else if (password.empty()) {
            refusal = "Please enter a new password.";
        } else if (online::Utf16Length(password) < 6) {
            refusal = "Password must be at least 6 characters.";
        } else if (confirm.empty()) {
            refusal = "Please confirm your password.";
        } else if (confirm != password) {
            refusal = "Passwords do not match.";
        }
        if (refusal) {
            SetText(msg, refusal);
            return;
        }
        ++signupCounter;
        SetText(msg, "Registering...");
        SetInteractable(s.Require("SignUpButton"), false);
        // The password and its confirmation are equal by now, so either can be passed. The
        // coroutine takes its strings by value because it outlives this handler and the form may
        // change meanwhile.
        Run(RegisterUser(email, confirm));
    });
}

vt::Task Cloud::RegisterUser(std::string email, std::string password) {
    std::shared_ptr<vt::CloudTask> task = SessionTask(true, email, password);
    // The parameter lives as long as the coroutine does, so its characters are overwritten once
    // the request has been made.
    password.assign(password.size(), '\0');
    co_await vt::Until([&task] { return task->IsCompleted(); });
    vt::Guarded("Register User", [&] {
        vt::Node& s = Panel(signup);
        vt::Node& msg = Panel(signupMsg);
        // The general message is set first and replaced only for an address already in use. Any
        // other error code keeps it, and an error without a code is also logged.
        if (task->IsFaulted()) {
            SetText(msg, "Registration failed.");
            if (task->ErrorCode().empty()) {
                vt::log::Error("Parsing register exceptions catched: " + task->ErrorMessage());
            } else if (task->ErrorCode() == "EMAIL_EXISTS") {
                SetText(msg, "This email address already has an account.");
            }
            // Opens the form for another try, but the attempt stays counted.
            SetInteractable(s.Require("SignUpButton"), true);
            return;
        }
        // The server's sign-up mails the verification link itself: asking again would send a second mail.
        SetText(msg,
                "We've sent you an email with a link to activate your account! If you have not received an "
                "email yet, please check your spam/junk folder.");
        for (const char* field : {"EmailInput", "NewPasswordInput", "ConfirmPasswordInput"})
            SetInteractable(s.Require(field), false);
        s.Require("SignUpButton").SetActive(false);
        s.Require("ResendVerificationEmailButton").SetActive(true);
        s.Require("LoginButton").SetActive(true);
    });
}

// Unlike the other counters, this one rises on every press, even with nobody signed in. With a
// limit of 5, presses one to five can send and the sixth returns.
void Cloud::ResendVerificationEmail() {
    ++sendVerificationEmailCounter;
    if (!CurrentUser() || sendVerificationEmailCounter > sendVerificationEmailLimit) return;
    vt::log::Info("resending: " + std::to_string(sendVerificationEmailCounter));
    // Auth() needs no check here, because the test above has already found a current user.
    Auth()->SendEmailVerification();
    vt::Guarded("Resend Verification Email", [&] {
        SetText(Panel(signupMsg),
                "Resent verification email! If you have not received an email yet, please check your "
                "spam/junk folder.");
    });
}

// Refused input costs no attempt. The counter is not lowered after a successful log-in either, so
// the limit covers all checked attempts of this instance.
void Cloud::LoginButton() {
    if (loginCounter >= loginLimit) return;
    vt::Guarded("Login Button", [&] {
        vt::Node& l = Panel(login);
        vt::Node& msg = Panel(loginMsg);
        std::string email = online::Trim(InputText(l.Require("EmailInput")));
        const std::string& password = InputText(l.Require("PasswordInput"));
        if (!LooksLikeAddress(email)) {
            SetText(msg, "Please enter a valid email address.");
            return;
        }
        if (password.empty()) {
            SetText(msg, "Please enter a password.");
            return;
        }
        ++loginCounter;
        SetText(msg, "Logging in...");
        SetLoginButtons(false);
        Run(LoginUser(email, password));
    });
}

vt::Task Cloud::LoginUser(std::string email, std::string password) {
    vt::AuthService* auth = Auth();
    std::shared_ptr<vt::CloudTask> task = SessionTask(false, email, password);
    password.assign(password.size(), '\0');
    co_await vt::Until([&task] { return task->IsCompleted(); });
    // Kept outside the guarded block so that the follow-up coroutine starts only after the block
    // has finished.
    bool redirecting = false;
    vt::Guarded("Login User", [&] {
        vt::Node& msg = Panel(loginMsg);
        const vt::CloudUser* user = CurrentUser();
        // A finished task is not enough: the user is read from the service as well, since the
        // address and its verified flag come from there.
        if (task->IsFaulted() || !user) {
            SetText(msg, "Log in failed.");
        } else if (user->emailVerified) {
            SetText(msg, "Logged in! Redirecting...");
            redirecting = true;
        } else {
            SetText(msg, "Email address is not verified.");
            // An unverified account is signed out again. The pointer cannot be null here, because
            // without a service the task has failed and the first branch was taken.
            auth->SignOut();
        }
        // After a success the buttons stay off through the redirect. DelayedTransitionToLogin
        // turns them on again when the user comes back.
        if (!redirecting) SetLoginButtons(true);
    });
    if (redirecting) Run(DelayedTransitionToLoggedIn());
}

// The wait leaves the success message readable for three seconds. The user is asked for again
// afterwards, because the sign-in may have ended in the meantime; the address is then shown empty.
vt::Task Cloud::DelayedTransitionToLoggedIn() {
    co_await vt::Wait(3);
    vt::Guarded("Delayed Transition To Logged In", [&] {
        Panel(login).SetActive(false);
        Panel(loggedin).SetActive(true);
        SetText(Panel(loggedinMsg), "");
        const vt::CloudUser* user = CurrentUser();
        SetText(Panel(loggedin).Require("LoggedinEmail"), user ? user->email : "");
    });
}

// Uses the address typed in the log-in form. Only an accepted address counts, so with a limit of 3
// the fourth such press does nothing.
void Cloud::ResetPassword() {
    if (resetPasswordCounter >= resetPasswordLimit) return;
    vt::Guarded("Reset Password", [&] {
        std::string email = online::Trim(InputText(Panel(login).Require("EmailInput")));
        if (!LooksLikeAddress(email)) {
            SetText(Panel(loginMsg), "Please enter a valid email address.");
            return;
        }
        ++resetPasswordCounter;
        SetText(Panel(loginMsg), "Password reset email sent.");
        if (vt::AuthService* auth = Auth()) auth->SendPasswordResetEmail(email);
    });
}

void Cloud::Logout() {
    // A sign-in that ended on its own (revoked on the server) leaves this panel with nobody signed in:
    // the way back to the log-in panel stays open then, without the message.
    if (CurrentUser()) {
        vt::Guarded("Logout", [&] { SetText(Panel(loggedinMsg), "Logged out! Redirecting..."); });
        Auth()->SignOut();
    }
    Run(DelayedTransitionToLogin());
}

// Turns on the same "lock" node that CloudSave and CloudLoad use while they run, and turns it off
// again at the end so that the logged-in panel does not open locked next time.
vt::Task Cloud::DelayedTransitionToLogin() {
    vt::Guarded("Delayed Transition To Login", [&] { Panel(loggedin).Require("lock").SetActive(true); });
    co_await vt::Wait(1.5);
    vt::Guarded("Delayed Transition To Login", [&] {
        vt::Node& l = Panel(login);
        l.SetActive(true);
        Panel(loggedin).SetActive(false);
        Panel(loggedin).Require("lock").SetActive(false);
        // Clears the address and password of the previous user before the form is used again.
        SetText(l.Require("EmailInput"), "");
        SetText(l.Require("PasswordInput"), "");
        SetText(Panel(loginMsg), "");
        SetLoginButtons(true);
    });
}

}  // namespace vantorel
