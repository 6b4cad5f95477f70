/*
 * Loads JSON layouts and checks the node trees, components and error messages that come out. The
 * fixture gives a test its own temporary directory holding a "pill" template, and the test adds
 * further files there before loading what refers to them. A loader is built on that directory,
 * takes the root object as text, and the result is examined through node paths and component
 * lookups. Colour parsing is tested separately, without the fixture.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/InputField.h"
#include "platform/scene/SceneLoader.h"

namespace vt {
namespace {

struct LayoutFixture : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        // The process id and test name keep tests that run at the same time in separate processes
        // from sharing, and then deleting, one directory.
        dir = std::filesystem::temp_directory_path() /
              ("vt-layout-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        Write("templates.json", R"({"pill": {"size": [300, 90], "button": {}, "image": {"color": "#7BC8A4"},
                                    "children": [{"name": "Label", "text": {"size": 30}}]}})");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // can be loaded straight away.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
};

TEST_F(LayoutFixture, BuildsObjectsTemplatesIncludesAndReferences) {
    Write("panel.json", R"({"name": "Panel", "active": false, "pos": [0, 10, 2], "children": [
        {"name": "OK", "use": "pill", "label": "Done", "children": [{"name": "Extra"}]},
        {"name": "Toggle", "toggle": {"isOn": true, "checkmark": "Check"}, "children": [{"name": "Check", "image": "ui/check"}]},
        {"name": "Field", "input": {"textChild": "Text", "placeholder": "Hint", "text": "hi"},
         "children": [{"name": "Text", "text": ""}, {"name": "Hint", "text": "Type here"}]}
    ]})");
    SceneLoader loader(dir);
    // The included object gives no name of its own here; it takes "Panel" from the file, which is
    // found relative to the loader's directory.
    auto root = loader.LoadText(R"({"name": "Root", "children": [{"include": "panel.json"}]})");
    Node& panel = root->Require("Panel");
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(panel.LocalPosition(), (Vec3{0, 10, 2}));
    Node& ok = panel.Require("OK");
    EXPECT_NE(ok.GetComponent<Button>(), nullptr);
    EXPECT_EQ(ok.Size(), (Vec2{300, 90}));
    // The "label" key on OK ends up in the text of the Label child that came from the template.
    EXPECT_EQ(ok.Require("Label").GetComponent<Text>()->text, "Done");
    EXPECT_EQ(ok.Child(0)->Name(), "Label");  // the template's children come first
    EXPECT_EQ(ok.Child(1)->Name(), "Extra");
    auto* toggle = panel.Require("Toggle").GetComponent<Toggle>();
    EXPECT_TRUE(toggle->IsOn());
    // "Check" is looked up from the toggle's own node, so it must resolve to the very node at
    // Toggle/Check, not merely one of the same name.
    EXPECT_EQ(toggle->checkmark.Get(), panel.Find("Toggle/Check"));
    auto* field = panel.Require("Field").GetComponent<InputField>();
    EXPECT_EQ(field->GetText(), "hi");
    EXPECT_FALSE(panel.Require("Field/Hint").ActiveSelf());  // the hint hides while there is text
}

TEST_F(LayoutFixture, BadLayoutsSayWhatAndWhere) {
    struct Case {
        const char* json;
        const char* mentions;
    } cases[] = {
        {R"({"children": []})", "no name"},
        {R"({"name": "A", "use": "nope"})", "unknown template"},
        {R"({"name": "A", "image": {"color": "#12"}})", "bad colour"},
        {R"({"name": "A", "toggle": {"checkmark": "Missing"}})", "no object at \"Missing\""},
        {R"({"name": "A", "controllers": ["Ghost"]})", "unknown controller"},
        {R"({"name": "A", "pos": "left"})", "pos must be"},
        {R"({"name": "A", "include": "absent.json"})", "cannot read"},
        {R"({"name": "A",)", "offset"},
    };
    // One loader serves all the cases, so a failed load must not spoil the next one.
    SceneLoader loader(dir);
    for (auto& c : cases) {
        try {
            loader.LoadText(c.json, "case.json");
            // Reached only if the bad layout loads without throwing. It records the failure
            // without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const LayoutError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

TEST(HexColors, ReadSixAndEightDigits) {
    Color c;
    ASSERT_TRUE(ParseHexColor("BA0004", c));
    // The # is optional: BA, 00, 04 read as 186, 0, 4. With eight digits the last pair is alpha,
    // so A6 below gives 166.
    EXPECT_EQ(c, Color::Rgb8(186, 0, 4));
    ASSERT_TRUE(ParseHexColor("#3D3340A6", c));
    EXPECT_EQ(c, Color::Rgb8(61, 51, 64, 166));
    EXPECT_FALSE(ParseHexColor("#GG0000", c));
    EXPECT_FALSE(ParseHexColor("", c));
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {
TEST_F(LayoutFixture, AnObjectsOwnValuesWinOverItsTemplateAtEveryDepth) {
    SceneLoader loader(dir);
    auto root =
        loader.LoadText(R"({"name": "B", "use": "pill", "image": {"color": "#FF0000"}, "size": [10, 20]})");
    // Both the template and the object have an "image"; the object's #FF0000 replaces the
    // template's #7BC8A4 inside it, just as 10 by 20 replaces 300 by 90.
    EXPECT_EQ(root->GetComponent<Image>()->color, Color::Rgb8(255, 0, 0));
    EXPECT_EQ(root->Size(), (Vec2{10, 20}));
    EXPECT_NE(root->GetComponent<Button>(), nullptr);  // and what it does not say comes from the template
}
}  // namespace
}  // namespace vt
