#pragma once
// The recorded sessions as files other programs read: a spreadsheet (CSV, RFC 4180) and a calendar
// (iCalendar, RFC 5545), written with the month's chart into the user's documents folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/state/State.h"
#include "platform/time/DateTime.h"

namespace vantorel::stats {

// One row per block, in list order, after a header: start, end (ISO 8601 local times), minutes, colour
// index, colour name, and the subject of the colour in the legend of the block's month.
std::string SessionsCsv(const StatsData& stats);
// One VEVENT per block, in floating local time, its subject as the summary. `stampUtc` is the moment of
// the export in universal time, "YYYYMMDDTHHMMSSZ".
std::string SessionsIcs(const StatsData& stats, const std::string& stampUtc);

// A field as RFC 4180 writes it: quoted when it holds a comma, a quote or a line break, quotes doubled. A
// text that a spreadsheet would take for a formula starts with an apostrophe.
std::string CsvField(std::string_view text);
// A TEXT value as RFC 5545 writes it: backslash, semicolon, comma and line breaks escaped, other control
// characters and malformed UTF-8 left out.
std::string IcsText(std::string_view text);
// One content line folded at 75 octets, never inside a character, ending in CRLF.
std::string IcsLine(std::string_view line);

struct ExportResult {
    bool ok = false;
    std::string error;  // why nothing or not everything was written
    std::filesystem::path folder, csv, ics, chart;
    std::size_t blocks = 0;
};
// Writes the three files into `folder` (each whole or not at all): the sessions of every month, and the
// chart of the month of `month`. Their names carry `today`'s date, never a subject.
ExportResult ExportSessions(const StatsData& stats, const vt::DateTime& today, const vt::DateTime& month,
                            const std::filesystem::path& folder, const std::string& assetDir);

}  // namespace vantorel::stats
