/*
 * Turns UTF-8 text into lines made of single-face runs with measured widths. LayOut decodes the
 * text, has ICU mark character and line boundaries, picks a face per character and passes each
 * newline-separated paragraph to LayOutParagraph, which fills lines greedily and writes them
 * through EmitLine. The helpers index code points and share the member vectors that LayOut fills,
 * so they mean something only during its call. The resulting runs hold byte ranges into the
 * caller's text, not copies of it.
 */
#include "platform/render/TextLayout.h"

#include <unicode/utext.h>
#include <unicode/utf16.h>

#include <algorithm>

namespace vt::render {
namespace {
constexpr float kSlack = 0.5f;  // rounding in measured widths must not push a word to the next line

// Takes ownership before looking at the status, so an iterator that came with an error is freed.
std::unique_ptr<icu::BreakIterator> Made(icu::BreakIterator* iterator, UErrorCode status) {
    std::unique_ptr<icu::BreakIterator> owned(iterator);
    if (U_FAILURE(status)) owned.reset();
    return owned;
}
}  // namespace

// Measures each same-face stretch as a whole, not character by character, so spacing the source
// applies between glyphs is counted. EmitLine splits runs the same way, which keeps wrapping
// decisions and final widths in step. Trailing spaces count here.
float TextLayouter::MeasureRange(std::uint32_t from, std::uint32_t to) {
    float w = 0;
    for (std::uint32_t i = from; i < to;) {
        std::uint32_t j = i + 1;
        while (j < to && faces_[j] == faces_[i]) ++j;
        w += glyphs_->Width(faces_[i], text_.substr(cps_[i].begin, cps_[j - 1].end - cps_[i].begin));
        i = j;
    }
    return w;
}

// Trailing spaces are cut first, so they affect neither the line's width nor its alignment. An
// empty range still adds a line, with no runs, which gives blank lines their height.
void TextLayouter::EmitLine(std::uint32_t from, std::uint32_t to, TextLayout& out) {
    while (to > from && IsBreakSpace(cps_[to - 1].value)) --to;
    LaidLine line;
    line.firstRun = static_cast<std::uint32_t>(out.runs.size());
    float x = 0;
    for (std::uint32_t i = from; i < to;) {
        std::uint32_t j = i + 1;
        while (j < to && faces_[j] == faces_[i]) ++j;
        LaidRun run;
        run.face = faces_[i];
        run.begin = cps_[i].begin;
        run.end = cps_[j - 1].end;
        run.x = x;
        run.width = glyphs_->Width(run.face, text_.substr(run.begin, run.end - run.begin));
        x += run.width;
        // Needs face numbers from 0 to 31 to fit the mask.
        out.faceMask |= 1u << run.face;
        out.runs.push_back(run);
        i = j;
    }
    line.runCount = static_cast<std::uint32_t>(out.runs.size()) - line.firstRun;
    line.width = x;
    out.width = std::max(out.width, x);
    out.lines.push_back(line);
}

// Moves on by at least one code point, which is what makes the loops calling it end.
std::uint32_t TextLayouter::ClusterEnd(std::uint32_t i, std::uint32_t limit) const {
    std::uint32_t j = i + 1;
    while (j < limit && !clusterStart_[j]) ++j;
    return j;
}

bool TextLayouter::MarkBoundaries(icu::BreakIterator* iterator, std::vector<std::uint8_t>& flags) {
    // One flag more than there are code points, because the iterator also reports the end of the
    // text as a boundary.
    flags.assign(cps_.size() + 1, 0);
    if (!iterator) return false;
    UText text = UTEXT_INITIALIZER;
    UErrorCode status = U_ZERO_ERROR;
    utext_openUChars(&text, utf16_.data(), static_cast<std::int64_t>(utf16_.size()), &status);
    if (U_SUCCESS(status)) iterator->setText(&text, status);  // the iterator keeps its own clone
    utext_close(&text);
    if (U_FAILURE(status)) return false;
    for (std::int32_t b = iterator->first(); b != icu::BreakIterator::DONE; b = iterator->next())
        flags[codePointAt_[static_cast<std::size_t>(b)]] = 1;
    return true;
}

void TextLayouter::LayOutParagraph(std::uint32_t from, std::uint32_t to, float wrapWidth, TextLayout& out) {
    if (wrapWidth <= 0 || from == to) {
        EmitLine(from, to, out);
        return;
    }
    // A segment is a word with the spaces after it: "ab cd" gives {0, 2, 3} and {3, 5, 5}.
    segments_.clear();
    for (std::uint32_t i = from; i < to;) {
        std::uint32_t j = i + 1;
        while (j < to && !breakBefore_[j]) ++j;
        std::uint32_t visible = j;
        while (visible > i && IsBreakSpace(cps_[visible - 1].value)) --visible;
        segments_.push_back({i, visible, j});
        i = j;
    }
    std::uint32_t lineStart = from;
    float lineWidth = 0;  // including the spaces after its last segment
    for (const Segment& seg : segments_) {
        float visible = MeasureRange(seg.begin, seg.visibleEnd);
        // Only the visible part has to fit; spaces may hang over the edge. At a wrap width of 50
        // with 30 already used, a word of 20 stays, while one of 21 makes 51 > 50.5 and starts a
        // new line.
        if (seg.begin > lineStart && lineWidth + visible > wrapWidth + kSlack) {
            EmitLine(lineStart, seg.begin, out);
            lineStart = seg.begin;
            lineWidth = 0;
        }
        std::uint32_t start = seg.begin;
        if (lineWidth == 0 && visible > wrapWidth + kSlack) {
            // A word wider than the line: break it between clusters, as many as fit on each line.
            while (start < seg.visibleEnd && MeasureRange(start, seg.visibleEnd) > wrapWidth + kSlack) {
                // The first cluster is taken even if it is wider than the line; otherwise start
                // would never advance.
                std::uint32_t fit = ClusterEnd(start, seg.visibleEnd);
                for (std::uint32_t next = fit; next < seg.visibleEnd;) {
                    std::uint32_t after = ClusterEnd(next, seg.visibleEnd);
                    if (MeasureRange(start, after) > wrapWidth + kSlack) break;
                    fit = next = after;
                }
                EmitLine(start, fit, out);
                start = fit;
            }
            lineStart = start;
        }
        // After a broken word this counts only the remainder, which now begins the current line
        // and can be followed by more words.
        lineWidth += MeasureRange(start, seg.end);
    }
    // The last line, unless a broken word used up the paragraph exactly.
    bool visible = false;
    // Leftover spaces get no line of their own, but a paragraph made of nothing but spaces still
    // gets one.
    for (std::uint32_t i = lineStart; i < to && !visible; ++i) visible = !IsBreakSpace(cps_[i].value);
    if (visible || lineStart == from) EmitLine(lineStart, to, out);
}

// Reuses the vectors in out and replaces their contents. The text and the glyph source are held by
// reference and have to live until the call returns.
void TextLayouter::LayOut(std::string_view text, float wrapWidth, GlyphSource& glyphs, TextLayout& out) {
    out.runs.clear();
    out.lines.clear();
    out.width = 0;
    out.faceMask = 0;
    text_ = text;
    glyphs_ = &glyphs;
    DecodeUtf8(text, cps_);
    std::size_t n = cps_.size();

    // ICU reads UTF-16; malformed bytes go to it as the U+FFFD each of them is laid out as.
    utf16_.clear();
    codePointAt_.clear();
    // Builds one codePointAt_ entry per UTF-16 unit, so both halves of a surrogate pair lead to
    // the same code point. A letter, an emoji and a letter give 0, 1, 1, 2, then the closing 3.
    for (std::size_t i = 0; i < n; ++i) {
        char16_t units[2];
        std::int32_t length = 0;
        U16_APPEND_UNSAFE(units, length, cps_[i].value);
        utf16_.append(units, static_cast<std::size_t>(length));
        codePointAt_.insert(codePointAt_.end(), static_cast<std::size_t>(length),
                            static_cast<std::uint32_t>(i));
    }
    codePointAt_.push_back(static_cast<std::uint32_t>(n));

    if (!madeIterators_) {
        // Set before the attempt, so a failed creation is not repeated for every text.
        madeIterators_ = true;
        UErrorCode status = U_ZERO_ERROR;
        lineBreaks_ = Made(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status), status);
        status = U_ZERO_ERROR;
        characters_ =
            Made(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status), status);
    }
    // Should ICU fail (its data missing), every code point stands alone and lines break after spaces.
    if (!MarkBoundaries(characters_.get(), clusterStart_)) clusterStart_.assign(n + 1, 1);
    // On failure MarkBoundaries has already sized and zeroed the flags, so the fallback only has
    // to set some of them.
    if (!MarkBoundaries(lineBreaks_.get(), breakBefore_))
        for (std::size_t i = 1; i < n; ++i)
            breakBefore_[i] = IsBreakSpace(cps_[i - 1].value) && !IsBreakSpace(cps_[i].value);

    // A user-perceived character is drawn in one face, the one its first code point asks for.
    faces_.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i)
        faces_[i] = i > 0 && !clusterStart_[i]
                        ? faces_[i - 1]
                        : glyphs.FaceFor(cps_[i].value, i + 1 < n ? cps_[i + 1].value : 0);

    std::uint32_t start = 0;
    // Runs to n inclusive so that the text's end closes the last paragraph. Empty text therefore
    // gives one empty line, and "a\n" gives two.
    for (std::uint32_t i = 0; i <= n; ++i) {
        if (i < n && cps_[i].value != U'\n') continue;
        std::uint32_t end = i;
        if (end > start && cps_[end - 1].value == U'\r') --end;
        LayOutParagraph(start, end, wrapWidth, out);
        start = i + 1;
    }
}

}  // namespace vt::render
