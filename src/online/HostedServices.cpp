#include "online/HostedServices.h"

#include <atomic>
#include <thread>

#include "platform/log/Log.h"

namespace vantorel {
namespace {
std::thread gCheck;
std::atomic<bool> gAnalytics{false};
}  // namespace

void HostedServices::CheckReadinessAsync(std::function<ReadinessResult()> check) {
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

void HostedServices::Join() {
    if (gCheck.joinable()) gCheck.join();
}

bool HostedServices::AnalyticsEnabled() {
    return gAnalytics;
}

}  // namespace vantorel
