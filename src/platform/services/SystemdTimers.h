#pragma once
// Notices left with the per-user systemd manager: a transient timer per notice runs notify-send at
// its time, whether or not the app is still there. Only helper programs started with argument
// vectors; the notice's texts travel as environment values of the unit, never as command text.
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/services/NotificationBackends.h"
#include "platform/services/WorkQueue.h"

namespace vt {

struct SystemdTools {
    std::filesystem::path systemdRun, systemctl, notifySend, rm;
    // Empty when everything needed is there; else what is missing.
    std::string Missing() const;
};

SystemdTools FindSystemdTools(const std::vector<std::filesystem::path>& folders);

// The systemd-run command for one timer. Every text of the notice is the value of exactly one
// argument ("--setenv=VT_TITLE=..."); the command the timer runs refers to them as ${VT_...}.
std::vector<std::string> SystemdRunArguments(const SystemdTools& tools, const SystemTimerRequest& request);
std::vector<std::string> SystemctlStopArguments(const SystemdTools& tools,
                                                const std::vector<std::string>& units);

class SystemdTimers final : public SystemTimers {
  public:
    explicit SystemdTimers(SystemdTools tools);
    ~SystemdTimers() override;

    void Schedule(const SystemTimerRequest& request) override;
    void Cancel(const std::vector<std::string>& units) override;
    BackendState State() const override;
    std::string Problem() const override;
    // Waits until everything asked so far has been tried (tests).
    void Flush();

  private:
    struct Shared {
        std::atomic<BackendState> state{BackendState::Unknown};
        std::mutex mutex;
        std::string problem;
        void Fail(std::string why);
    };
    SystemdTools tools_;
    std::shared_ptr<Shared> shared_;
    std::unique_ptr<WorkQueue> queue_;  // last: its jobs use the two above
};

}  // namespace vt
