#pragma once
// Wall-clock time as the app sees it: local time, no time zone. Tests and the
// automation driver use ManualClock so that every moment is chosen, not waited for.
#include <cstdint>

#include "platform/time/DateTime.h"

namespace vt {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;
};

class SystemClock final : public Clock {
  public:
    DateTime Now() const override;
};

class ManualClock final : public Clock {
  public:
    explicit ManualClock(DateTime start);

    DateTime Now() const override;
    int64_t NowTicks() const { return ticks_; }
    void Set(DateTime now);
    // Frame times are not whole ticks; the part below one tick is carried over,
    // so that many small steps add up exactly (60 steps of 1/60 s make one second).
    void Advance(double seconds);

  private:
    int64_t ticks_;
    double remainder_ = 0;  // ticks not yet applied, within [-0.5, 0.5]
};

}  // namespace vt
