/*
 * Checks in the background whether the cloud server answers, and turns the analytics flag on if it
 * does. ServerReadiness sends the request and returns a function that waits for the answer;
 * CheckReadinessAsync runs that function on its own thread.
 */
#include "online/HostedServices.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/Platform.h"
#include "platform/log/Log.h"
#include "platform/services/CloudConfig.h"
#include "platform/services/HttpClient.h"

namespace vantorel {
namespace {
// Must be joined before it is assigned again or destroyed, since std::thread ends the program
// otherwise.
std::thread gCheck;
// Atomic because the check's thread writes it while others may read it.
std::atomic<bool> gAnalytics{false};
}  // namespace

void HostedServices::CheckReadinessAsync(std::function<ReadinessResult()> check) {
    // Waits for an earlier check to finish, so this call can block for as long as that one still
    // runs.
    Join();
    gCheck = std::thread([check = std::move(check)] {
        ReadinessResult r = check ? check() : ReadinessResult{false, "no cloud server is configured"};
        vt::log::Info("Cloud services initialisation done");
        if (r.available) {
            vt::log::Info("Cloud services are available; analytics collection on");
            gAnalytics = true;
        } else {
            vt::log::Error("Cloud services are not available: " + r.status);
        }
    });
}

std::function<ReadinessResult()> HostedServices::ServerReadiness() {
    auto& platform = vt::Platform::Current();
    // A null result becomes an empty function, which CheckReadinessAsync reports as no server
    // being configured.
    if (!platform.http || !platform.cloud || platform.cloud->server.empty()) return nullptr;
    // Started here, on the main thread; only the wait for its end is on the check's thread.
    auto task = platform.http->Send({"GET", platform.cloud->server + "/readyz", {}, ""});
    return [task] {
        if (!task->WaitFinished(std::chrono::minutes(5))) return ReadinessResult{false, "no answer"};
        const vt::HttpResponse& r = task->Response();
        if (r.Succeeded()) return ReadinessResult{true, ""};
        return ReadinessResult{false, r.ErrorDescription()};
    };
}

// Does nothing when no check was started or it has already been joined, so it can be called
// repeatedly.
void HostedServices::Join() {
    if (gCheck.joinable()) gCheck.join();
}

bool HostedServices::AnalyticsEnabled() {
    return gAnalytics;
}

}  // namespace vantorel
