/*
 * Keeps one pointer to the platform in force, which scopes replace and later restore.
 */
#include "platform/Platform.h"

#include <stdexcept>

namespace vt {
namespace {
Platform* gCurrent = nullptr;
}

Platform& Platform::Current() {
    if (!gCurrent) throw std::logic_error("no platform is set up");
    return *gCurrent;
}

Platform::Scope::Scope(Platform& platform) : previous_(gCurrent) {
    gCurrent = &platform;
}
Platform::Scope::~Scope() {
    // Nested scopes must therefore end in reverse order.
    gCurrent = previous_;
}

}  // namespace vt
