#pragma once
// Rewarded video without an ad network: our own short clips (house ads), with no tracking of any kind.
// A load reads the inventory and takes its next clip; the clip plays on a screen the app provides. The
// four events are raised on the main thread, from a frame (loads) or from the screen (reward, close),
// never from inside Load or Show. Docs: docs/rewarded-ads.md.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/services/HouseAdInventory.h"
#include "platform/services/RewardedAds.h"

namespace vt {

// The full-screen clip, drawn by the app. It reports the end of the clip's countdown (the reward is
// earned) and its leaving the screen, whether closed by the user after the end or cut short.
class HouseAdScreen {
  public:
    virtual ~HouseAdScreen() = default;
    virtual void Play(const HouseAdClip& clip, std::function<void()> finished,
                      std::function<void()> closed) = 0;
    // Jumps to the end of the countdown.
    virtual void Finish() = 0;
    // Takes the clip off the screen at once.
    virtual void Close() = 0;
};

class HouseAds final : public RewardedAds {
  public:
    struct Options {
        std::filesystem::path inventoryFile;
        // Counted in frame time: a load that has not finished by then has failed.
        float loadTimeoutSeconds = 10;
        // Where the clip plays; by default the HouseAdScreen found in the current world.
        std::function<HouseAdScreen*()> screen;
    };
    // What the next load does; the driver sets it so that every path of the app can be tried.
    enum class NextLoad { Succeed, Fail, Stall };
    enum class Held { None, Loading, Loaded, Failed };

    explicit HouseAds(Options options);

    void Initialize() override;
    void Load() override;
    bool IsLoaded() const override { return held_ == Held::Loaded; }
    void Show() override;
    bool PausedAppWhileShowing() const override { return pausedWhileShowing_; }

    // Advances a load by one frame of `dt` seconds; raises its event when it ends.
    void Update(float dt);
    // Leaving the app cuts a playing clip short: a rewarded clip is watched in the app or not at all.
    void OnApplicationPause(bool paused);

    // ---- for the driver
    void SetNextLoad(NextLoad next) { nextLoad_ = next; }
    NextLoad GetNextLoad() const { return nextLoad_; }
    Held GetHeld() const { return held_; }
    bool Showing() const { return showing_.has_value(); }
    // The clip held or showing, if any.
    const HouseAdClip* Clip() const;
    bool FinishClip();
    bool CloseClip();

  private:
    void EndLoad();
    void Fail(const std::string& why);
    HouseAdScreen* FindScreen() const;

    Options options_;
    Held held_ = Held::None;
    NextLoad nextLoad_ = NextLoad::Succeed;
    NextLoad thisLoad_ = NextLoad::Succeed;
    float loadElapsed_ = 0;
    std::optional<HouseAdClip> heldClip_;
    std::optional<HouseAdClip> showing_;
    // Which clip the next load takes, so that the clips come in turn.
    std::size_t nextClip_ = 0;
    // Each show has its own number, so that a late report of an earlier clip is ignored.
    std::uint64_t show_ = 0;
    bool pausedWhileShowing_ = false;
};

}  // namespace vt
