// The spaced review beside the quiz: the open set's due cards, one at a time, each answered with how well
// it was remembered, which sets when it comes back (tools/ReviewSchedule).
#include <algorithm>
#include <limits>

#include "core/AppSession.h"
#include "core/ControlBinder.h"
#include "platform/Platform.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Guarded.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/time/Clock.h"
#include "tools/FlashCardsScript.h"
#include "tools/ToolsUi.h"

namespace vantorel {
namespace {

constexpr const char* kDamagedScheduleKey = "flashcardReviewSchedule.damaged";
constexpr const char* kDueButtonLabel = "SelectedProjectPage/ReviewDueButton/Label";

// Review works in whole days, so due dates are compared and subtracted as plain day numbers.
std::int64_t Today() {
    return tools::DayNumber(vt::Platform::Current().clock->Now());
}

std::string DueText(std::size_t n) {
    return n == 1 ? "1 card due" : std::to_string(n) + " cards due";
}

}  // namespace

// Reads the stored text anew on each call, so callers get their own copy and a change lasts only
// if it goes through SaveSchedule. A missing key gives an empty schedule.
tools::ReviewSchedule FlashCardsScript::LoadSchedule() {
    vt::PreferenceStore& prefs = *vt::Platform::Current().prefs;
    if (!prefs.HasKey(tools::kReviewScheduleKey)) return {};
    const std::string text = prefs.GetString(tools::kReviewScheduleKey);
    if (auto schedule = tools::ParseReviewSchedule(text)) return *schedule;
    // Kept aside once, so that starting the schedule afresh loses nothing that could still be read by hand.
    if (!prefs.HasKey(kDamagedScheduleKey)) prefs.SetString(kDamagedScheduleKey, text);
    vt::log::Warn("The flashcard review schedule could not be read; it was kept under " +
                  std::string(kDamagedScheduleKey) + " and the review starts afresh");
    return {};
}

// Taken by value because KeepOnly changes it before it is stored. KeepOnly is given the whole list
// of sets and not just the open one, since a single stored schedule serves them all.
void FlashCardsScript::SaveSchedule(tools::ReviewSchedule schedule) {
    tools::KeepOnly(schedule, tools::St().flashcardProjects);
    vt::Platform::Current().prefs->SetString(tools::kReviewScheduleKey, tools::ToText(schedule));
}

void FlashCardsScript::BindReviewAndTransfer(ControlBinder& bind) {
    bind.Click("SelectedProjectPage/ReviewDueButton", [this] { ReviewDueButton(); });
    bind.Click("ReviewPage/BackReview", [this] { BackReview(); });
    bind.Click("ReviewPage/ReviewCard", [this] { FlipReviewCard(); });
    bind.Click("ReviewPage/AnswerAgain", [this] { AnswerReviewCard(tools::Grade::Again); });
    bind.Click("ReviewPage/AnswerHard", [this] { AnswerReviewCard(tools::Grade::Hard); });
    bind.Click("ReviewPage/AnswerGood", [this] { AnswerReviewCard(tools::Grade::Good); });
    bind.Click("ReviewPage/AnswerEasy", [this] { AnswerReviewCard(tools::Grade::Easy); });
    bind.Click("SelectedProjectPage/ImportCardsButton", [this] { ImportCardsButton(); });
    bind.Click("SelectedProjectPage/ExportCardsButton", [this] { ExportCardsButton(); });
    bind.EndEdit("TransferPanel/Panel/PathInputField",
                 [this](const std::string& p) { ImportPathOnEndEdit(p); });
    bind.Click("TransferPanel/Panel/ConfirmImport", [this] { ConfirmImport(); });
    bind.Click("TransferPanel/Panel/CloseTransfer", [this] { CloseTransfer(); });
    // These nodes get no handler above, so they are asked for here, and a missing one shows up at
    // binding and not when a review first needs it.
    bind.Each([&] {
        for (const char* path : {kDueButtonLabel, "ReviewPage/ReviewCount", "ReviewPage/ReviewCard/SideText",
                                 "ReviewPage/ReviewCard/ReviewCardText", "TransferPanel/Panel/Title",
                                 "TransferPanel/Panel/Message"})
            bind.Root().Require(path);
    });
}

void FlashCardsScript::UpdateDueCount() {
    vt::Guarded("Update Due Count", [&] {
        const FlashCardProject* set = OpenSet();
        // With no open set the count is 0. It is worked out from the stored schedule each time, so
        // it follows answers and the change of day whenever this is called.
        const std::size_t due = set ? tools::DueCards(LoadSchedule(), *set, Today()).size() : 0;
        vt::SetNodeText(GetNode().Require(kDueButtonLabel), "Review due cards (" + std::to_string(due) + ")");
    });
}

void FlashCardsScript::ReviewDueButton() {
    vt::Guarded("Review Due Button", [&] {
        const FlashCardProject* set = OpenSet();
        if (!set) return;
        reviewQueue_.clear();
        // DueCards gives positions in the set's cards, and the cards themselves are copied into
        // the queue. Later answers go by the card and not by its position. If nothing is due, the
        // page still opens and ShowReviewCard says so.
        for (std::size_t i : tools::DueCards(LoadSchedule(), *set, Today()))
            reviewQueue_.push_back(set->flashCards[i]);
        reviewed_ = 0;
        reviewFront_ = true;
        ShowPage("ReviewPage");
        ShowReviewCard();
    });
}

// Draws the page from reviewQueue_, reviewed_ and reviewFront_ and changes none of them, so those
// must be up to date before it is called.
void FlashCardsScript::ShowReviewCard() {
    vt::Node& page = GetNode().Require("ReviewPage");
    const bool any = !reviewQueue_.empty();
    for (const char* answer : {"AnswerAgain", "AnswerHard", "AnswerGood", "AnswerEasy"})
        page.Require(answer).SetActive(any);
    // Looked up with Find and tested, so a page without the hint still works; the other nodes are
    // required.
    if (vt::Node* hint = page.Find("ReviewCard/FlipHint")) hint->SetActive(any);
    vt::SetNodeText(page.Require("ReviewCount"), DueText(reviewQueue_.size()));
    if (!any) {
        // When the next card comes back, so that an empty review says what to expect.
        const tools::ReviewSchedule schedule = LoadSchedule();
        // The largest value stands for "no scheduled card found", and any real due day is smaller
        // and replaces it. Cards with no entry in the schedule are passed over.
        std::int64_t next = std::numeric_limits<std::int64_t>::max();
        if (const FlashCardProject* set = OpenSet())
            for (const FlashCard& c : set->flashCards)
                if (auto it = schedule.cards.find(tools::CardId(c)); it != schedule.cards.end())
                    next = std::min(next, it->second.dueDay);
        std::string text =
            reviewed_ > 0 ? "Done for now: " + std::to_string(reviewed_) + " reviewed." : "Nothing is due.";
        const std::int64_t days = next - Today();
        // Without a scheduled card, or with a day that is not after today, no line is added. If
        // today is day 100, a due day of 101 reads "tomorrow" and 105 reads "in 5 days".
        if (next != std::numeric_limits<std::int64_t>::max() && days > 0)
            text += days == 1 ? "\nThe next card comes back tomorrow."
                              : "\nThe next card comes back in " + std::to_string(days) + " days.";
        vt::SetNodeText(page.Require("ReviewCard/SideText"), "");
        vt::SetNodeText(page.Require("ReviewCard/ReviewCardText"), text);
        return;
    }
    const FlashCard& card = reviewQueue_.front();
    vt::SetNodeText(page.Require("ReviewCard/SideText"), reviewFront_ ? "Front" : "Back");
    vt::SetNodeText(page.Require("ReviewCard/ReviewCardText"), reviewFront_ ? card.front : card.back);
}

void FlashCardsScript::FlipReviewCard() {
    vt::Guarded("Flip Review Card", [&] {
        if (reviewQueue_.empty()) return;
        // Only the view changes; a card can be turned any number of times before it is answered,
        // and nothing is stored.
        reviewFront_ = !reviewFront_;
        ShowReviewCard();
    });
}

void FlashCardsScript::AnswerReviewCard(tools::Grade grade) {
    vt::Guarded("Answer Review Card", [&] {
        if (reviewQueue_.empty()) return;
        tools::ReviewSchedule schedule = LoadSchedule();
        const int days = tools::Answer(schedule, reviewQueue_.front(), grade, Today());
        // Saved after each answer, so leaving halfway through keeps the answers already given. The
        // card leaves the queue only after this, as Answer needs it at the front.
        SaveSchedule(std::move(schedule));
        vt::log::Info("Review: a card comes back in " + std::to_string(days) + " days");
        // The card leaves the queue whatever the grade, so each queued card is asked once in a
        // review, even when the answer was Again.
        reviewQueue_.erase(reviewQueue_.begin());
        ++reviewed_;
        // Reset before drawing, or the next card would open on its back when this one was answered
        // from there.
        reviewFront_ = true;
        ShowReviewCard();
    });
}

void FlashCardsScript::BackReview() {
    vt::Guarded("Back Review", [&] {
        // With the queue empty, turning and answering do nothing. The count is refreshed last, so
        // that the button on the set's page reflects the answers just given.
        reviewQueue_.clear();
        ShowPage("SelectedProjectPage");
        UpdateDueCount();
    });
}

}  // namespace vantorel
