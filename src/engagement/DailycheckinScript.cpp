/*
 * Keeps the check-in streaks in the session's state and draws the screen, the menu button and the
 * plaque from them. Dates are stored as ticks in text and compared as whole day numbers. A showing
 * first settles whether the current streak has lapsed and then draws; a check-in changes and saves
 * the state, then redraws, with any award message written after the plain one so that it replaces
 * it. Milestones and plaque follow the best streak, which a lapse leaves alone.
 */
#include "engagement/DailycheckinScript.h"

#include <array>
#include <stdexcept>
#include <string>

#include "core/AppSession.h"
#include "core/ControlBinder.h"
#include "engagement/PerfectAttendance.h"
#include "platform/Platform.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/time/Clock.h"
#include "platform/time/Ticks.h"
#include "stats/StatsCulture.h"
#include "store/ScriptRoom.h"
#include "store/ShopManagerScript.h"

namespace vantorel {
namespace {

const vt::Color kOpenColour = vt::Color::Rgb8(0x2F, 0x7D, 0x5C);
const vt::Color kDoneColour = vt::Color::Rgb8(0xEF, 0xE7, 0xF0);
// Each number also names a node, "pa" and the days, so a new entry needs its node in the layout.
constexpr std::array<std::int32_t, 10> kChecklist = {7, 14, 30, 60, 100, 150, 200, 250, 300, 365};

// Precondition: the session holds a state, as the pointer is not tested here.
State& St() {
    return *Session().state;
}

vt::DateTime Today() {
    return vt::Platform::Current().clock->Now().Date();
}

// The date of the last check-in; throws when the stored text is not a number of ticks.
vt::DateTime LastCheckinDate() {
    const std::string& text = St().dailycheckinLastCheckinDateTime;
    std::optional<std::int64_t> ticks = vt::ParseTicksText(text);
    // The updates that get here run inside vt::Guarded, so bad text costs one update and not the
    // rest of the screen.
    if (!ticks) throw std::runtime_error("the last check-in date \"" + text + "\" is not a number of ticks");
    return vt::DateTime::FromTicks(*ticks).Date();
}

// Drops the time of day, so a difference counts calendar days: 23:59 and 00:01 the next morning
// are 1 apart.
std::int64_t DayNumber(const vt::DateTime& date) {
    return date.Ticks() / vt::kTicksPerDay;
}

bool CheckedInToday() {
    return DayNumber(LastCheckinDate()) == DayNumber(Today());
}

// The award a best streak shows when a check-in reaches it; null for any other streak.
const char* MilestoneMessage(std::int32_t best) {
    switch (best) {
        // 7 has no case, because the streak that unlocks the plaque gets its message from
        // GrantAwardsIfAny.
        case 14:
            return "Perfect attendance plaque milestone updated to 14 days!";
        case 30:
            return "Perfect attendance plaque milestone updated to 30 days!";
        case 60:
            return "Perfect attendance plaque upgraded to bronze and milestone updated to 60 days!";
        case 100:
            return "Perfect attendance plaque milestone updated to 100 days!";
        case 150:
            return "Perfect attendance plaque milestone updated to 150 days!";
        case 200:
            return "Perfect attendance plaque upgraded to silver and milestone updated to 200 days!";
        case 250:
            return "Perfect attendance plaque milestone updated to 250 days!";
        case 300:
            return "Perfect attendance plaque milestone updated to 300 days!";
        case 365:
            return "Perfect attendance plaque upgraded to gold and milestone updated to 365 days!";
        default:
            return nullptr;
    }
}

}  // namespace

// Gives no value where LastCheckinDate would throw, since ResetCurrentStreak asks outside a guard.
// The result is negative when the stored date lies after today, as when the clock was set back.
std::optional<std::int64_t> DailycheckinScript::DaysSinceLastCheckin() {
    std::optional<std::int64_t> ticks = vt::ParseTicksText(St().dailycheckinLastCheckinDateTime);
    if (!ticks) return std::nullopt;
    return DayNumber(Today()) - DayNumber(vt::DateTime::FromTicks(*ticks).Date());
}

void DailycheckinScript::Awake() {
    ControlBinder bind(GetNode());
    bind.Click("ConfirmCheckinButton", [this] { ConfirmCheckin(); });
    bind.Click("Close", [this] { Close(); });
    bind.Report("Daily Checkin Bind Controls");
}

void DailycheckinScript::OnEnable() {
    if (!Session().state) return;
    // Must come first: it may set the current streak to 0, which the texts below then show.
    ResetCurrentStreak();
    UpdateCheckinInteractability();
    UpdateStatsText();
    UpdateChecklist();
    UpdateLastCheckInMessage();
}

void DailycheckinScript::ResetCurrentStreak() {
    std::optional<std::int64_t> days = DaysSinceLastCheckin();
    // A date that is not a number leaves the streaks as they are.
    if (!days) return;
    // A gap of 2 is one missed day and is forgiven: after a check-in on the 10th, the streak
    // survives a showing on the 12th but is set to 0 on the 13th. A date in the future resets it
    // too.
    if (*days >= 0 && *days <= 2) {
        vt::log::Info("do nothing");
        return;
    }
    St().dailycheckinCurrentStreak = 0;
    Session().Save("Saving daily check-in current streak reset");
}

void DailycheckinScript::ConfirmCheckin() {
    State& st = St();
    // A second call on the same day would count again; the button that
    // UpdateCheckinInteractability disables is what keeps this to once a day.
    st.dailycheckinCurrentStreak += 1;
    // The best streak only rises here: with a current streak of 5 and a best of 12, the check-in
    // gives 6 and leaves 12.
    if (st.dailycheckinBestStreak < st.dailycheckinCurrentStreak)
        st.dailycheckinBestStreak = st.dailycheckinCurrentStreak;
    // The date without its time. It must be set before the calls below, which read it back to show
    // today as done.
    st.dailycheckinLastCheckinDateTime = vt::TicksToText(Today().Ticks());
    Session().Save("Saving daily check-in confirmed");
    UpdateStatsText();
    UpdateCheckinInteractability();
    UpdateVisualCueMenuIcon();
    // The message then shows today as the last check-in, unless an award takes its place.
    UpdateLastCheckInMessage();
    GrantAwardsIfAny();
    UpdatePerfectAttendanceItem();
    UpdateChecklist();
}

void DailycheckinScript::Close() {
    GetNode().SetActive(false);
}

void DailycheckinScript::UpdateCheckinInteractability() {
    vt::Guarded("Update Checkin Interactability", [&] {
        const bool open = !CheckedInToday();
        vt::Node& node = GetNode().Require("ConfirmCheckinButton");
        if (auto* button = node.GetComponent<vt::Button>()) button->interactable = open;
        // A checked-in day shows as done, not as a button that ignores its presses.
        if (auto* image = node.GetComponent<vt::Image>()) image->color = open ? kOpenColour : kDoneColour;
        node.Require("Label").SetActive(open);
        node.Require("DoneLabel").SetActive(!open);
    });
}

void DailycheckinScript::UpdateStatsText() {
    vt::Guarded("Update Stats Text", [&] {
        vt::SetNodeText(GetNode().Require("currentstreakdays"),
                        std::to_string(St().dailycheckinCurrentStreak));
        vt::SetNodeText(GetNode().Require("beststreakdays"), std::to_string(St().dailycheckinBestStreak));
    });
}

void DailycheckinScript::UpdateChecklist() {
    vt::Guarded("Update Checklist", [&] {
        // Measured on the best streak, so a lapse locks nothing again: a best of 65 shows 7, 14,
        // 30 and 60 as unlocked, whatever the current streak is.
        for (std::int32_t days : kChecklist)
            GetNode()
                .Require("pa" + std::to_string(days) + "/unlocked")
                .SetActive(St().dailycheckinBestStreak >= days);
    });
}

void DailycheckinScript::UpdateLastCheckInMessage() {
    // With "0" stored the message is left as it was; otherwise tick 0 would be shown as a check-in
    // date.
    if (St().dailycheckinLastCheckinDateTime == "0") return;
    vt::Guarded(vt::GuardPolicy::Prefixed("UpdateLastCheckInMessage() catch: "), [&] {
        vt::DateTime last = LastCheckinDate();
        std::string text = "Last check-in time: " + stats::ShortDate(last);
        // 2 is the largest gap ResetCurrentStreak lets pass, so the hint appears while the streak
        // can still be continued. After the check-in the gap is 0 and the hint is gone.
        if (DayNumber(Today()) - DayNumber(last) == 2)
            text +=
                ". Sometimes we miss a day but you're here today and that's what matters! Check in now to "
                "recover your streak!";
        SetMessage(text);
    });
}

void DailycheckinScript::GrantAwardsIfAny() {
    const std::int32_t best = St().dailycheckinBestStreak;
    // Any best streak from 7 on earns the plaque, so one that passed 7 without it still gets it.
    if (best >= attendance::kUnlockStreak && !ShopManagerScript::OwnsItem(attendance::kItem)) {
        PlayerOwnedItem plaque;
        plaque.name = attendance::kItem;
        plaque.category = "discontinued";
        St().ownedItems.push_back(std::move(plaque));
        ScriptRoom::SavePlayerOwnedData();
        SetMessage("Perfect attendance plaque UNLOCKED in the owned awards section (trophy icon)!");
        Session().forceStoreRefresh = true;
        // Leaves before the milestone text, which would replace the unlock message: a best streak
        // of 14 without the plaque announces the plaque, not the 14 days.
        return;
    }
    if (const char* message = MilestoneMessage(best)) SetMessage(message);
}

void DailycheckinScript::SetMessage(std::string_view text) {
    vt::Guarded("Daily Checkin Message", [&] { vt::SetNodeText(GetNode().Require("Message"), text); });
}

void DailycheckinScript::UpdateVisualCueMenuIcon() {
    vt::Guarded("UpdateVisualCueMenuIcon()", [&] {
        vt::Color tint;
        // A stored date that is not a number throws here, before the button is touched, so its
        // tint stays as it was.
        vt::ParseHexColor(CheckedInToday() ? "E6FBFF" : "FF99F2", tint);
        vt::Node& button = Session().Find("Menu UI/Hamburger/Content/dailycheckinButton");
        if (auto* image = button.GetComponent<vt::Image>()) image->color = tint;
    });
}

namespace {
// Start-up comes before the store has made its item buttons; the preview is dressed once they are there.
vt::Task UpdateStorePreviewNextFrame() {
    co_await vt::NextFrame();
    // Looked up again after the wait, as the UI may have changed meanwhile. A preview still absent
    // is given up: calling UpdatePerfectAttendanceItem here instead would start a new task each
    // frame.
    if (vt::Node* ui = Session().FindUI())
        if (vt::Node* preview = attendance::StorePreview(*ui))
            DailycheckinScript::UpdateThisPerfectAttendanceItem(*preview);
}
}  // namespace

void DailycheckinScript::UpdatePerfectAttendanceItem() {
    vt::Node* ui = Session().FindUI();
    if (!ui || !Session().state) return;
    if (vt::Node* room = attendance::RoomItem(*ui)) UpdateThisPerfectAttendanceItem(*room);
    if (vt::Node* preview = attendance::StorePreview(*ui)) {
        UpdateThisPerfectAttendanceItem(*preview);
    } else if (vt::World* world = vt::Platform::Current().world) {
        world->GetCoroutines().Start(UpdateStorePreviewNextFrame(), ui);
    }
}

void DailycheckinScript::UpdateThisPerfectAttendanceItem(vt::Node& item) {
    if (!Session().state) return;
    const std::int32_t best = St().dailycheckinBestStreak;
    vt::Guarded("Update This Perfect Attendance Item", [&] {
        vt::Node& metal = item.Require("metal");
        // All finishes go off before one goes on, so that the finish of a lower streak does not
        // stay visible beside the new one.
        for (std::size_t i = 0; i < metal.ChildCount(); ++i) metal.Child(i)->SetActive(false);
        metal.Require(attendance::FinishFor(best)).SetActive(true);
        // Sparkles start at 200 days, the streak whose message announces silver.
        item.Require("SparkleEffect").SetActive(best >= 200);
        // Without a label for this streak the text keeps what it had.
        if (auto label = attendance::DaysLabelFor(best)) vt::SetNodeText(item.Require("Days"), *label);
    });
}

}  // namespace vantorel
