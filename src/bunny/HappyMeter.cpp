/*
 * Turns study, feeding and daily activity into points held in the session's saved state, and shows
 * them as a coloured bar and as the bunny's emotion. Gains and the daily deduction meet in
 * UpdateHMBar, which scales, clamps, draws, stores and saves. The toggle governs visibility and
 * the bunny's emotion, while points keep changing with the meter hidden. Closing the prompt can
 * start a coroutine that moves a hand from the carrot towards the bunny. The state must be loaded
 * first, but the UI may still be absent.
 */
#include "bunny/HappyMeter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "bunny/BunnyHost.h"
#include "bunny/ScriptBunny.h"
#include "core/AppSession.h"
#include "core/ControlBinder.h"
#include "platform/Platform.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"
#include "platform/time/Ticks.h"

namespace vantorel {
namespace {
std::string FloatText(float v) {
    // Shortest text that reads back as the same float, like the log lines' other numbers.
    return fmt::format("{}", v);
}

constexpr std::int64_t kTicksPerHour = 3600 * vt::kTicksPerSecond;

// LoadState must have filled the session's state first. A later load replaces the object, so the
// reference is not to be kept beyond the current operation.
State& St() {
    return *Session().state;
}
void Save(std::string_view message) {
    Session().Save(message);
}
// The bunny's look follows the meter once the main controller is there.
void SetBunAppearance(std::string_view emotion, std::string_view action) {
    if (ScriptBunny* bunny = Session().controllers.bunny) bunny->SetBunAppearance(emotion, action);
}
}  // namespace

const std::array<vt::Color, 5>& HappyMeter::listOfColors() {
    static const std::array<vt::Color, 5> colors = {
        vt::Color::Rgb8(255, 88, 83), vt::Color::Rgb8(255, 164, 64), vt::Color::Rgb8(249, 255, 95),
        vt::Color::Rgb8(82, 255, 81), vt::Color::Rgb8(0, 198, 0),
    };
    return colors;
}

std::size_t HappyMeter::ColorIndexFor(float points) {
    // Tested from the top down, so the first match is the highest band reached: 250 fails 400 and
    // 300 and gives 2. A full 500 stays in the band from 400, which keeps the index inside the
    // five colours and five emotions.
    if (points >= 400) return 4;
    if (points >= 300) return 3;
    if (points >= 200) return 2;
    if (points >= 100) return 1;
    return 0;
}

std::string_view HappyMeter::EmotionFor(float points) {
    static constexpr std::array<std::string_view, 5> kEmotions = {"crying", "sad", "neutral", "happy",
                                                                  "superhappy"};
    return kEmotions[ColorIndexFor(points)];
}

float HappyMeter::GetPts() {
    return St().hmPoints;
}
bool HappyMeter::IsHappyMeterShown() {
    return St().happyMeterToggle;
}
bool HappyMeter::IsChallengeModeOn() {
    return St().challengeModeToggle;
}

void HappyMeter::UpdateHMBar(float pointsToAdd) {
    State& s = St();
    if (IsChallengeModeOn()) {
        // A goal that is not a positive number (an old or cloud save) would make the points infinite or
        // NaN, which the saved state cannot hold: the default goal stands in for it.
        float goal = s.challengeModeHoursPerDayGoal;
        if (!(goal > 0 && std::isfinite(goal))) goal = State{}.challengeModeHoursPerDayGoal;
        // A goal of 2.5 hours leaves the amount as it is; a goal of 5 halves it, so feeding's 50
        // becomes 25. Deductions pass through the same scaling.
        pointsToAdd *= 2.5f / goal;
    }
    // What exceeds the range is lost, not carried over: 490 plus 50 gives 500.
    float points = std::clamp(pointsToAdd + GetPts(), 0.f, kMaxPoints);
    vt::log::Info("Happy Meter Points To Add: " + FloatText(pointsToAdd) +
                  ". Challenge mode: " + (IsChallengeModeOn() ? "True" : "False") +
                  ". Happy Meter Points: " + FloatText(points) + "/500");
    if (Session().FindUI()) {
        vt::Guarded("Update HM Bar", [&] {
            vt::Node& panel = Session().Find("Menu UI/HappyMeterUI");
            vt::Node& fill = panel.Require("meterFill");
            fill.SetSize(std::clamp(points / kMaxPoints * kBarWidth, 0.f, kBarWidth), kBarHeight);
            if (auto* image = fill.GetComponent<vt::Image>())
                image->color = listOfColors()[ColorIndexFor(points)];
            panel.Require("maxedOutParticles").SetActive(points >= kMaxPoints);
        });
    }
    // Stored outside the guarded drawing, so the points are kept even with no UI or with a node
    // missing from the panel.
    s.hmPoints = points;
    Save("Saving Happy Meter Points: " + FloatText(points));
    if (IsHappyMeterShown()) SetBunAppearance(EmotionFor(points), Session().mostRecentBunAction);
}

void HappyMeter::ShowHappyMeterBasedOffPref() {
    if (Session().FindUI())
        vt::Guarded("Show Happy Meter Based Off Pref",
                    [&] { Session().Find("Menu UI/HappyMeterUI").SetActive(IsHappyMeterShown()); });
}

void HappyMeter::LimitedGain(std::int32_t& counter, const char* message) {
    // Counting comes before the test, so 1, 2 and 3 add points and a fourth event raises just the
    // counter. The Save below is what records events past the limit.
    ++counter;
    if (counter <= kDailyGainsPerDay) UpdateHMBar(kDailyGain);
    Save(message + std::to_string(counter));
}

void HappyMeter::TodoListCheck() {
    LimitedGain(St().hmCheckCounter, "Saving HM todo list check counter: ");
}
void HappyMeter::FlashcardsQuiz() {
    LimitedGain(St().hmQuizCounter, "Saving HM quiz counter: ");
}
void HappyMeter::MusicPlayed() {
    LimitedGain(St().hmMusicCounter, "Saving HM music counter: ");
}

void HappyMeter::DeductIfNextDay() {
    // The exceptions thrown below end at this guard, leaving points, counters and the stored time
    // as they were.
    vt::Guarded("DeductIfNextDay", [&] {
        State& s = St();
        const vt::DateTime now = vt::Platform::Current().clock->Now();
        // The next reference is always 04:00 of today, even when that is still ahead.
        const std::string reference = vt::TicksToText(now.Date().Ticks() + 4 * kTicksPerHour);
        if (s.hmSavedDateTime.empty()) {
            s.hmSavedDateTime = reference;
            Save("Saving happy meter saved datetime (new): " + s.hmSavedDateTime);
            return;
        }
        auto saved = vt::ParseTicksText(s.hmSavedDateTime);
        if (!saved)
            throw std::runtime_error("Input string was not in a correct format: \"" + s.hmSavedDateTime +
                                     "\"");
        if (*saved > vt::DateTime::kMaxTicks)
            throw std::runtime_error(
                "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
        // Days are fractional: Monday 04:00 to Tuesday 10:00 is 30 hours, or 1.25 days, and costs
        // 187.5 points outside challenge mode.
        const double days = static_cast<double>(now.Ticks() - *saved) / static_cast<double>(vt::kTicksPerDay);
        // This also covers a negative span, which arises while the reference is still ahead: a run
        // at 03:00 stores 04:00 of that same day.
        if (days < 1) return;
        // The challenge figure is scaled by the goal too: with a goal of 5 hours one day still
        // takes about 50000 points, far beyond the maximum of 500, so the clamp leaves 0.
        UpdateHMBar(static_cast<float>((IsChallengeModeOn() ? -99999.0 : -150.0) * days));
        s.hmSavedDateTime = reference;
        s.hmCheckCounter = 0;
        s.hmQuizCounter = 0;
        s.hmMusicCounter = 0;
        Save("Saving happy meter saved datetime (existing): " + s.hmSavedDateTime +
             " and resetting hmCheckCounter, hmQuizCounter, hmMusicCounter to 0");
    });
}

void HappyMeter::Start() {
    vt::Node* ui = Session().FindUI();
    if (!ui) return;
    ControlBinder bind(*ui);
    bind.Toggle("Settings UI/Panel/happyToggle", [this](bool on) { HappyMeterToggleOnValueChanged(on); });
    bind.Click("Settings UI/Panel/Help", [this] { Help(); });
    bind.Report("Bind Controls");
}

void HappyMeter::CloseHappyMeterAskUI() {
    AppSession& session = Session();
    if (!session.FindUI()) return;
    State& s = St();
    // The carrot and the switch-on belong to the first closing. The completed flag keeps a prompt
    // reopened through Help from paying again or overriding the user's toggle.
    if (!s.hmTutorialCompleted) {
        if (BunnyHost* host = session.controllers.bunnyHost) {
            host->AddCarrots(1);
            host->UpdateAllCurrencyText();
        }
        s.happyMeterToggle = true;
        s.hmTutorialCompleted = true;
        Save("Saving HM toggle: true, Saving HM tutorial completed: true");
    }
    if (!vt::Guarded("Close Happy Meter Ask UI",
                     [&] { session.Find("HappyMeterPromptUI").SetActive(false); }))
        return;
    if (IsHappyMeterShown()) ShowDragHand();
}

void HappyMeter::HappyMeterToggleOnValueChanged(bool value) {
    St().happyMeterToggle = value;
    Save(std::string("Saving happy meter toggle: ") + (value ? "True" : "False"));
    ShowHappyMeterBasedOffPref();
    if (value) {
        // Adding zero leaves the points alone but redraws the bar and gives the bunny its matching
        // emotion back.
        UpdateHMBar(0);
    } else {
        SetBunAppearance("", Session().mostRecentBunAction);
    }
}

void HappyMeter::Help() {
    vt::Guarded("Help", [&] {
        Session().Find("Settings UI").SetActive(false);
        Session().Find("HappyMeterPromptUI").SetActive(true);
    });
}

void HappyMeter::ShowDragHand() {
    // Once the hint has been shown and destroyed it stays away until the next start; nothing to report.
    vt::Node* ui = Session().FindUI();
    vt::World* world = vt::Platform::Current().world;
    if (!ui || !world) return;
    vt::Node* hand = ui->Find("Menu UI/HappyMeterUI/DragHand");
    // An active hand means a hint is already running; a second coroutine would move and destroy
    // the same node.
    if (!hand || hand->IsDestroyed() || hand->ActiveSelf()) return;
    hand->SetActive(true);
    world->GetCoroutines().Start(DragHint(hand), hand);
}

vt::Task HappyMeter::DragHint(vt::NodeRef handRef) {
    vt::World* world = vt::Platform::Current().world;
    vt::Node* hand = handRef.Get();
    if (!world || !hand) co_return;
    // From the carrot towards the bunny's mouth, again and again, as the finger would drag it.
    const vt::Vec3 carrot = hand->LocalPosition();
    vt::Vec2 mouth{carrot.x - 200, carrot.y + 420};
    vt::Node* panel = hand->Parent();
    vt::Node* ui = Session().FindUI();
    vt::Node* bunny = ui ? ui->Find("Bunny") : nullptr;
    vt::Node* carrotNode = panel ? panel->FindChild("DraggableCarrot") : nullptr;
    // Half the picture height is 220, so 220 - 262 puts the mouth 42 units below the centre of a
    // bunny 440 high.
    if (bunny && carrotNode) {
        // The fingertip keeps its offset from the carrot all the way.
        // The mouth is at 262 of the bunny pictures' 440 units, counted from the top.
        vt::Vec2 p =
            panel->ToLocal(bunny->WorldTransform().Apply({0, bunny->Size().y * (220.f - 262.f) / 440.f}));
        vt::Vec3 c = carrotNode->LocalPosition();
        mouth = {p.x + carrot.x - c.x, p.y + carrot.y - c.y};
    }
    const double start = world->Time();
    constexpr double kCycle = 2.0;
    while (world->Time() - start < kDragHandSeconds) {
        double t = std::fmod(world->Time() - start, kCycle) / kCycle;
        // The hand rests for the first fifth of the cycle, travels until t = 0.8, then waits
        // there.
        float travel = t < 0.2 ? 0.f : static_cast<float>(std::min(1.0, (t - 0.2) / 0.6));
        // Smoothstep eases both ends, and 0.75 stops the hand three quarters of the way: at t =
        // 0.5 travel goes from 0.5 to 0.375.
        travel = travel * travel * (3 - 2 * travel) * 0.75f;
        hand->SetLocalPosition(
            {carrot.x + (mouth.x - carrot.x) * travel, carrot.y + (mouth.y - carrot.y) * travel, 0});
        hand->SetLocalScale(t < 0.2 ? 1.f - 0.6f * static_cast<float>(t) : 0.88f);
        // Fades out over the last 0.3 seconds of a cycle, which hides the leap back to the carrot.
        if (auto* image = hand->GetComponent<vt::Image>())
            image->color.a = t > 0.85 ? static_cast<float>((1 - t) / 0.15) : 1.f;
        co_await vt::NextFrame();
        // The node can be destroyed while the coroutine is suspended, so the reference is asked
        // again before the raw pointer is used.
        if (!handRef.Get()) co_return;
    }
    hand->Destroy();
}

}  // namespace vantorel
