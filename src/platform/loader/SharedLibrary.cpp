#include "platform/loader/SharedLibrary.h"

#include <dlfcn.h>

namespace vt {

SharedLibrary::SharedLibrary(const char* soname) : soname_(soname) {
    // Bound at once, so that a library lacking what it should have fails here and not mid-call.
    // Never unmapped: its code may still run after the handle goes (threads it started, handlers it
    // left with the C library at exit, types it registered with GLib).
    handle_ = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle_) {
        const char* why = ::dlerror();
        error_ = soname_ + " could not be loaded" + (why ? std::string(": ") + why : std::string());
    }
}

SharedLibrary::~SharedLibrary() {
    if (handle_) ::dlclose(handle_);
}

void* SharedLibrary::Find(const char* symbol) {
    if (!handle_) return nullptr;
    ::dlerror();
    void* address = ::dlsym(handle_, symbol);
    if (!address && error_.empty()) error_ = soname_ + " has no function " + symbol;
    return address;
}

}  // namespace vt
