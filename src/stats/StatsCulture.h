#pragma once
// Dates shown to the user in the device's culture (the process locale), or in a named one.
#include <string>

#include "platform/time/DateTime.h"

namespace vantorel::stats {

// The full month name standing alone: "March", "März".
std::string MonthName(const vt::DateTime& d, const std::string& locale = "");
// The culture's numeric date with the whole year: "3/14/2026", "14.3.2026".
std::string ShortDate(const vt::DateTime& d, const std::string& locale = "");

}  // namespace vantorel::stats
