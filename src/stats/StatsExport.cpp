/*
 * Turns the recorded sessions into a CSV table, a calendar and a chart picture. ExportSessions
 * checks the folder, names the files and writes them in that order, stopping at the first failure;
 * files finished before it stay. Both text builders first make a SubjectTable, then walk the
 * blocks in list order and append to one string, which WriteWhole puts on disk through a temporary
 * file. Session times are written as stored, without a zone, while the calendar's export stamp is
 * in universal time.
 */
#include "stats/StatsExport.h"

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <unordered_map>
#include <vector>

#include "platform/render/Utf8.h"
#include "platform/time/Ticks.h"
#include "stats/SessionColors.h"
#include "stats/StatsChart.h"
#include "stats/StatsMonth.h"

namespace vantorel::stats {
namespace {

// Subjects by month and colour, looked up once per export rather than once per block.
class SubjectTable {
  public:
    // Keeps pointers into stats.monthLegends, so the table must not outlive the stats or be used
    // after that list changes.
    explicit SubjectTable(const StatsData& stats) {
        for (const MonthLegend& legend : stats.monthLegends) {
            const vt::DateTime d = vt::DateTime::FromTicks(legend.monthYear);
            legends_.try_emplace(Key(d), &legend);  // the first legend of a month is the one that counts
        }
    }
    // Gives the first row with the block's colour, as SubjectOf does, and an empty view when the
    // month has no legend or the colour no row.
    std::string_view Of(const SessionBlock& b) const {
        auto it = legends_.find(Key(vt::DateTime::FromTicks(b.sessionStarted)));
        if (it == legends_.end()) return {};
        for (const ColorSubjectRowData& row : it->second->colorsAndSubjectsOfThisMonth)
            if (row.color == b.color) return row.subject;
        return {};
    }

  private:
    // Months run from 1 to 12, so no two months share a key: December 2025 gives 24312, January
    // 2026 gives 24313.
    static int Key(const vt::DateTime& d) { return d.year * 12 + d.month; }
    std::unordered_map<int, const MonthLegend*> legends_;
};

// Zero-padded digits, written straight into the text: exports format hundreds of thousands of times.
void AppendDigits(std::string& out, int value, int width) {
    char buf[12];
    int n = 0;
    unsigned v = static_cast<unsigned>(value < 0 ? 0 : value);
    // The last digit comes out first, so digits are stored backwards and copied from the end: 9 at
    // width 2 becomes "09". The do loop yields a digit even for 0, and a value wider than the
    // width is written in full.
    do buf[n++] = static_cast<char>('0' + v % 10);
    while ((v /= 10) != 0);
    for (int i = n; i < width; ++i) out += '0';
    while (n > 0) out += buf[--n];
}

// "2026-03-14T09:00:00" (ISO 8601, seconds) or "20260314T090000" (iCalendar).
void AppendTime(std::string& out, std::int64_t ticks, bool iso) {
    const vt::DateTime t = vt::DateTime::FromTicks(ticks);
    AppendDigits(out, t.year, 4);
    if (iso) out += '-';
    AppendDigits(out, t.month, 2);
    if (iso) out += '-';
    AppendDigits(out, t.day, 2);
    out += 'T';
    AppendDigits(out, t.hour, 2);
    if (iso) out += ':';
    AppendDigits(out, t.minute, 2);
    if (iso) out += ':';
    AppendDigits(out, t.second, 2);
}

// Minutes with at most two decimals and no trailing zeros: "90", "45.5".
std::string Minutes(const SessionBlock& b) {
    // Both ends become doubles before the subtraction, so extreme ticks cannot overflow an integer
    // difference.
    const double minutes = (static_cast<double>(b.sessionEnded) - static_cast<double>(b.sessionStarted)) /
                           static_cast<double>(60 * vt::kTicksPerSecond);
    char buf[64];
    // std::to_chars ignores the locale, so the decimal sign is a point, and no comma can split the
    // CSV field.
    auto [end, error] = std::to_chars(buf, buf + sizeof buf, minutes, std::chars_format::fixed, 2);
    if (error != std::errc{}) return "0";
    // The two fixed decimals guarantee a point at which the stripping of zeros stops: "90.00"
    // becomes "90." and then "90", "45.50" becomes "45.5".
    std::string s(buf, end);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    // A tiny negative length is rounded to "-0.00", which the stripping leaves as "-0".
    return s == "-0" ? "0" : s;
}

// Valid UTF-8 only: malformed bytes become U+FFFD, as the screen shows them.
std::string CleanUtf8(std::string_view text) {
    bool ascii = true;
    for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    // ASCII is valid UTF-8 as it stands, so the decoding is skipped.
    if (ascii) return std::string(text);
    std::vector<vt::render::CodePoint> cps;
    vt::render::DecodeUtf8(text, cps);
    std::string out;
    out.reserve(text.size());
    for (const auto& cp : cps) vt::render::AppendUtf8(out, cp.value);
    return out;
}

bool WriteWhole(const std::filesystem::path& file, const std::string& content, std::string& error) {
    // The temporary file lies beside the target so that the rename stays within one folder and
    // swaps the finished file in as one step. The process id keeps two running processes from
    // writing to the same temporary file.
    std::filesystem::path temp = file;
    temp += ".tmp-" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.close();
        // Tested after close because buffered bytes may fail only when flushed; a failed open
        // shows up here too.
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            error = "could not write " + file.filename().string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        error = "could not write " + file.filename().string() + ": " + ec.message();
        return false;
    }
    return true;
}

bool IsFolder(const std::filesystem::path& p) {
    std::error_code ec;
    // With an error_code, a path that cannot be examined counts as no folder instead of throwing.
    return p.is_absolute() && std::filesystem::is_directory(p, ec);
}

std::string UtcStampNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[24];
    // Sixteen characters, such as 20260314T090000Z, in the form SessionsIcs expects for its stamp.
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
    return buf;
}

}  // namespace

