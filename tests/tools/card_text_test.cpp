// Flashcards in and out as plain text: round trips, the header lines, CSV quoting, and bad lines named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/CardText.h"

namespace vantorel::tools {
namespace {

// Checks the card text format from both sides: what the two writers produce must parse back to the
// same cards, and text from elsewhere must give the expected cards or the expected error. These
// cards feed the round trip and hold what could break it, such as separators, quotes, line breaks,
// a leading # and an empty front. Parsing returns cards and errors together, so the tests look at
// both.
const std::vector<FlashCard> kAwkwardCards = {
    {"plain", "text"},
    {"a\ttab", "inside"},
    {"\"quoted\"", "say \"hi\""},
    {"two\nlines", "three\nline\nback"},
    {"Windows\r\nbreak", "x"},
    {"#not a header", "comma, too"},
    {"Ελληνικά", "日本語のテキスト"},
    {"עברית", "😀 emoji"},
    {"", "front left empty"},
    {" padded ", "semi;colon"},
};

TEST(CardText, RoundTripsEveryAwkwardCard) {
    for (bool csv : {false, true}) {
        const std::string text = csv ? CardsToCsv(kAwkwardCards) : CardsToText(kAwkwardCards);
        CardTextImport back = ParseCardText(text);
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(back.errors.empty()) << (csv ? "csv" : "tab") << ": " << Describe(back.errors.front());
        std::vector<FlashCard> expected = kAwkwardCards;
        // Index 4 is the "Windows\r\nbreak" card; a card added above it in the list shifts this
        // index.
        expected[4].front = "Windows\nbreak";  // a line break inside a field is read as one LF
        EXPECT_EQ(back.cards, expected) << (csv ? "csv" : "tab");
        EXPECT_EQ(back.separator, csv ? CardSeparator::Comma : CardSeparator::Tab);
    }
    EXPECT_EQ(CardsToText({{"a", "b"}}), "#separator:tab\n#html:false\na\tb\n");
}

TEST(CardText, ReadsWhatOtherProgramsWrite) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<FlashCard> cards;
    };
    // The byte-order mark is a literal of its own because a hex escape takes every hex digit that
    // follows, and the "ca" of "cat" would join it. In the HTML case the tags go but a decoded
    // &lt;b&gt; stays as text.
    const std::vector<Case> cases = {
        {"tabs, no header", "cat\tKatze\ndog\tHund\n", {{"cat", "Katze"}, {"dog", "Hund"}}},
        {"CRLF and a byte-order mark",
         "\xEF\xBB\xBF"
         "cat\tKatze\r\ndog\tHund\r\n",
         {{"cat", "Katze"}, {"dog", "Hund"}}},
        {"CSV, no header",
         "cat,\"Katze, die\"\n\"a \"\"b\"\"\",c\n",
         {{"cat", "Katze, die"}, {"a \"b\"", "c"}}},
        {"named semicolon", "#separator:Semicolon\na;b\n", {{"a", "b"}}},
        {"named tab beats a comma", "#separator:tab\n#html:false\na, b\tc\n", {{"a, b", "c"}}},
        {"HTML fields", "#html:true\nx<br>y\t&lt;b&gt; &amp; <b>bold</b>\n", {{"x\ny", "<b> & bold"}}},
        {"more columns and other headers", "#notetype:Basic\n#deck:Words\na\tb\ttag1 tag2\n", {{"a", "b"}}},
        {"blank lines and a comment", "a\tb\n\n# a comment\n   \nc\td", {{"a", "b"}, {"c", "d"}}},
    };
    for (const Case& c : cases) {
        CardTextImport r = ParseCardText(c.text);
        EXPECT_TRUE(r.errors.empty()) << c.name;
        EXPECT_EQ(r.cards, c.cards) << c.name;
    }
}

TEST(CardText, NamesEachBadLineAndKeepsTheGoodOnes) {
    const std::string text =
        "#separator:tab\n"
        "good\tone\n"
        "no back here\n"
        "\"open\tquote\n"
        "\n";
    CardTextImport r = ParseCardText(text);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    ASSERT_EQ(r.cards, (std::vector<FlashCard>{{"good", "one"}}));
    ASSERT_EQ(r.errors.size(), 2u);
    EXPECT_EQ(Describe(r.errors[0]), "Line 3: no back: the line has no tab");
    EXPECT_EQ(Describe(r.errors[1]), "Line 4: a quoted field is not closed");

    struct Case {
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"#separator:pipe\na\tb\n", "Line 1: unknown separator \"pipe\"; tab, comma and semicolon are known"},
        {"a\tb\n\"x\"y\tz\n", "Line 2: text after a closing quote; a quote inside a field is written twice"},
        {"a\tb\n\t\n", "Line 2: both sides are empty"},
        {"a\tb\n\xff\xfe\tz\n", "Line 2: it is not UTF-8 text"},
        {"\"two\nlines\"\tb\nlonely\n", "Line 3: no back: the line has no tab"},
    };
    for (const Case& c : cases) {
        CardTextImport bad = ParseCardText(c.text);
        // Stops here on a wrong count, since errors[0] is read next.
        ASSERT_EQ(bad.errors.size(), 1u) << c.text;
        EXPECT_EQ(Describe(bad.errors[0]), c.error);
    }
}

TEST(CardText, FiveHundredCardsComeBackInOrder) {
    std::vector<FlashCard> cards;
    // Both sides carry the card's number, so a lost, swapped or mismatched card shows in the
    // comparison.
    for (int i = 0; i < 500; ++i) cards.push_back({"word " + std::to_string(i), "Wort " + std::to_string(i)});
    CardTextImport r = ParseCardText(CardsToText(cards));
    EXPECT_TRUE(r.errors.empty());
    EXPECT_EQ(r.cards, cards);
}

}  // namespace
}  // namespace vantorel::tools
