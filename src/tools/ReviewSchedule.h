#pragma once
// When each flashcard is due for review, kept under a preference key of its own so that the saved state,
// which other versions and the cloud read, stays as it is. A card is known by its two sides: a card whose
// text changes is a new card to the scheduler.
//
// The text is JSON: {"version":1,"cards":{"<id>":{"s":2.3065,"d":2.1181,"last":739000,"due":739002,
// "reps":1,"lapses":0}}}, days counted from 0001-01-01 of local time.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/state/State.h"
#include "platform/time/DateTime.h"
#include "tools/Fsrs.h"

namespace vantorel::tools {

inline constexpr const char* kReviewScheduleKey = "flashcardReviewSchedule";

struct CardSchedule {
    Memory memory;
    std::int64_t lastDay = 0;
    std::int64_t dueDay = 0;
    std::int32_t reps = 0;
    std::int32_t lapses = 0;
    friend bool operator==(const CardSchedule& a, const CardSchedule& b) {
        return a.memory.stability == b.memory.stability && a.memory.difficulty == b.memory.difficulty &&
               a.lastDay == b.lastDay && a.dueDay == b.dueDay && a.reps == b.reps && a.lapses == b.lapses;
    }
};

struct ReviewSchedule {
    std::map<std::string, CardSchedule> cards;
};

std::int64_t DayNumber(const vt::DateTime& t);
std::string CardId(const FlashCard& card);

// Empty for a text that is not one this version writes: nothing of it is used.
std::optional<ReviewSchedule> ParseReviewSchedule(std::string_view text);
std::string ToText(const ReviewSchedule& schedule);

// A card never answered is due at once.
bool IsDue(const ReviewSchedule& schedule, const FlashCard& card, std::int64_t today);
// The indices of the set's due cards: the most overdue first, new cards last, each in set order; a blank
// card is never due.
std::vector<std::size_t> DueCards(const ReviewSchedule& schedule, const FlashCardProject& set,
                                  std::int64_t today);
// Records an answer and returns the days until the card is due again.
int Answer(ReviewSchedule& schedule, const FlashCard& card, Grade grade, std::int64_t today,
           const Fsrs& fsrs = Fsrs());
// Forgets the cards no set holds any more.
void KeepOnly(ReviewSchedule& schedule, const std::vector<FlashCardProject>& sets);

}  // namespace vantorel::tools
