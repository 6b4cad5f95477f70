/*
 * Plays one clip at a time: Play fills the layout and starts the clock, Update advances it, and
 * End runs the finished callback when the clip's length is reached or Finish skips to it. Close
 * then hides the screen and runs the closed callback. A clip_ with a value means a clip is on
 * screen, and ended_ parts its running time from its ending.
 */
#include "engagement/HouseAdClipScreen.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/ControlBinder.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/Node.h"
#include "platform/scene/SceneLoader.h"

namespace vantorel {
namespace {

constexpr float kPopSeconds = 0.6f;

vt::Color Colour(const std::string& hex, float alpha = 1) {
    vt::Color c;
    vt::ParseHexColor(hex, c);
    c.a = alpha;
    return c;
}

// 0 before `from`, 1 after `to`, eased in between.
float Fade(float t, float from, float to) {
    // `to` must be greater than `from`, as their difference divides. The curve is flat at both
    // ends: a quarter of the way gives 0.0625 * 2.5, about 0.16, and half way gives 0.5.
    float x = std::clamp((t - from) / (to - from), 0.f, 1.f);
    return x * x * (3 - 2 * x);
}

// Overshoots a little before it settles at 1, as a card popping in.
float Pop(float t) {
    // x runs from -1 to 0. At t = 0 the result is 1 - 2.7 + 1.7 = 0, at t = 0.3 it is 1 + 0.25 *
    // 0.35, about 1.09, and from 0.6 on it is exactly 1.
    float x = std::clamp(t / kPopSeconds, 0.f, 1.f) - 1;
    constexpr float s = 1.7f;
    return 1 + x * x * ((s + 1) * x + s);
}

constexpr const char* kOperation = "House Ad Clip";

void SetColour(vt::Node& n, vt::Color colour) {
    if (auto* image = n.GetComponent<vt::Image>()) image->color = colour;
}

void SetAlpha(vt::Node& n, float alpha) {
    if (auto* text = n.GetComponent<vt::Text>()) text->color.a = alpha;
}

}  // namespace

void HouseAdClipScreen::Awake() {
    ControlBinder bind(GetNode());
    bind.Click("CloseClip", [this] { Close(); });
    bind.Report("House Ad Bind Controls");
    // The resting place is read once, because AnimateParts moves the picture around it; adding the
    // float to the current position would make it drift.
    if (vt::Node* picture = GetNode().FindChild("Picture")) picturePos_ = picture->LocalPosition();
}

void HouseAdClipScreen::Play(const vt::HouseAdClip& clip, std::function<void()> finished,
                             std::function<void()> closed) {
    clip_ = clip;
    finished_ = std::move(finished);
    closed_ = std::move(closed);
    time_ = 0;
    ended_ = false;
    vt::Node& screen = GetNode();
    screen.SetActive(true);
    // A part missing from the screen's layout costs its looks, never the clip or its reward.
    vt::Guarded(kOperation, [&] {
        SetColour(screen, Colour(clip.background));
        SetColour(screen.Require("Halo"), Colour(clip.accent, 0.3f));
        SetColour(screen.Require("Progress/Fill"), Colour(clip.accent));
        if (auto* picture = screen.Require("Picture").GetComponent<vt::Image>())
            picture->sprite = clip.picture;
        vt::SetNodeText(screen.Require("Kind/Label"), clip.kind == "tip" ? "Study tip" : "Did you know?");
        vt::SetNodeText(screen.Require("Title"), clip.title);
        vt::SetNodeText(screen.Require("Body"), clip.body);
        screen.Require("Countdown").SetActive(true);
        screen.Require("CloseClip").SetActive(false);
        screen.Require("Ending").SetActive(false);
    });
    // Draws time 0 at once, so the last pose of an earlier clip is not left standing until the
    // next Update.
    Animate();
}

void HouseAdClipScreen::Update(float dt) {
    if (!clip_) return;
    time_ += dt;
    if (!ended_ && time_ >= clip_->seconds) End();
    Animate();
}

void HouseAdClipScreen::Animate() {
    if (animationBroken_) return;
    // Reported once: a frame-by-frame failure would fill the log.
    animationBroken_ = !vt::Guarded(kOperation, [&] { AnimateParts(); });
}

void HouseAdClipScreen::AnimateParts() {
    vt::Node& screen = GetNode();
    const float t = time_;
    vt::Node& picture = screen.Require("Picture");
    picture.SetLocalScale(Pop(t));
    // A gentle float once it has popped in.
    float bob = 10 * std::sin(2.2f * std::max(0.f, t - kPopSeconds));
    picture.SetLocalPosition({picturePos_.x, picturePos_.y + bob, picturePos_.z});
    vt::Node& title = screen.Require("Title");
    SetAlpha(title, Fade(t, 0.3f, 0.9f));
    SetAlpha(screen.Require("Body"), Fade(t, 0.9f, 1.6f));
    float share = clip_ ? std::clamp(time_ / clip_->seconds, 0.f, 1.f) : 1;
    if (auto* fill = screen.Require("Progress/Fill").GetComponent<vt::Image>()) fill->fillAmount = share;
    if (clip_ && !ended_) {
        // Rounded up, so 4.2 seconds left reads as 5 and the text does not count down to 0.
        int left = static_cast<int>(std::ceil(clip_->seconds - time_));
        vt::SetNodeText(screen.Require("Countdown/Label"), "Reward in " + std::to_string(std::max(left, 1)));
    }
}

void HouseAdClipScreen::End() {
    // Set before the callback runs, so a Finish called from inside it returns at once and the
    // reward is not reported twice.
    ended_ = true;
    // After an early Finish this moves the clock to the clip's length, so the next drawing shows a
    // full bar.
    time_ = std::max(time_, clip_->seconds);
    vt::Guarded(kOperation, [&] {
        vt::Node& screen = GetNode();
        screen.Require("Countdown").SetActive(false);
        screen.Require("Ending").SetActive(true);
        screen.Require("CloseClip").SetActive(true);
    });
    if (finished_) finished_();
}

void HouseAdClipScreen::Finish() {
    if (!clip_ || ended_) return;
    End();
    Animate();
}

void HouseAdClipScreen::Close() {
    if (!clip_) return;
    clip_.reset();
    GetNode().SetActive(false);
    // The callback is taken out and run last because it may call Play: clearing the members after
    // it would wipe the new clip's callbacks. Closing before the end drops finished_ without
    // running it.
    auto closed = std::exchange(closed_, nullptr);
    finished_ = nullptr;
    if (closed) closed();
}

}  // namespace vantorel
