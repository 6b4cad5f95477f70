#pragma once
// The cloud account screen `Cloud`: signing up (with the address verified through a mailed link),
// logging in and out of a hosted account, and the whole saved state saved to and loaded from the cloud.
// One instance for the whole run: its counters start at 0 at every start and are never saved.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Node.h"

namespace vantorel {

class Cloud final : public vt::Component {
  public:
    std::string_view TypeName() const override { return "Cloud"; }
    // The screen's creation (its first showing): finds the panels, binds the controls, IsUserLoggedIn.
    void Awake() override;
    // Each showing: the save and load buttons can be used again.
    void OnEnable() override;

    vt::NodeRef signup, signupMsg, login, loginMsg, loggedin, loggedinMsg;
    std::int32_t signupCounter = 0;
    std::int32_t signupLimit = 5;
    std::int32_t sendVerificationEmailCounter = 0;
    std::int32_t sendVerificationEmailLimit = 5;
    std::int32_t loginCounter = 0;
    std::int32_t loginLimit = 5;
    std::int32_t resetPasswordCounter = 0;
    std::int32_t resetPasswordLimit = 3;
    std::int32_t cloudSaveCounter = 0;
    std::int32_t cloudSaveLimit = 5;

    // ---- accounts
    void IsUserLoggedIn();
    void Close();
    void ToggleSignup();
    void SignupButton();
    vt::Task RegisterUser(std::string email, std::string password);
    void ResendVerificationEmail();
    void LoginButton();
    vt::Task LoginUser(std::string email, std::string password);
    vt::Task DelayedTransitionToLoggedIn();
    void ResetPassword();
    void Logout();
    vt::Task DelayedTransitionToLogin();

    // ---- the saved state in the cloud
    void ToggleCloudSaveWarning();
    void ToggleCloudLoadWarning();
    void CloudSaveButton();
    void CloudLoadButton();
    vt::Task CloudSave();
    vt::Task CloudLoad();

  private:
    void BindControls();
    void Run(vt::Task task);
    vt::Node& Panel(const vt::NodeRef& ref) const;
    void SetLoginButtons(bool interactable);
};

}  // namespace vantorel
