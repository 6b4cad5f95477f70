/*
 * Plays the app's own clips in the role of a rewarded ad. Load only marks a request, and a later
 * Update reads the inventory and holds its next clip or reports a failure. Show moves the held
 * clip to the screen, whose two callbacks raise the reward and the close. Held and showing clips
 * are separate, so a new load can run while a clip is still playing.
 */
#include "platform/services/HouseAds.h"

#include <cmath>
#include <utility>

#include "platform/Platform.h"
#include "platform/engine/World.h"
#include "platform/files/TextFile.h"
#include "platform/log/Log.h"

namespace vt {
namespace {

// The inventory's clips, or why there are none to show.
std::optional<HouseAdInventory> ReadInventory(const std::filesystem::path& file, std::string* why) {
    std::optional<std::string> text = ReadWholeFile(file);
    if (!text) {
        *why = "the inventory " + file.string() + " cannot be read";
        return std::nullopt;
    }
    std::optional<HouseAdInventory> inventory = ParseHouseAdInventory(*text, why);
    if (!inventory) return std::nullopt;
    for (const std::string& skipped : inventory->skipped)
        log::Warn("House ad left out of " + file.filename().string() + ": " + skipped);
    // An empty list counts as a failure, which also keeps EndLoad from dividing by zero when it
    // picks a clip.
    if (inventory->clips.empty()) {
        *why = "the inventory holds no clip";
        return std::nullopt;
    }
    return inventory;
}

}  // namespace

HouseAds::HouseAds(Options options) : options_(std::move(options)) {}

// Only checks and logs the state of the inventory; nothing is kept, as each load reads the file
// anew.
void HouseAds::Initialize() {
    std::string why;
    if (auto inventory = ReadInventory(options_.inventoryFile, &why)) {
        log::Info("House ads ready: " + std::to_string(inventory->clips.size()) + " clips");
    } else {
        log::Warn("House ads: " + why);
    }
}

void HouseAds::Load() {
    // A new request replaces the ad held, whatever its state; the clip on screen plays on.
    held_ = Held::Loading;
    heldClip_.reset();
    loadElapsed_ = 0;
    // The driver's choice holds for one load, and the one after it succeeds again unless set anew.
    thisLoad_ = std::exchange(nextLoad_, NextLoad::Succeed);
}

void HouseAds::Update(float dt) {
    if (held_ != Held::Loading) return;
    loadElapsed_ += dt;
    switch (thisLoad_) {
        case NextLoad::Fail:
            Fail("this load was set to fail");
            return;
        // Stays in Loading until the frame times add up to the limit, then fails: with 10 seconds,
        // on the first frame that brings the sum to 10 or more.
        case NextLoad::Stall:
            if (loadElapsed_ >= options_.loadTimeoutSeconds)
                Fail("the ad did not load within " +
                     std::to_string(static_cast<int>(std::lround(options_.loadTimeoutSeconds))) + " seconds");
            return;
        case NextLoad::Succeed:
            EndLoad();
            return;
    }
}

void HouseAds::EndLoad() {
    std::string why;
    std::optional<HouseAdInventory> inventory = ReadInventory(options_.inventoryFile, &why);
    if (!inventory) return Fail(why);
    // The file may have become shorter since the last load, hence the remainder: with nextClip_ at
    // 4 and 3 clips left, clip 1 is taken and 2 comes next.
    heldClip_ = inventory->clips[nextClip_ % inventory->clips.size()];
    nextClip_ = (nextClip_ + 1) % inventory->clips.size();
    // Set before the event, so that a handler can call Show straight away.
    held_ = Held::Loaded;
    if (onLoaded) onLoaded();
}

void HouseAds::Fail(const std::string& why) {
    held_ = Held::Failed;
    heldClip_.reset();
    log::Warn("House ad failed to load: " + why);
    if (onFailedToLoad) onFailedToLoad(why);
}

// Looked up on each use and not stored, since the screen may go away with its scene.
HouseAdScreen* HouseAds::FindScreen() const {
    if (options_.screen) return options_.screen();
    World* world = Platform::Current().world;
    return world ? world->Root().GetComponentInChildren<HouseAdScreen>() : nullptr;
}

void HouseAds::Show() {
    // A second Show is refused while a clip plays, even if another one has been loaded meanwhile.
    if (held_ != Held::Loaded || showing_) {
        log::Warn("No house ad is ready to show");
        return;
    }
    showing_ = std::move(heldClip_);
    heldClip_.reset();
    held_ = Held::None;
    pausedWhileShowing_ = false;
    const std::uint64_t show = ++show_;
    HouseAdScreen* screen = FindScreen();
    if (!screen) {
        // Nothing to play it on: the ad is spent unwatched, as if closed at once.
        log::Error("House ad not shown: the app has no clip screen");
        showing_.reset();
        if (onClosed) onClosed();
        return;
    }
    // Both callbacks carry the number of their show, so one kept by the screen from an earlier
    // clip does nothing to the current one.
    auto finished = [this, show] {
        if (show != show_ || !showing_) return;
        if (onRewardEarned) onRewardEarned();
    };
    auto closed = [this, show] {
        if (show != show_ || !showing_) return;
        // Cleared before the event, so that a handler sees no clip showing and a repeated report
        // is dropped.
        showing_.reset();
        if (onClosed) onClosed();
    };
    // The screen gets a reference to showing_, which ends when `closed` is called; it must copy
    // what it needs beyond that.
    screen->Play(*showing_, finished, closed);
}

void HouseAds::OnApplicationPause(bool paused) {
    if (!paused || !showing_) return;
    // Stays set after the clip has closed, until the next Show resets it, so the app can still ask
    // afterwards.
    pausedWhileShowing_ = true;
    CloseClip();
}

// The clip on screen goes before a held one when both exist.
const HouseAdClip* HouseAds::Clip() const {
    if (showing_) return &*showing_;
    return heldClip_ ? &*heldClip_ : nullptr;
}

bool HouseAds::FinishClip() {
    if (!showing_) return false;
    if (HouseAdScreen* screen = FindScreen()) screen->Finish();
    return true;
}

// Close is expected to call back `closed`, which clears showing_ and raises the event. If showing_
// is still set afterwards, the same is done here, and a later report from the screen finds nothing
// to close.
bool HouseAds::CloseClip() {
    if (!showing_) return false;
    if (HouseAdScreen* screen = FindScreen()) {
        screen->Close();
    }
    if (showing_) {
        // The screen is gone (the scene changed): the clip ends here all the same.
        showing_.reset();
        if (onClosed) onClosed();
    }
    return true;
}

}  // namespace vt
