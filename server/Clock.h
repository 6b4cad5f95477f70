#pragma once
// Wall-clock seconds. Tests drive time by naming a file that holds the current Unix time.
#include <cstdint>
#include <filesystem>

namespace vtc {

class Clock {
  public:
    explicit Clock(std::filesystem::path file = {}) : file_(std::move(file)) {}
    std::int64_t Now() const;

  private:
    std::filesystem::path file_;
};

}  // namespace vtc
