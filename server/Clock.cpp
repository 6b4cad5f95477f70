/*
 * Gives Unix seconds, rereading the named file on each call and falling back to the system clock
 * if that fails.
 */
#include "Clock.h"

#include <chrono>
#include <fstream>

namespace vtc {

std::int64_t Clock::Now() const {
    if (!file_.empty()) {
        std::ifstream in(file_);
        std::int64_t t = 0;
        if (in >> t) return t;
    }
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace vtc
