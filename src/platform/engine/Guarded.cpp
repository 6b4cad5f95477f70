#include "platform/engine/Guarded.h"

#include <exception>
#include <string>

#include "platform/log/Log.h"

namespace vt {

bool Guarded(const char* name, const std::function<void()>& op) {
    try {
        op();
        return true;
    } catch (const std::exception& e) {
        log::Error(std::string(name) + " catched: " + e.what());
    } catch (...) {
        log::Error(std::string(name) + " catched: unknown error");
    }
    return false;
}

}  // namespace vt
