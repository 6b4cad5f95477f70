// The caption check itself: it must find each kind of fault the language test relies on it for, with
// the real fonts, and pass text that is drawn whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "support/TextFit.h"

namespace vantorel::testing {
namespace {

// Builds single labels with the real text renderer and asks the fit check what is wrong with them.
// Problem looks at one label in its own box, Crowding at a label among its neighbours and parent,
// and both return nothing when the text is fine. Each test has a case that passes beside those
// that fail, so a check that always complains is caught as well as one that stays silent.
TEST(TextFitTest, FindsMissingGlyphsOverflowShrinkingAndBrokenWords) {
    struct Case {
        std::string text;
        float w, h, size;
        bool wrap, bestFit;
        std::string says;  // empty: no fault
    };
    // The wrap and best-fit settings steer each text to one fault: without both, a long text can
    // only be cut off, and with both it shrinks. The last text has no spaces but may wrap between
    // its characters, so it is not a broken word like the German one.
    const std::vector<Case> cases{
        {"Başlat Ελληνικά Русский 开始 お店 상점", 700, 60, 24, true, true, ""},
        {"Private \U000F0001 use", 400, 60, 24, true, true, "no font draws"},
        {"A caption far too long for a small box of its own", 120, 30, 24, false, false, "is cut off"},
        {"Much too long to fit unless it shrinks a lot", 160, 30, 24, true, true, "shrinks to"},
        {"Überspringen", 100, 40, 16, true, true, "breaks the word"},
        {"开始学习吧开始学习吧开始学习吧", 100, 80, 16, true, true, ""},
    };
    vt::TextRenderer renderer;
    TextFit fit(renderer);
    for (const Case& c : cases) {
        vt::Node label("Label");
        label.SetSize(c.w, c.h);
        auto& text = label.AddComponent<vt::Text>(c.text, c.size);
        text.wrap = c.wrap;
        text.bestFit = c.bestFit;
        auto problem = fit.Problem(label);
        if (c.says.empty()) {
            EXPECT_FALSE(problem) << c.text << ": " << problem.value_or("");
        } else {
            // Stops the test when no problem was found, because the next line reads the text
            // inside the result.
            ASSERT_TRUE(problem) << c.text;
            EXPECT_NE(problem->find(c.says), std::string::npos) << c.text << ": " << *problem;
        }
    }
}

TEST(TextFitTest, MeasuresInTheBoxLessItsPadding) {
    vt::TextRenderer renderer;
    TextFit fit(renderer);
    vt::Node label("Label");
    auto& text = label.AddComponent<vt::Text>("Start studying", 24);
    // Neither wrapping nor shrinking may rescue the text, so too little room has to show as a cut.
    text.wrap = false;
    text.bestFit = false;
    vt::TextStyle style;
    style.pixelSize = 24;
    // The box is built from the measured size, so the test does not depend on the widths of a
    // certain font.
    const vt::Vec2 size = renderer.Measure(text.text, style);
    // Room for the text in the whole rectangle, but not once the padding is taken off.
    label.SetSize(size.x + 4, size.y + 4);
    EXPECT_FALSE(fit.Problem(label));
    // The box has 4 units to spare in each direction and the padding takes more than that,
    // although box and text are unchanged.
    text.padding = 10;
    auto problem = fit.Problem(label);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("is cut off"), std::string::npos) << *problem;
}

TEST(TextFitTest, FindsATextRunIntoAnIconOrOutOfItsPill) {
    vt::TextRenderer renderer;
    TextFit fit(renderer);
    vt::Node button("Button");
    button.SetSize(200, 60);
    button.AddComponent<vt::Image>("", vt::Color{1, 1, 1, 1});
    // The icon is 40 wide and sits at x 80, so it takes up the right part of the 200 wide button.
    vt::Node& icon = button.CreateChild("Icon");
    icon.SetLocalPosition(80, 0);
    icon.SetSize(40, 40);
    icon.AddComponent<vt::Image>("", vt::Color{0, 0, 0, 1});
    vt::Node& label = button.CreateChild("Label");
    // The label's box is as large as the button and overlaps the icon from the start. "Go" still
    // passes, so it is the drawn text that counts, not the box.
    label.SetSize(200, 60);
    auto& text = label.AddComponent<vt::Text>("Go", 24);
    EXPECT_FALSE(fit.Crowding(label));
    text.text = "Go on and on";
    EXPECT_EQ(fit.Crowding(label).value_or(""), "runs into Icon");
    // With the icon off, the button's edge is all that is left to hit. The label is made wider
    // than the button, 300 against 200, so its text can reach past that edge.
    icon.SetActive(false);
    label.SetSize(300, 60);
    text.text = "A caption wider than the pill";
    EXPECT_EQ(fit.Crowding(label).value_or(""), "sticks out of Button");
}

}  // namespace
}  // namespace vantorel::testing