std::string CsvField(std::string_view text) {
    // Clean, guard, then quote: the apostrophe has to end up inside the quotes, so =A1,B1 becomes
    // "'=A1,B1".
    std::string s = CleanUtf8(text);
    // A leading =, +, - or @ would make a spreadsheet run the text as a formula.
    if (!s.empty() &&
        (s[0] == '=' || s[0] == '+' || s[0] == '-' || s[0] == '@' || s[0] == '\t' || s[0] == '\r'))
        s.insert(s.begin(), '\'');
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) {
        // An inner quote is written twice, so a"b becomes "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string SessionsCsv(const StatsData& stats) {
    const SubjectTable subjects(stats);
    std::string out = "start,end,minutes,colour_index,colour_name,subject\r\n";
    // An estimated row length that saves reallocations; longer rows still fit, as the string
    // grows.
    out.reserve(out.size() + stats.sessionBlocks.size() * 72);
    for (const SessionBlock& b : stats.sessionBlocks) {
        AppendTime(out, b.sessionStarted, true);
        out += ',';
        AppendTime(out, b.sessionEnded, true);
        out += ',';
        out += Minutes(b);
        out += ',';
        out += std::to_string(b.color);  // may be any number in a damaged state
        out += ',';
        out += SessionColorName(b.color);
        out += ',';
        out += CsvField(subjects.Of(b));
        out += "\r\n";
    }
    return out;
}

std::string IcsText(std::string_view text) {
    const std::string s = CleanUtf8(text);
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case ';':
                out += "\\;";
                break;
            case ',':
                out += "\\,";
                break;
            case '\r':
                // A CR LF pair is one line break, so its LF is skipped and a single \n escape is
                // written. A lone CR counts as a break as well.
                if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
                out += "\\n";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                // Control characters other than the tab are dropped, while bytes from 0x80 up pass
                // because they belong to UTF-8 characters.
                if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f) break;
                out += c;
        }
    }
    return out;
}

