#pragma once
// Operations that touch screen objects never let a failure escape: it is reported as the policy says
// (by default logged as "<operation> catched: <message>") and the rest of that operation is skipped.
#include <functional>
#include <string>
#include <string_view>

namespace vt {

struct GuardPolicy {
    enum class Report { Error, Info, Silent };
    Report report = Report::Error;
    // The text logged before the failure's message.
    std::string prefix;

    // "<operation> catched: <message>", the usual form.
    static GuardPolicy Named(std::string_view operation) {
        return {Report::Error, std::string(operation) + " catched: "};
    }
    // An error line that starts with exactly this text.
    static GuardPolicy Prefixed(std::string_view prefix) { return {Report::Error, std::string(prefix)}; }
    // An expected failure, noted as information.
    static GuardPolicy Noted(std::string_view prefix) { return {Report::Info, std::string(prefix)}; }
    // Nothing reported: for niceties whose failure changes nothing the user could act on.
    static GuardPolicy Silent() { return {Report::Silent, {}}; }
};

// True when `op` ran to its end.
bool Guarded(const GuardPolicy& policy, const std::function<void()>& op);
inline bool Guarded(const char* name, const std::function<void()>& op) {
    return Guarded(GuardPolicy::Named(name), op);
}

}  // namespace vt
