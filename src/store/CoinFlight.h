#pragma once
// Coins that fly into a counter: fake ones on the accumulation page (they only drive a display
// counter) and real ones into the main counter (each adds one coin when it lands).
#include <string_view>

#include "platform/engine/Component.h"

namespace vantorel {

// Moves its coin to a target once its delay has run out, 20 units per fixed step.
class CoinFlight : public vt::Component {
  public:
    static constexpr float kStep = 20;
    float delay = 0.5f;
    void FixedUpdate(float dt) override;

  protected:
    virtual vt::Node* Target() const = 0;
};

class FakeCoinGravitate final : public vt::Cloneable<FakeCoinGravitate, CoinFlight> {
  public:
    static constexpr float kLifetime = 3;
    std::string_view TypeName() const override { return "FakeCoinGravitate"; }
    void Update(float dt) override;

  private:
    vt::Node* Target() const override;
    float age_ = 0;
};

class CoinGravitate final : public vt::Cloneable<CoinGravitate, CoinFlight> {
  public:
    std::string_view TypeName() const override { return "CoinGravitate"; }

  private:
    vt::Node* Target() const override;
};

// Where fake coins fly to; counts them on its text as they land.
class FakeCoinImageTrigger final : public vt::Component {
  public:
    std::string_view TypeName() const override { return "FakeCoinImageTrigger"; }
    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(vt::Collider2D& other) override;
    static vt::Node* Current();
};

// Where real coins fly to; each adds one coin as it lands.
class CoinMainTrigger final : public vt::Component {
  public:
    std::string_view TypeName() const override { return "CoinMainTrigger"; }
    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(vt::Collider2D& other) override;
    static vt::Node* Current();
};

inline constexpr const char* kFakeCoinName = "FakeCoin";
inline constexpr const char* kFakeBonusCoinName = "FakeHMCoin";
inline constexpr const char* kRealCoinTag = "RealCoin";

}  // namespace vantorel