// Counts octets, not characters. An ASCII line of 160 octets is split into 75, 74 and 11: each
// continuation starts with a space, which counts toward its 75 and which readers remove when they
// unfold the line.
std::string IcsLine(std::string_view line) {
    if (line.size() <= 75) return std::string(line) + "\r\n";
    std::string out;
    std::size_t used = 0;  // octets on the current physical line
    for (std::size_t i = 0; i < line.size();) {
        // The whole UTF-8 sequence that starts here goes on one line.
        std::size_t len = 1;
        while (i + len < line.size() && (static_cast<unsigned char>(line[i + len]) & 0xC0) == 0x80) ++len;
        // Breaking before the sequence that would not fit keeps a multi-byte character in one
        // piece.
        if (used + len > 75) {
            out += "\r\n ";
            used = 1;
        }
        out.append(line.substr(i, len));
        used += len;
        i += len;
    }
    out += "\r\n";
    return out;
}

std::string SessionsIcs(const StatsData& stats, const std::string& stampUtc) {
    const SubjectTable subjects(stats);
    std::string out;
    out.reserve(200 + stats.sessionBlocks.size() * 260);
    out += "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Vantorel//Study sessions//EN\r\n";
    out += "CALSCALE:GREGORIAN\r\nX-WR-CALNAME:Vantorel study sessions\r\n";
    // Blocks have no identity of their own; a block's start names it, so that exporting again updates the
    // same events. Blocks that share a start are told apart by their order.
    std::unordered_map<std::int64_t, int> seen;
    seen.reserve(stats.sessionBlocks.size());
    for (const SessionBlock& b : stats.sessionBlocks) {
        // How many earlier blocks had this start. Three blocks with the same start get no suffix,
        // "-1" and "-2", so changing their order in the list would swap their identities in a
        // later export.
        const int n = seen[b.sessionStarted]++;
        std::string uid = "session-" + std::to_string(b.sessionStarted);
        if (n > 0) uid += "-" + std::to_string(n);
        const std::string_view subject = subjects.Of(b);
        out += "BEGIN:VEVENT\r\n";
        out += IcsLine("UID:" + uid + "@vantorel");
        out += "DTSTAMP:" + stampUtc + "\r\n";
        // Without a trailing Z or a zone the time is floating: a calendar shows the same clock
        // time wherever it is opened.
        out += "DTSTART:";
        AppendTime(out, b.sessionStarted, false);
        out += "\r\n";
        // A block without length ends where it starts, which is what an event without an end means.
        if (b.sessionEnded > b.sessionStarted) {
            out += "DTEND:";
            AppendTime(out, b.sessionEnded, false);
            out += "\r\n";
        }
        // Escaping comes before folding because it lengthens the text, and the 75-octet limit
        // applies to the line as written.
        out += IcsLine("SUMMARY:" + IcsText(subject.empty() ? std::string_view("Study session") : subject));
        out += IcsLine("DESCRIPTION:" +
                       IcsText("Colour " + std::to_string(b.color) + " (" + SessionColorName(b.color) + ")"));
        out += "END:VEVENT\r\n";
    }
    out += "END:VCALENDAR\r\n";
    return out;
}

ExportResult ExportSessions(const StatsData& stats, const vt::DateTime& today, const vt::DateTime& month,
                            const std::filesystem::path& folder, const std::string& assetDir) {
    ExportResult r;
    r.folder = folder;
    r.blocks = stats.sessionBlocks.size();
    if (folder.empty() || !IsFolder(folder)) {
        r.error = "no documents folder to export into";
        return r;
    }
    char day[16], ym[16];
    std::snprintf(day, sizeof day, "%04d-%02d-%02d", today.year, today.month, today.day);
    std::snprintf(ym, sizeof ym, "%04d-%02d", month.year, month.month);
    // The paths are filled in before anything is written, so after a failure they may name files
    // that do not exist. Only ok tells that all three were written.
    r.csv = folder / ("vantorel-sessions-" + std::string(day) + ".csv");
    r.ics = folder / ("vantorel-sessions-" + std::string(day) + ".ics");
    r.chart = folder / ("vantorel-subjects-" + std::string(ym) + ".png");
    if (!WriteWhole(r.csv, SessionsCsv(stats), r.error)) return r;
    if (!WriteWhole(r.ics, SessionsIcs(stats, UtcStampNow()), r.error)) return r;
    if (!RenderMonthChart(stats, month, r.chart, assetDir, &r.error)) return r;
    r.ok = true;
    return r;
}

}  // namespace vantorel::stats
