#pragma once
// HOME pointed at a test's own folder (and no user-dirs configuration), put back afterwards: files the
// app writes to the user's documents folder land there.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace vantorel::testing {

class ScopedHome {
  public:
    explicit ScopedHome(const std::filesystem::path& home) {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"})
            if (const char* v = std::getenv(name)) saved_[name] = v;
        ::setenv("HOME", home.c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
    }
    ~ScopedHome() {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
            auto it = saved_.find(name);
            if (it == saved_.end()) {
                ::unsetenv(name);
            } else {
                ::setenv(name, it->second.c_str(), 1);
            }
        }
    }
    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;

  private:
    std::map<std::string, std::string> saved_;
};

}  // namespace vantorel::testing
