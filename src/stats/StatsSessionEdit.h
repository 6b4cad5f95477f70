#pragma once
// Checking the times typed into the session dialog: the base date, the two clock times, and the rules a
// block must keep (order, a minimum length, one day, no overlap).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/state/State.h"
#include "platform/time/DateTime.h"

namespace vantorel::stats {

inline constexpr const char* kInvalidTimesMessage = "Invalid date! Please use format HH:mm for both times";
inline constexpr const char* kOrderMessage = "Beginning time must be before Ending time!";
// The message names 5 minutes while the limit is 4, as the recorder's.
inline constexpr const char* kTooShortMessage = "Time difference must be at least 5 minutes!";
inline constexpr const char* kSameDayMessage = "Times must be same day as selected session block!";
inline constexpr const char* kOverlapMessage = "New or Edited session overlaps with existing session!";
inline constexpr std::int64_t kMinimumBlockTicks = 4LL * 60 * 10'000'000;

// A number as the device's culture writes it ("9.5", "-1", "9,5" in German); null unless the whole text
// is one finite number.
std::optional<double> ParseCultureNumber(std::string_view text, const std::string& locale = "");

// "HH:mm" (a third part, seconds, is ignored) as an offset in ticks from the day's midnight; null when a
// part is missing, is not a number, or lies so far out that it could not name a time near that day.
std::optional<std::int64_t> ParseClockOffset(std::string_view text, const std::string& locale = "");

// "M/d/yyyy", plain numbers: the date a day button stands for; null unless it is a real date.
std::optional<vt::DateTime> ParseDayButtonDate(std::string_view text);

struct TimesCheck {
    bool ok = false;
    std::string message;  // the refusal, when not ok
    std::int64_t start = 0, end = 0;
};
// Checks the typed times against `day` and the other blocks (every block but `editedIndex`; -1 adds).
TimesCheck CheckSessionTimes(const std::vector<SessionBlock>& blocks, const vt::DateTime& day,
                             std::string_view begText, std::string_view endText, int editedIndex,
                             const std::string& locale = "");

}  // namespace vantorel::stats
