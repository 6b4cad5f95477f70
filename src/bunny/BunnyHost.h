#pragma once
// What the bunny's screens need from the features built on top of them: the store's carrots and its
// settings screen, and the rewards page that a hungry bunny without carrots leads to.
#include <cstdint>

namespace vantorel {

class BunnyHost {
  public:
    virtual ~BunnyHost() = default;
    virtual std::int32_t GetCarrots() = 0;
    virtual void AddCarrots(std::int32_t n) = 0;
    virtual void UpdateAllCurrencyText() = 0;
    virtual void OpenSettings() = 0;
    virtual void CloseSettings() = 0;
    virtual void OpenRewards() = 0;
};

}  // namespace vantorel
