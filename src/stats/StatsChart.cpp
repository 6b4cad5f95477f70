/*
 * Sums one month's study time by colour and draws it as a bar chart. MonthTotalsBySubject filters
 * the blocks and sorts the sums; RenderMonthChart lays them out as a temporary tree of nodes, one
 * row per colour, and hands that tree to the renderer, which writes the PNG. Positions count
 * upward from the bottom-left corner, so rows are placed by subtracting from the picture's height,
 * which grows with the number of rows.
 */
#include "stats/StatsChart.h"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/render/Capture.h"
#include "platform/time/Ticks.h"
#include "stats/SessionColors.h"
#include "stats/StatsCulture.h"
#include "stats/StatsLegend.h"
#include "stats/StatsMonth.h"
#include "stats/StatsSummary.h"

namespace vantorel::stats {
namespace {

constexpr float kWidth = 750;
constexpr float kTop = 170;  // title and caption
constexpr float kRow = 62;
constexpr float kBottom = 60;
constexpr float kBarLeft = 290;
// Length of the longest bar, which ends at 290 + 300 = 590 and leaves the rest of the 750 units
// for the hours text.
constexpr float kBarSpan = 300;
const vt::Color kInk = vt::Color::Rgb8(61, 51, 64);
const vt::Color kSoftInk = vt::Color::Rgb8(90, 75, 94);
const vt::Color kPaper = vt::Color::Rgb8(253, 246, 236);

// A node with its bottom-left corner at (x, y) in the picture's units (origin bottom-left).
vt::Node& Box(vt::Node& parent, const char* name, float x, float y, float w, float h) {
    vt::Node& n = parent.CreateChild(name);
    n.SetPivot({0, 0});
    n.SetLocalPosition(x, y);
    n.SetSize(w, h);
    return n;
}

void Fill(vt::Node& n, vt::Color c, float radius = 0) {
    auto& image = n.AddComponent<vt::Image>();
    image.color = c;
    image.cornerRadius = radius;
}

void Label(vt::Node& n, const std::string& text, float size, vt::Color c, vt::TextAlign align, bool bold) {
    auto& t = n.AddComponent<vt::Text>(text, size);
    t.color = c;
    t.align = align;
    t.bold = bold;
    t.wrap = false;
}

// Each row is one line high, so line breaks and tabs in a subject become spaces.
std::string OneLine(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    return s;
}

}  // namespace

std::vector<SubjectTotal> MonthTotalsBySubject(const StatsData& stats, const vt::DateTime& month) {
    const MonthRange range = MonthOf(month);
    // Ordered by colour index, an order the stable sort below keeps among colours with equal
    // hours.
    std::map<std::int32_t, double> hours;
    constexpr double kTicksPerHour = 3600.0 * static_cast<double>(vt::kTicksPerSecond);
    // A block counts wholly for the month it starts in, even when it ends in the next. Blocks that
    // end at or before their start add nothing, so a colour with only such blocks gets no row.
    for (const SessionBlock& b : stats.sessionBlocks)
        if (range.Contains(b.sessionStarted) && b.sessionEnded > b.sessionStarted)
            hours[b.color] += static_cast<double>(b.sessionEnded - b.sessionStarted) / kTicksPerHour;
    std::vector<SubjectTotal> out;
    for (const auto& [color, h] : hours) out.push_back({color, SubjectOf(stats, month, color), h});
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.hours > b.hours; });
    return out;
}

bool RenderMonthChart(const StatsData& stats, const vt::DateTime& month, const std::filesystem::path& file,
                      const std::string& assetDir, std::string* error) {
    const std::vector<SubjectTotal> totals = MonthTotalsBySubject(stats, month);
    // An empty month keeps the height of one row for its notice: 170 + 62 + 60 = 292.
    const std::size_t rows = std::max<std::size_t>(totals.size(), 1);
    const float height = kTop + kRow * static_cast<float>(rows) + kBottom;

    vt::Node root("Chart");
    vt::Node& paper = Box(root, "Background", 0, 0, kWidth, height);
    Fill(paper, kPaper);
    double all = 0, most = 0;
    for (const SubjectTotal& t : totals) all += t.hours, most = std::max(most, t.hours);

    Label(Box(root, "Title", 40, height - 90, kWidth - 80, 60),
          MonthName(month) + " " + std::to_string(month.year), 42, kInk, vt::TextAlign::Left, true);
    Label(Box(root, "Caption", 40, height - 140, kWidth - 80, 40),
          "Study time by subject: " + HourMinuteText(all) + " in all", 26, kSoftInk, vt::TextAlign::Left,
          false);
    if (totals.empty())
        Label(Box(root, "Empty", 40, height - kTop - kRow + 10, kWidth - 80, 44),
              "No study recorded this month", 28, kSoftInk, vt::TextAlign::Left, false);

    for (std::size_t i = 0; i < totals.size(); ++i) {
        const SubjectTotal& t = totals[i];
        // The bar's bottom edge, 12 units above the lower limit of its row. Two rows make the
        // picture 354 high, with the bars at 134 and 72.
        const float y = height - kTop - kRow * static_cast<float>(i + 1) + 12;
        const std::string name =
            t.subject.empty() ? std::string(SessionColorName(t.color)) : OneLine(t.subject);
        Label(Box(root, "Subject", 40, y, kBarLeft - 56, 40), name, 26, kInk, vt::TextAlign::Left, true);
        // Scaled to the largest total: if that is 10 hours, 5 hours give 150 units. The floor of 6
        // keeps a very short total visible.
        const float w = most > 0 ? std::max(6.f, static_cast<float>(t.hours / most) * kBarSpan) : 6.f;
        Fill(Box(root, "Edge", kBarLeft - 2, y - 2, w + 4, 44), vt::Color::Rgb8(61, 51, 64, 70), 12);
        Fill(Box(root, "Bar", kBarLeft, y, w, 40), SessionColorFor(t.color).ToColor(), 10);
        // The box narrows as the bar grows, so its right end stays at 724 in each row.
        Label(Box(root, "Hours", kBarLeft + w + 14, y, kWidth - kBarLeft - w - 40, 40),
              HourMinuteText(t.hours), 24, kSoftInk, vt::TextAlign::Left, false);
    }
    Label(Box(root, "Footer", 40, 18, kWidth - 80, 30), "Vantorel", 20, vt::Color::Rgb8(138, 122, 142),
          vt::TextAlign::Right, false);
    return vt::RenderToPng(root, {kWidth, height}, static_cast<int>(kWidth), file, assetDir, error);
}

}  // namespace vantorel::stats
