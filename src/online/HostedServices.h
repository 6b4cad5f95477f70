#pragma once
// The hosted services' readiness check at start-up: it runs on its own thread and only logs.
#include <functional>
#include <string>

namespace vantorel {

struct ReadinessResult {
    bool available = false;
    std::string status;  // why not, when not available
};

class HostedServices {
  public:
    // The check runs on another thread; `done` is called there and must only log.
    static void CheckReadinessAsync(std::function<ReadinessResult()> check);
    // Asks the configured cloud server whether it is ready; null when there is no server to ask.
    static std::function<ReadinessResult()> ServerReadiness();
    // Waits for a running check to finish (at exit, so the thread is never left behind).
    static void Join();
    static bool AnalyticsEnabled();
};

}  // namespace vantorel
