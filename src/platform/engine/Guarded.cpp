/*
 * Runs an operation and turns anything it throws into a false result, logged as the policy asks.
 */
#include "platform/engine/Guarded.h"

#include <exception>
#include <string>

#include "platform/log/Log.h"

namespace vt {

namespace {
void Report(const GuardPolicy& policy, const char* message) {
    // Silent matches neither test, so the failure shows only in the result of Guarded.
    if (policy.report == GuardPolicy::Report::Error) log::Error(policy.prefix + message);
    if (policy.report == GuardPolicy::Report::Info) log::Info(policy.prefix + message);
}
}  // namespace

bool Guarded(const GuardPolicy& policy, const std::function<void()>& op) {
    try {
        op();
        return true;
    } catch (const std::exception& e) {
        Report(policy, e.what());
    } catch (...) {
        Report(policy, "unknown error");
    }
    return false;
}

}  // namespace vt
