/*
 * Runs the tutorial overlay as a chain of numbered panels, with NextStep as the hub. The buttons
 * bound in Awake call it with the following number, and the countdown coroutine calls it with 5
 * when its frames run out. `countdown_` holds the id of that coroutine, or 0 for none, so that a
 * replay can stop it. Closing only hides the overlay; TutorialButton is what resets panels and
 * frames for a new pass.
 */
#include "engagement/TutorialManagerScript.h"

#include <stdexcept>
#include <string>

#include "core/AppSession.h"
#include "core/ControlBinder.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/World.h"
#include "store/ShopManagerScript.h"

namespace vantorel {
namespace {
std::string StepName(int step) {
    return "Step" + std::to_string(step);
}
}  // namespace

TutorialManagerScript* TutorialManagerScript::Instance() {
    vt::Node* ui = Session().FindUI();
    vt::Node* tutorial = ui ? ui->Find("Tutorial") : nullptr;
    return tutorial ? tutorial->GetComponent<TutorialManagerScript>() : nullptr;
}

void TutorialManagerScript::FindObjects() {
    if (tutorialUI && steps) return;
    tutorialUI = &GetNode();
    steps = &GetNode().Require("Steps");
}

void TutorialManagerScript::Awake() {
    vt::Guarded("Tutorial", [&] { FindObjects(); });
    ControlBinder bind(GetNode());
    // Covers steps 1 to 6. On Step3, for example, the button is named "NextStep(4)", while Step4
    // gets only its close button.
    for (int step = 1; step < kEndStep; ++step) {
        const std::string panel = "Steps/" + StepName(step) + "/";
        // Each button is named after the step it leads to; the countdown's step moves on by itself.
        if (step != kCountdownStep) {
            // Captured by value, because the click comes long after the loop has ended.
            const int next = step + 1;
            bind.Click(panel + "NextStep(" + std::to_string(next) + ")", [this, next] { NextStep(next); });
        }
        bind.Click(panel + "CloseTutorial", [this] { CloseTutorial(); });
    }
    bind.Report("Tutorial Bind Controls");
}

vt::Node& TutorialManagerScript::Countdown() {
    return steps->Require("Step4/studyui/countdowntext");
}

void TutorialManagerScript::NextStep(std::int32_t step) {
    vt::Guarded("Next Step", [&] {
        FindObjects();
        // Find rather than Require, because a neighbour may not exist: NextStep(7) hides Step6 and
        // finds no Step7 to show.
        if (vt::Node* previous = steps->Find(StepName(step - 1))) previous->SetActive(false);
        if (vt::Node* panel = steps->Find(StepName(step))) panel->SetActive(true);
    });
    vt::World* world = GetWorld();
    if (step == kCountdownStep && world)
        countdown_ = world->GetCoroutines().Start(FakeCountdown(), &GetNode());
    if (step == kCoinStep) {
        if (auto* sound = GetNode().GetComponent<vt::AudioSource>()) sound->Play();
        if (world) world->GetCoroutines().Start(ShowFakeCoins(), &GetNode());
    }
    if (step == kEndStep) {
        // Hidden under a guard of its own, so a failure here does not keep the store from opening.
        vt::Guarded("Next Step", [&] { GetNode().SetActive(false); });
        if (ShopManagerScript* shop = ShopManagerScript::Instance()) shop->OpenShop();
    }
}

// Shows frames "1" to "7" for half a second each: one wait before the loop and six inside it, so
// step 5 follows after 7 * 0.5 = 3.5 seconds. A missing frame ends the coroutine without moving
// on.
vt::Task TutorialManagerScript::FakeCountdown() {
    // Exactly one frame shows at a time; the user cannot skip ahead from this step.
    bool ok = vt::Guarded("Fake Countdown", [&] { Countdown().Require("1").SetActive(true); });
    if (!ok) co_return;
    co_await vt::Wait(kFrameSeconds);
    for (int k = 1; k < kCountdownFrames; ++k) {
        ok = vt::Guarded("Fake Countdown", [&] {
            vt::Node& frames = Countdown();
            frames.Require(std::to_string(k)).SetActive(false);
            frames.Require(std::to_string(k + 1)).SetActive(true);
        });
        if (!ok) co_return;
        co_await vt::Wait(kFrameSeconds);
    }
    // Cleared before moving on, so that a later replay does not try to stop a coroutine that has
    // already finished.
    countdown_ = 0;
    NextStep(5);
}

vt::Task TutorialManagerScript::ShowFakeCoins() {
    vt::NodeRef coin;
    vt::Guarded("Show Fake Coins", [&] {
        FindObjects();
        coin = &steps->Require("Step6/fakecoin");
        coin->SetActive(true);
    });
    if (!coin) co_return;
    co_await vt::Wait(kFakeCoinSeconds);
    // Tested again because the coin's node may have gone during the wait.
    if (coin) coin->SetActive(false);
}

void TutorialManagerScript::TutorialButton() {
    // A countdown left running from an earlier pass would jump the new one to step 5.
    if (vt::World* world = GetWorld(); world && countdown_) world->GetCoroutines().Stop(countdown_);
    countdown_ = 0;
    vt::Guarded("Tutorial Button", [&] {
        FindObjects();
        // CloseTutorial leaves the current panel active inside the hidden overlay, so all panels
        // are switched off before Step1 is shown; otherwise two could appear together. The
        // countdown's frames are reset for the same reason.
        for (std::size_t i = 0; i < steps->ChildCount(); ++i) steps->Child(i)->SetActive(false);
        vt::Node& frames = Countdown();
        for (std::size_t i = 0; i < frames.ChildCount(); ++i) frames.Child(i)->SetActive(false);
        steps->Require("Step1").SetActive(true);
        frames.Require("1").SetActive(true);
        GetNode().SetActive(true);
        // Comes last, so if a node is missing above, the settings stay on screen.
        Session().Find("Settings UI").SetActive(false);
    });
}

void TutorialManagerScript::CloseTutorial() {
    vt::Guarded("Close Tutorial", [&] { GetNode().SetActive(false); });
}

}  // namespace vantorel
