#pragma once
// Background time, crash recovery and the notification channel.
namespace vantorel {

class Script;

class ScriptBackground {
public:
    static constexpr const char* NOTIFICATION_CHANNEL = "anc";

    void AndroidNotificationInit();
    // Restores a session interrupted by a kill; connected with background handling.
    void CrashRecovery();

private:
    Script& self();
};

}  // namespace vantorel
