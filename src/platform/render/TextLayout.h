#pragma once
// Splits text into lines and same-font runs: per-character font choice, lines broken where the
// Unicode line breaking rules allow (ICU), explicit "\n", a word too long for a line broken between
// user-perceived characters. Knows nothing of SDL: fonts answer through GlyphSource.
#include <unicode/brkiter.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Utf8.h"

namespace vt::render {

class GlyphSource {
  public:
    virtual ~GlyphSource() = default;
    // The font face that draws cp; `next` is the following code point (an emoji presentation
    // selector after it can change the answer).
    virtual int FaceFor(char32_t cp, char32_t next) = 0;
    // Advance width in pixels of a run of text in one face.
    virtual float Width(int face, std::string_view utf8) = 0;
};

struct LaidRun {
    int face = 0;
    std::uint32_t begin = 0, end = 0;  // byte range in the text
    float x = 0;                       // from the line's start
    float width = 0;
};

struct LaidLine {
    std::uint32_t firstRun = 0, runCount = 0;
    float width = 0;
};

struct TextLayout {
    std::vector<LaidRun> runs;
    std::vector<LaidLine> lines;
    float width = 0;             // the widest line
    std::uint32_t faceMask = 0;  // bit f set when face f is used
};

// Lays text out; wrapWidth <= 0 breaks lines only at "\n". The scratch vectors, and the break
// iterators (costly to make), are kept from one text to the next.
class TextLayouter {
  public:
    void LayOut(std::string_view text, float wrapWidth, GlyphSource& glyphs, TextLayout& out);

  private:
    struct Segment {
        std::uint32_t begin, visibleEnd, end;  // code point indices; [visibleEnd, end) are spaces
    };
    float MeasureRange(std::uint32_t from, std::uint32_t to);
    void EmitLine(std::uint32_t from, std::uint32_t to, TextLayout& out);
    std::uint32_t ClusterEnd(std::uint32_t i, std::uint32_t limit) const;
    void LayOutParagraph(std::uint32_t from, std::uint32_t to, float wrapWidth, TextLayout& out);
    // Sets flags[i] for every code point i that the iterator puts a boundary before; false when
    // there is no iterator or it cannot read the text.
    bool MarkBoundaries(icu::BreakIterator* iterator, std::vector<std::uint8_t>& flags);

    std::string_view text_;
    GlyphSource* glyphs_ = nullptr;
    std::vector<CodePoint> cps_;
    std::vector<int> faces_;
    std::vector<std::uint8_t> breakBefore_;   // a line may break before this code point
    std::vector<std::uint8_t> clusterStart_;  // a user-perceived character starts here
    std::vector<Segment> segments_;
    std::u16string utf16_;                    // the decoded text for ICU
    std::vector<std::uint32_t> codePointAt_;  // UTF-16 offset -> code point index
    bool madeIterators_ = false;
    std::unique_ptr<icu::BreakIterator> lineBreaks_, characters_;
};

}  // namespace vt::render
