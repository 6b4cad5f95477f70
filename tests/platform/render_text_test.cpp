/*
 * Checks line breaking, run splitting and UTF-8 decoding without real fonts. A fake glyph source
 * gives fixed advances, so a wrap width is just ten times a character count and the expected lines
 * can be worked out by hand. The layout tests go through a helper that runs the layouter and cuts
 * the source text back into strings; the decoder test calls the UTF-8 functions directly.
 */
#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <string>
#include <vector>

#include "platform/render/TextLayout.h"
#include "platform/render/Utf8.h"

namespace vt::render {
namespace {

// Every character is 10 pixels wide; wide (CJK) characters come from face 1, emoji (U+1F000 up) from
// face 2.
class FixedGlyphs : public GlyphSource {
  public:
    int FaceFor(char32_t cp, char32_t) override {
        // The 0x1F000 test has to come first, because many emoji are East Asian Wide too: 🥕
        // (U+1F955) would otherwise land on face 1 with the CJK.
        auto width = u_getIntPropertyValue(static_cast<UChar32>(cp), UCHAR_EAST_ASIAN_WIDTH);
        return cp >= 0x1F000 ? 2 : width == U_EA_WIDE || width == U_EA_FULLWIDTH ? 1 : 0;
    }
    float Width(int, std::string_view utf8) override {
        std::vector<CodePoint> cps;
        DecodeUtf8(utf8, cps);
        float w = 0;
        for (const CodePoint& c : cps) w += IsClusterExtender(c.value) || c.value == 0x200D ? 0 : 10;
        return w;
    }
};

// A wrap of 0 means no limit. Pass out to look at the runs as well as the text.
std::vector<std::string> Lines(std::string_view text, float wrap, TextLayout* out = nullptr) {
    FixedGlyphs glyphs;
    TextLayouter layouter;
    TextLayout layout;
    layouter.LayOut(text, wrap, glyphs, layout);
    std::vector<std::string> lines;
    for (const LaidLine& line : layout.lines) {
        std::string s;
        // Runs hold byte offsets into the source text, so they are cut from the same view that was
        // laid out. Spaces dropped at a break lie outside the runs and so vanish here.
        for (std::uint32_t r = line.firstRun; r < line.firstRun + line.runCount; ++r)
            s += std::string(text.substr(layout.runs[r].begin, layout.runs[r].end - layout.runs[r].begin));
        lines.push_back(s);
    }
    if (out) *out = layout;
    return lines;
}

TEST(RenderTextLayout, BreaksLinesWhereTheRulesAllow) {
    struct Case {
        const char* what;
        const char* text;
        float wrap;
        std::vector<std::string> lines;
    };
    // A line exactly as wide as the wrap still fits: "aaa bbb" is 70 wide at wrap 70. In "中文。字" at
    // 20, 中文 would fit, but 。 may not start a line, so the break moves back before 文. A word with
    // no allowed break is cut by width: "aaaaaaa" at 30 becomes 3, 3 and 1 letters.
    const std::vector<Case> cases = {
        {"fits", "aaa bbb", 70, {"aaa bbb"}},
        {"breaks at the space", "aaa bbb", 50, {"aaa", "bbb"}},
        {"spaces vanish at the break", "ab   cd", 30, {"ab", "cd"}},
        {"no wrap width: one line", "aaa bbb ccc", 0, {"aaa bbb ccc"}},
        {"explicit breaks", "a\nb\n\nc", 0, {"a", "b", "", "c"}},
        {"explicit and wrapped", "aa bb\ncc", 30, {"aa", "bb", "cc"}},
        {"a word longer than the line", "aaaaaaa", 30, {"aaa", "aaa", "a"}},
        {"CJK breaks between characters", "学习时间", 25, {"学习", "时间"}},
        {"closing punctuation stays with its word", "中文。字", 20, {"中", "文。", "字"}},
        {"opening punctuation stays with its word", "中「文」", 30, {"中", "「文」"}},
        {"Latin next to CJK", "ab学习", 20, {"ab", "学习"}},
        {"Korean words", "공부 시간", 30, {"공부", "시간"}},
        {"after a hyphen", "well-known", 60, {"well-", "known"}},
        {"French space before '!'", "Bonjour !", 80, {"Bonjour", "!"}},
        {"a joined emoji is one cluster", "👩‍🎓👩‍🎓", 10, {"👩‍🎓", "👩‍🎓"}},
        {"a flag is one cluster", "🇹🇷🇵🇱", 20, {"🇹🇷", "🇵🇱"}},
        {"combining marks stay on their letter", "e\u0301e\u0301", 10, {"e\u0301", "e\u0301"}},
        {"carriage returns are dropped", "a\r\nb", 0, {"a", "b"}},
        // Where Unicode's rules go further than spaces and a few punctuation marks.
        {"small kana do not start a line", "ショット", 30, {"ショッ", "ト"}},
        {"the long vowel mark does not start a line", "公園ー", 20, {"公", "園ー"}},
        {"full-width brackets hold their contents", "勉強（中）です", 30, {"勉強", "（中）", "です"}},
        {"a dash between words", "long—dash", 60, {"long—", "dash"}},
        {"Turkish words", "Çalışma süresi bitti", 80, {"Çalışma", "süresi", "bitti"}},
        {"Polish words", "Zażółć gęślą jaźń", 60, {"Zażółć", "gęślą", "jaźń"}},
        {"decomposed Turkish letters are one character each",
         "I\u0307S\u0327I\u0307",
         20,
         {"I\u0307S\u0327", "I\u0307"}},
        {"a vowel sign stays on its consonant", "किकि", 10, {"कि", "कि"}},
        {"an emoji and its skin tone are one character", "👍🏽👍🏽", 10, {"👍🏽", "👍🏽"}},
        {"keycaps are one character each",
         "1\uFE0F\u20E32\uFE0F\u20E3",
         10,
         {"1\uFE0F\u20E3", "2\uFE0F\u20E3"}},
        {"a joiner between letters joins nothing", "a\u200Db", 10, {"a\u200D", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Lines(c.text, c.wrap), c.lines);
    }
}

TEST(RenderTextLayout, SplitsRunsByFaceAndPlacesThem) {
    TextLayout layout;
    Lines("ab学🥕c", 0, &layout);
    ASSERT_EQ(layout.lines.size(), 1u);
    ASSERT_EQ(layout.runs.size(), 4u);
    // The letter c is back on face 0 but gets a run of its own, since a run covers neighbouring
    // characters only. Each x is the sum of the widths before it: ab ends at 20, 学 at 30, 🥕 at 40.
    int faces[] = {0, 1, 2, 0};
    float xs[] = {0, 20, 30, 40};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(layout.runs[i].face, faces[i]);
        EXPECT_FLOAT_EQ(layout.runs[i].x, xs[i]);
    }
    EXPECT_FLOAT_EQ(layout.width, 50);
    // One bit per face used, here bits 0, 1 and 2.
    EXPECT_EQ(layout.faceMask, 0b111u);
}

TEST(RenderUtf8, DecodesAndSurvivesMalformedInput) {
    struct Case {
        std::string bytes;
        std::vector<char32_t> cps;
    };
    // Each bad byte in these cases yields its own U+FFFD, so the three-byte surrogate gives three.
    // The literal "\xff" is closed before "a" because the hex escape would otherwise take the a as
    // another digit.
    const std::vector<Case> cases = {
        {"aş学🥕", {U'a', U'ş', U'学', U'🥕'}},
        {"\xff"
         "a",
         {0xFFFD, U'a'}},
        {"\xe5\xad", {0xFFFD, 0xFFFD}},              // cut short
        {"\xc0\xaf", {0xFFFD, 0xFFFD}},              // overlong
        {"\xed\xa0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate
    };
    for (const Case& c : cases) {
        std::vector<CodePoint> out;
        DecodeUtf8(c.bytes, out);
        std::vector<char32_t> got;
        for (const CodePoint& cp : out) got.push_back(cp.value);
        EXPECT_EQ(got, c.cps);
        std::string again;
        for (char32_t cp : c.cps)
            if (cp != 0xFFFD) AppendUtf8(again, cp);
        // Replaced bytes cannot be rebuilt, so only clean input is compared. Looking at the first
        // code point is enough because the malformed cases all start with U+FFFD.
        if (c.cps.front() != 0xFFFD) {
            EXPECT_EQ(again, c.bytes);
        }
    }
}

}  // namespace
}  // namespace vt::render
