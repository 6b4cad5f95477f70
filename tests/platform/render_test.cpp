/*
 * Draws small node trees in memory and checks single pixels, counts of painted pixels and sizes
 * against values worked out by hand. Drawing tests build nodes under a root, render them to a
 * surface and read it through At, which turns canvas points (y up) into pixel rows (y down). The
 * surface and background colour are shared by the fixture's helpers, so a test that renders
 * without Render must set both before it asks IsBackground or InkIn. Other tests question the
 * asset library, text renderer, cache and viewport arithmetic directly.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/files/TextFile.h"
#include "platform/log/Log.h"
#include "platform/render/AssetLibrary.h"
#include "platform/render/Capture.h"
#include "platform/render/LruCache.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/Utf8.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

// Channels are 0..255 but held as int, so that a difference of two can go negative instead of
// wrapping round.
struct Rgba {
    int r, g, b, a;
};

// A throwaway asset folder with a few tiny pictures of known colours.
class TempAssets {
  public:
    // The counter is shared by all instances, so several folders in one process stay apart; the
    // process id keeps parallel processes apart.
    TempAssets() {
        static int counter = 0;
        dir_ = fs::temp_directory_path() /
               ("vt-render-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Write makes no folders, so a picture's name must lie directly under pictures/ or in
        // pictures/test.
        fs::create_directories(dir_ / "pictures" / "test");
        Write(
            "test/white",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32"><rect width="32" height="32" fill="#ffffff"/></svg>)");
        // Twice as wide as high, so a loader that ignores the aspect ratio is caught: asked for 80
        // it must give 80x40.
        Write(
            "test/wide",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20"><rect width="40" height="20" fill="#00ff00"/></svg>)");
        // Both sides are one inch in different units, 25.4mm and 72pt, and must come out as 96.
        // stroke-width stands first so that a careless search for "width" would find 3 instead.
        Write(
            "test/metric",
            R"(<svg xmlns="http://www.w3.org/2000/svg" stroke-width="3" width="25.4mm" height="72pt"><rect width="96" height="96" fill="#000"/></svg>)");
        // Left half red, right half blue: shows which way a picture faces.
        Write(
            "test/halves",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32"><rect width="16" height="32" fill="#ff0000"/><rect x="16" width="16" height="32" fill="#0000ff"/></svg>)");
    }
    ~TempAssets() {
        // With an error code remove_all reports a failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const fs::path& Dir() const { return dir_; }
    // Takes the name as the asset library knows it, without folder or extension: "test/white"
    // becomes pictures/test/white.svg. The stream is a temporary, so the file is flushed and
    // closed when the statement ends, before anything reads it.
    void Write(const std::string& name, const std::string& svg) const {
        std::ofstream(dir_ / "pictures" / (name + ".svg")) << svg;
    }

  private:
    fs::path dir_;
};

// GoogleTest builds a new fixture for each test, so the node tree, caches and picture folder start
// fresh and no test sees another's nodes.
class RenderTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { log::SetStderrEnabled(false); }
    static void TearDownTestSuite() { log::SetStderrEnabled(true); }

    // Renders at one pixel per canvas unit.
    void Render(Vec2 canvas = {100, 100}) {
        std::string error;
        // The output width in pixels equals the canvas width, so the scale is 1 and canvas
        // coordinates can be used as pixel positions.
        surface_ = RenderToSurface(root_, canvas, static_cast<int>(canvas.x), assets_, text_, &error);
        ASSERT_TRUE(surface_) << error;
        // The background is whatever the top-right pixel shows, (99.5, 99.5) on the default
        // canvas. A test that uses IsBackground or InkIn after this must leave that corner
        // unpainted.
        background_ = At(canvas.x - 0.5f, canvas.y - 0.5f);
    }
    // The pixel under a canvas point (y up).
    Rgba At(float x, float y) const {
        // Canvas y grows upwards and surface rows grow downwards: on a 100 high surface y 20.5 is
        // row 79. Nothing checks the range, so x must stay in [0, w) and y in [0, h); y = 100
        // would already give row -1.
        int px = static_cast<int>(std::floor(x)), py = surface_->h - 1 - static_cast<int>(std::floor(y));
        // The pitch counts bytes and may be more than four times the width, so the row is found
        // with a byte pointer before it is read as 32-bit pixels.
        auto* row = static_cast<std::uint8_t*>(surface_->pixels) + py * surface_->pitch;
        std::uint32_t c = reinterpret_cast<std::uint32_t*>(row)[px];
        // The surface is ARGB8888: alpha in the top byte, then red, green and blue.
        return {static_cast<int>((c >> 16) & 255), static_cast<int>((c >> 8) & 255),
                static_cast<int>(c & 255), static_cast<int>(c >> 24)};
    }
    // The match is exact and ignores alpha, so even a faint tint over the background counts as
    // ink.
    bool IsBackground(float x, float y) const {
        Rgba c = At(x, y);
        return c.r == background_.r && c.g == background_.g && c.b == background_.b;
    }
    // Alpha is not compared, so the fourth number of the wanted colour has no effect. The default
    // tolerance leaves room for rounding in blends and rasters; a test that needs the exact colour
    // passes 0.
    bool Near(Rgba c, Rgba want, int tolerance = 12) const {
        return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
               std::abs(c.b - want.b) <= tolerance;
    }
    // Pixels in a canvas rectangle that differ from the background.
    int InkIn(Rect r) const {
        int n = 0;
        // Sampling at pixel centres makes a whole-number rectangle yield one sample per pixel:
        // {20, 40, 20, 20} is read at x 20.5 to 39.5 and gives at most 400.
        for (float y = r.y + 0.5f; y < r.y + r.h; y += 1)
            for (float x = r.x + 0.5f; x < r.x + r.w; x += 1) n += IsBackground(x, y) ? 0 : 1;
        return n;
    }
    // The position is relative to the parent, and an empty sprite name gives a plain filled
    // rectangle. The returned node belongs to the parent.
    Node& Box(Node& parent, const std::string& name, Vec2 pos, Vec2 size, Color color,
              std::string sprite = "") {
        Node& n = parent.CreateChild(name);
        n.SetLocalPosition(pos.x, pos.y);
        n.SetSize(size);
        n.AddComponent<Image>(std::move(sprite), color);
        return n;
    }

    // Declared before the library because members are built in this order and the library is given
    // this folder. Destruction runs backwards, so the library is gone before the folder is
    // removed.
    TempAssets temp_;
    AssetLibrary assets_{temp_.Dir()};
    TextRenderer text_;
    Node root_{"root"};
    render::SurfacePtr surface_;
    Rgba background_{};
};

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

// Checks that exactly the canvas rectangle `covered` is red: inside just within each edge, outside just
// beyond it.
void ExpectCovers(Rect covered, const std::function<bool(float, float)>& isRed) {
    // A step of 1.5 units to either side keeps clear of the edge pixels, which may be blended. For
    // {20, 15, 20, 10} the left edge is probed at 21.5 and 18.5. Only the middle of each side is
    // probed, not the corners.
    const float in = 1.5f, out = 1.5f;
    float cx = covered.x + covered.w / 2, cy = covered.y + covered.h / 2;
    EXPECT_TRUE(isRed(cx, cy)) << "centre";
    EXPECT_TRUE(isRed(covered.x + in, cy)) << "left edge inside";
    EXPECT_TRUE(isRed(covered.x + covered.w - in, cy)) << "right edge inside";
    EXPECT_TRUE(isRed(cx, covered.y + in)) << "bottom edge inside";
    EXPECT_TRUE(isRed(cx, covered.y + covered.h - in)) << "top edge inside";
    EXPECT_FALSE(isRed(covered.x - out, cy)) << "left of it";
    EXPECT_FALSE(isRed(covered.x + covered.w + out, cy)) << "right of it";
    EXPECT_FALSE(isRed(cx, covered.y - out)) << "below it";
    EXPECT_FALSE(isRed(cx, covered.y + covered.h + out)) << "above it";
}

TEST_F(RenderTest, PlacesRectanglesWhereTheirTransformsSay) {
    struct Case {
        const char* what;
        std::function<void(Node&)> build;
        Rect covered;  // canvas units, y up
    };
    const Case cases[] = {
        {"pivot at its centre",
         [](Node& n) {
             // With the default pivot the position is the centre: 20x10 around (30, 20) spans x
             // 20..40 and y 15..25.
             n.SetLocalPosition(30, 20);
             n.SetSize(20, 10);
         },
         {20, 15, 20, 10}},
        {"high up means near the top",
         [](Node& n) {
             // Without the y flip this box would appear at y 15..25 instead of 75..85; the first
             // case alone sits too low to show every such slip as clearly.
             n.SetLocalPosition(50, 80);
             n.SetSize(20, 10);
         },
         {40, 75, 20, 10}},
        {"pivot at its bottom-left",
         [](Node& n) {
             // Same position and size as the first case, but the pivot makes the position the
             // bottom-left corner, so the box moves right by 10 and up by 5.
             n.SetLocalPosition(30, 20);
             n.SetSize(20, 10);
             n.SetPivot({0, 0});
         },
         {30, 20, 20, 10}},
        {"a quarter turn swaps its extent",
         [](Node& n) {
             // 40x10 turned about its centre becomes 10 wide and 40 high: x 45..55, y 30..70.
             n.SetLocalPosition(50, 50);
             n.SetSize(40, 10);
             n.SetRotation(90);
         },
         {45, 30, 10, 40}},
        {"non-uniform scale",
         [](Node& n) {
             // The scale works about the pivot, so 10x10 grows to 30x20 while its centre stays at
             // (50, 50). Different factors show up swapped axes.
             n.SetLocalPosition(50, 50);
             n.SetSize(10, 10);
             n.SetLocalScale({3, 2, 1});
         },
         {35, 40, 30, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new root for each case, or the boxes of earlier cases would still be drawn and be
        // found outside the expected rectangle.
        Node root("root");
        Node& n = root.CreateChild("box");
        n.AddComponent<Image>("", kRed);
        c.build(n);
        surface_ = RenderToSurface(root, {100, 100}, 100, assets_, text_);
        ASSERT_TRUE(surface_);
        ExpectCovers(c.covered, [&](float x, float y) { return Near(At(x, y), {255, 0, 0, 255}); });
    }
}

TEST_F(RenderTest, ChildrenFollowTheirParentsTransform) {
    Node& parent = root_.CreateChild("parent");
    parent.SetLocalPosition(50, 50);
    parent.SetRotation(90);
    parent.SetLocalScale(2);
    // The child spans x 5..15 and y -2..2 in its parent. Doubled that is 10..30 and -4..4; turned
    // counter-clockwise and moved to (50, 50) it is x 46..54 and y 60..80. A clockwise turn would
    // put it at y 20..40.
    Box(parent, "child", {10, 0}, {10, 4}, kRed);  // two units right of the parent's pivot, before the turn
    Render();
    // Local x becomes canvas y after the quarter turn; everything doubles.
    ExpectCovers({46, 60, 8, 20}, [&](float x, float y) { return Near(At(x, y), {255, 0, 0, 255}); });
}

TEST_F(RenderTest, HiddenDisabledAndDestroyedThingsDrawNothing) {
    // Each box has one reason to stay unpainted and a spot of its own, so the coordinates in a
    // failure message name the reason. The child of the hidden parent is itself active: the
    // parent's state alone must hide it.
    Box(root_, "hidden", {20, 20}, {10, 10}, kRed).SetActive(false);
    Node& parent = root_.CreateChild("hiddenParent");
    parent.SetActive(false);
    Box(parent, "childOfHidden", {50, 20}, {10, 10}, kRed);
    Box(root_, "disabled", {80, 20}, {10, 10}, kRed).GetComponent<Image>()->SetEnabled(false);
    Box(root_, "clear", {20, 60}, {10, 10}, {1, 0, 0, 0});
    Box(root_, "empty fill", {50, 60}, {10, 10}, kRed).GetComponent<Image>()->fillAmount = 0;
    Node& doomed = Box(root_, "destroyed", {80, 60}, {10, 10}, kRed);
    doomed.Destroy();
    Render();
    for (Vec2 p : {Vec2{20, 20}, Vec2{50, 20}, Vec2{80, 20}, Vec2{20, 60}, Vec2{50, 60}, Vec2{80, 60}})
        EXPECT_TRUE(IsBackground(p.x, p.y)) << p.x << "," << p.y;
}

TEST_F(RenderTest, LaterSiblingsDrawOverEarlierOnesAndChildrenOverParents) {
    Box(root_, "below", {40, 50}, {30, 30}, kRed);
    // The first box covers x 25..55 and this one 45..75, so the probe at x 50 lies in the overlap,
    // while 30 belongs to the first alone and 60 to the child.
    Node& above = Box(root_, "above", {60, 50}, {30, 30}, kBlue);
    Box(above, "child", {0, 0}, {6, 6}, {0, 1, 0, 1});
    Render();
    EXPECT_TRUE(Near(At(30, 50), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(50, 50), {0, 0, 255, 255})) << "overlap shows the later sibling";
    EXPECT_TRUE(Near(At(60, 50), {0, 255, 0, 255})) << "the child is on top of its parent";

    // Only the order changes here, no position, and the same tree is drawn again: drawing has to
    // follow the current sibling order, not the order of creation.
    root_.Find("below")->SetAsLastSibling();
    Render();
    EXPECT_TRUE(Near(At(50, 50), {255, 0, 0, 255})) << "reordered";
}

TEST_F(RenderTest, ClippingCutsDescendantsAtTheClipRectangle) {
    Node& viewport = root_.CreateChild("viewport");
    viewport.SetLocalPosition(50, 50);
    viewport.SetSize(40, 40);  // 30..70
    viewport.SetClipsChildren(true);
    // Without the clip this box would span x 10..90, and its child below y 5..95. Both must end at
    // 30..70, which shows that the clip reaches through a child that does not clip itself.
    Node& inner = Box(viewport, "wide", {0, 0}, {80, 10}, kRed);
    Box(inner, "tall", {0, 0}, {6, 90}, kBlue);
    Node& nested = root_.CreateChild("nested");
    nested.SetLocalPosition(50, 15);  // 30..70 x 5..25
    nested.SetSize(40, 20);
    nested.SetClipsChildren(true);
    // Nested clips intersect: 30..70 from the outer and 50..90 from the inner leave x 50..70. The
    // green bar is larger than both, so the probe at 48.5 is stopped by the inner clip alone and
    // the one at 71.5 by the outer alone.
    Node& innerClip = nested.CreateChild("innerClip");
    innerClip.SetLocalPosition(20, 0);  // 50..90 x 13..17
    innerClip.SetSize(40, 4);
    innerClip.SetClipsChildren(true);
    Box(innerClip, "bar", {0, 0}, {100, 30}, {0, 1, 0, 1});
    Render();
    EXPECT_TRUE(Near(At(31, 50), {255, 0, 0, 255}));
    EXPECT_TRUE(IsBackground(28.5f, 50)) << "cut on the left";
    EXPECT_TRUE(IsBackground(71.5f, 45)) << "cut on the right";
    EXPECT_TRUE(Near(At(50, 68.5f), {0, 0, 255, 255})) << "a grandchild is clipped too";
    EXPECT_TRUE(IsBackground(50, 71.5f));
    EXPECT_TRUE(IsBackground(50, 28.5f));
    EXPECT_TRUE(Near(At(60, 15), {0, 255, 0, 255}));
    EXPECT_TRUE(IsBackground(60, 18.5f)) << "the inner clip";
    EXPECT_TRUE(IsBackground(48.5f, 15)) << "the inner clip";
    EXPECT_TRUE(IsBackground(71.5f, 15)) << "the outer clip still holds";
}

TEST_F(RenderTest, PicturesTakeTheirTintAndFacing) {
    struct Case {
        const char* what;
        std::string sprite;
        Color tint;
        Rgba left, right;
    };
    // A tint multiplies each channel of the picture. Pure green over red and blue therefore leaves
    // black on both sides, (255, 0, 0) times (0, 1, 0), and the default colour leaves the picture
    // as it is.
    const Case cases[] = {
        {"white picture tinted blue", "test/white", kBlue, {0, 0, 255, 255}, {0, 0, 255, 255}},
        {"white picture tinted orange",
         "test/white",
         Color::Rgb8(255, 128, 0),
         {255, 128, 0, 255},
         {255, 128, 0, 255}},
        {"two-colour picture untinted", "test/halves", {}, {255, 0, 0, 255}, {0, 0, 255, 255}},
        {"two-colour picture tinted half green", "test/halves", {0, 1, 0, 1}, {0, 0, 0, 255}, {0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node root("root");
        Box(root, "pic", {50, 50}, {60, 40}, c.tint, c.sprite);
        surface_ = RenderToSurface(root, {100, 100}, 100, assets_, text_);
        ASSERT_TRUE(surface_);
        // The picture spans x 20..80 with its colour change at 50, so 30 and 70 lie well inside
        // the two halves.
        EXPECT_TRUE(Near(At(30, 50), c.left));
        EXPECT_TRUE(Near(At(70, 50), c.right));
    }
}

TEST_F(RenderTest, MirroredAndHalfTransparentPictures) {
    Node& flipped = Box(root_, "flipped", {30, 50}, {40, 40}, {}, "test/halves");
    // A negative x scale swaps left and right about the pivot. The picture still covers x 10..50,
    // so only its colours can tell that it was mirrored.
    flipped.SetLocalScale({-1, 1, 1});
    Box(root_, "ghost", {75, 50}, {20, 20}, {0, 0, 0, 0.5f}, "test/white");
    Render();
    EXPECT_TRUE(Near(At(20, 50), {0, 0, 255, 255})) << "mirrored: blue on the left";
    EXPECT_TRUE(Near(At(40, 50), {255, 0, 0, 255}));
    // Black at half opacity over an opaque background keeps half of each channel, so the expected
    // colour is taken from the background that Render just read.
    Rgba mixed = At(75, 50);
    EXPECT_TRUE(Near(mixed, {background_.r / 2, background_.g / 2, background_.b / 2, 255}, 6))
        << "half black over the canvas";
}

TEST_F(RenderTest, ImageOptionsShapeThePicture) {
    Node& bar = Box(root_, "bar", {50, 80}, {80, 10}, kRed);
    // A quarter of the 80 wide bar is 20 units, counted from its left edge at 10; a fill from the
    // right or from the centre would miss the probes at 12 and 28.
    bar.GetComponent<Image>()->fillAmount = 0.25f;  // 10..30
    Node& card = Box(root_, "card", {50, 50}, {40, 30}, kBlue);
    // The card spans 30..70 by 35..65. Its lower left arc is centred at (40, 45), and the probe at
    // (30.5, 35.5) is about 13.4 away from there, outside the radius of 10.
    card.GetComponent<Image>()->cornerRadius = 10;
    // The square picture fits the height of 20, so it covers only x 40..60 of the box's 10..90: 41
    // is painted, 38 and 62 are not.
    Node& fitted = Box(root_, "fitted", {50, 15}, {80, 20}, {}, "test/white");  // a square inside a wide box
    fitted.GetComponent<Image>()->preserveAspect = true;
    fitted.GetComponent<Image>()->color = kRed;
    Render();
    EXPECT_TRUE(Near(At(12, 80), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(28, 80), {255, 0, 0, 255}));
    EXPECT_TRUE(IsBackground(32, 80)) << "filled a quarter from the left";
    EXPECT_TRUE(Near(At(50, 50), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(At(31, 50), {0, 0, 255, 255})) << "straight edge";
    EXPECT_TRUE(IsBackground(30.5f, 35.5f)) << "rounded corner";
    EXPECT_TRUE(IsBackground(69.5f, 64.5f)) << "rounded corner";
    EXPECT_TRUE(Near(At(50, 15), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(41, 15), {255, 0, 0, 255}));
    EXPECT_TRUE(IsBackground(38, 15)) << "aspect kept: 20 wide, centred";
    EXPECT_TRUE(IsBackground(62, 15));
}

TEST_F(RenderTest, UnknownPicturesDrawAPlaceholderWithoutCrashing) {
    // Three ways for a name to be unusable: no such file, a path that climbs out of the picture
    // folder, and an emoji code that is not hexadecimal. Each must still fill its place.
    Box(root_, "missing", {30, 50}, {20, 20}, {}, "nowhere/nothing");
    Box(root_, "escape", {70, 50}, {20, 20}, {}, "../../etc/passwd");
    Box(root_, "bad emoji", {50, 20}, {20, 20}, {}, "emoji:ZZZ");
    Render();
    Render();  // a second frame with the same names
    // A 20x20 area holds 400 pixels, so more than 300 asks for a placeholder that fills most of
    // the box, not just an outline or a small mark.
    EXPECT_GT(InkIn({20, 40, 20, 20}), 300);
    EXPECT_GT(InkIn({60, 40, 20, 20}), 300);
    EXPECT_GT(InkIn({40, 10, 20, 20}), 300);
    // Having been drawn twice as a placeholder must not make the name count as a real picture.
    EXPECT_FALSE(assets_.Exists("nowhere/nothing"));
}

TEST_F(RenderTest, EmojiPicturesAreInColour) {
    Box(root_, "carrot", {50, 50}, {60, 60}, {}, "emoji:1F955");
    Render();
    int coloured = 0;
    for (float y = 25; y < 75; y += 2)
        for (float x = 25; x < 75; x += 2) {
            Rgba c = At(x, y);
            // Grey has nearly equal red and blue, so a glyph drawn as a plain mask cannot pass.
            // The grid takes 625 samples, of which only some fifty have to be orange.
            coloured += (c.r - c.b > 80) ? 1 : 0;  // orange, not grey
        }
    EXPECT_GT(coloured, 50);
}

TEST_F(RenderTest, TextIsDrawnInItsColourWhereItsAlignmentSays) {
    struct Case {
        const char* what;
        TextAlign align;
        TextVAlign valign;
        Rect inked, empty;  // canvas areas that must have ink / must not
    };
    // The node spans 10..90 x 10..90.
    const Case cases[] = {
        {"left top", TextAlign::Left, TextVAlign::Top, {10, 70, 30, 20}, {60, 10, 30, 50}},
        {"right bottom", TextAlign::Right, TextVAlign::Bottom, {60, 10, 30, 20}, {10, 40, 30, 50}},
        {"centre middle", TextAlign::Center, TextVAlign::Middle, {35, 40, 30, 20}, {10, 75, 80, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node root("root");
        Node& n = root.CreateChild("label");
        n.SetLocalPosition(50, 50);
        n.SetSize(80, 80);
        Text& t = n.AddComponent<Text>("Wxy", 16.f);
        t.color = kRed;
        t.align = c.align;
        t.valign = c.valign;
        surface_ = RenderToSurface(root, {100, 100}, 100, assets_, text_);
        ASSERT_TRUE(surface_);
        // Render is bypassed here, so the background is read by hand from a point outside the
        // label's 10..90 square.
        background_ = At(99, 99);
        EXPECT_GT(InkIn(c.inked), 20);
        EXPECT_EQ(InkIn(c.empty), 0);
        // Glyph edges are blends of text and background, so most inked pixels are not pure red.
        // The strongest difference between red and green finds a fully covered pixel, where it
        // comes close to 255.
        int reddest = 0;
        for (float y = 10; y < 90; y += 1)
            for (float x = 10; x < 90; x += 1) reddest = std::max(reddest, At(x, y).r - At(x, y).g);
        EXPECT_GT(reddest, 200) << "glyphs take the text colour";
    }
}

// Rows are compared one at a time, because the bytes between the end of a row and the next are
// padding and may differ between equal pictures. Both surfaces must have four bytes per pixel. A
// null surface equals nothing, not even another null.
bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<std::uint8_t*>(a->pixels) + y * a->pitch,
                        static_cast<std::uint8_t*>(b->pixels) + y * b->pitch,
                        static_cast<std::size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

TEST_F(RenderTest, EachScriptRendersVisibleGlyphs) {
    struct Case {
        const char* script;
        const char* text;
        bool colour;  // has emoji
    };
    const Case cases[] = {
        {"Latin", "Study time", false},
        {"Greek", "Χρόνος μελέτης", false},
        {"Cyrillic", "Время учёбы", false},
        {"Turkish", "Çalışma ğİış", false},
        {"Polish", "Zażółć gęślą jaźń", false},
        {"Chinese", "学习时间", false},
        {"Japanese", "勉強時間です", false},
        {"Korean", "공부 시간", false},
        {"Emoji", "🥕🐰", true},
        {"Mixed", "Ölçüm 学习 🥕", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // This checks character by character. The picture comparison further down only fails if
        // the whole text came out as boxes, so the two checks complement each other.
        EXPECT_TRUE(text_.Covers(c.text)) << "a font of the chain has every character";
        Node root("root");
        Node& n = root.CreateChild("line");
        n.SetLocalPosition(100, 20);
        n.SetSize(200, 40);
        n.AddComponent<Text>(c.text, 24.f).color = {0, 0, 0, 1};
        surface_ = RenderToSurface(root, {200, 40}, 200, assets_, text_);
        ASSERT_TRUE(surface_);
        background_ = At(0.5f, 0.5f);
        EXPECT_GT(InkIn({0, 0, 200, 40}), 60);

        // Characters no font has draw as boxes: a working fallback draws something else.
        std::vector<render::CodePoint> cps;
        // Builds a twin of the text in which each character except break spaces becomes a
        // private-use one that no font has. Keeping the spaces leaves the word layout alike, so
        // the glyphs make the difference.
        render::DecodeUtf8(c.text, cps);
        std::string boxes;
        for (const auto& cp : cps)
            render::AppendUtf8(boxes, render::IsBreakSpace(cp.value) ? U' ' : U'\U000F0041');
        TextStyle style{24};
        // Both texts use the same style; a size difference between the two masks also counts as
        // different.
        TextSurfaces drawn = text_.RenderSurfaces(c.text, style), tofu = text_.RenderSurfaces(boxes, style);
        EXPECT_FALSE(SamePixels(drawn.mask.get(), tofu.mask.get()));
        EXPECT_EQ(drawn.colour != nullptr, c.colour) << "emoji come on their own layer, untinted";
    }
    EXPECT_FALSE(text_.Covers("\U000F0041")) << "private use: no font has it";
}

TEST_F(RenderTest, TextLinesStackTopToBottom) {
    Node& n = root_.CreateChild("lines");
    n.SetLocalPosition(50, 50);
    n.SetSize(100, 100);
    Text& t = n.AddComponent<Text>("one\ntwo\nthree", 20.f);
    // Best fit is turned off so that the box cannot change the type size and with it the line
    // spacing.
    t.bestFit = false;
    Render();
    // Three bands of ink separated by gaps; with 20-unit type they sit around y 50±24.
    auto rowInk = [&](float y) { return InkIn({0, y, 100, 1}); };
    int bands = 0;
    bool inBand = false;
    // Walks down one pixel row at a time and counts each change from no ink to ink. The three
    // words have no i or j, whose separate dots could split one line into two bands.
    for (float y = 99; y >= 0; y -= 1) {
        bool ink = rowInk(y) > 0;
        if (ink && !inBand) ++bands;
        inBand = ink;
    }
    EXPECT_EQ(bands, 3);
}

TEST_F(RenderTest, BestFitShrinksTextIntoItsBox) {
    TextStyle style;
    style.pixelSize = 40;
    style.wrapWidth = 200;
    style.fitWidth = 200;
    style.fitHeight = 100;
    const char* text = "a sentence long enough to need several lines";
    // Same size and wrap width as the fitted style, but the zeros in the last two places leave out
    // the fit box. It proves that the text is really too tall, so the checks on the fitted size
    // mean something.
    Vec2 unfitted = text_.Measure(text, TextStyle{40, false, TextAlign::Center, 200, 0, 0});
    Vec2 fitted = text_.Measure(text, style);
    EXPECT_GT(unfitted.y, 100);
    EXPECT_LE(fitted.y, 100);
    // Without a lower bound, a fit that always fell to the smallest size would pass too.
    EXPECT_GT(fitted.y, 60) << "as large as fits, not smaller";
    EXPECT_LE(fitted.x, 200);
    EXPECT_EQ(text_.Measure("tiny", style).y, text_.Measure("tiny", TextStyle{40}).y)
        << "text that fits keeps its size";

    // 300 letters with no place to break cannot fit 50x10 at a readable size, so the search ends
    // at its floor: 40% of 40 is 16. The text then stays larger than its box.
    TextSurfaces hopeless =
        text_.RenderSurfaces(std::string(300, 'x'), TextStyle{40, false, TextAlign::Left, 0, 50, 10});
    EXPECT_EQ(hopeless.pixelSize, 16) << "never below 40% of the size";
}

TEST_F(RenderTest, TextCacheReusesAndEvicts) {
    render::SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
    render::RendererPtr sdl(SDL_CreateSoftwareRenderer(target.get()));
    // The budget of 2^30 is far beyond what these short texts need, so only the limit of four
    // entries can cause eviction.
    TextRenderer small({}, std::size_t{1} << 30, 4);
    TextStyle style;
    SDL_Texture* first = small.Get(sdl.get(), "12:00", style).mask;
    EXPECT_EQ(small.Get(sdl.get(), "12:00", style).mask, first) << "same text, same texture";
    for (int second = 1; second <= 8; ++second) {
        // Each text gets a frame of its own, because entries used in the current frame are kept
        // even over the limit. Nine texts pass through in all.
        small.NewFrame();
        small.Get(sdl.get(), "12:0" + std::to_string(second), style);
    }
    EXPECT_LE(small.CachedCount(), 4u);
    // SDL textures belong to the renderer that made them and die with it, so the cache has to let
    // go of them while that renderer still exists.
    small.ReleaseRenderer(sdl.get());
    EXPECT_EQ(small.CachedCount(), 0u);
}

TEST(RenderLruCache, EvictsLeastRecentlyUsedButNothingFromTheCurrentFrame) {
    // A cost limit of 10 and room for 100 entries: with so few entries only the cost can force
    // anything out.
    render::LruCache<int, std::string, std::hash<int>, std::equal_to<>> cache(10, 100);
    cache.Insert(1, "a", 4);
    cache.Insert(2, "b", 4);
    cache.NewFrame();
    // The lookup is part of the test: it marks 1 as used in this frame. The next insert brings the
    // cost to 4 + 4 + 4 = 12, and 2, untouched since the last frame, leaves to bring it back to 8.
    ASSERT_NE(cache.Find(1), nullptr);  // 1 is now the most recent
    cache.Insert(3, "c", 4);            // over budget: 2 goes
    EXPECT_EQ(cache.Find(2), nullptr);
    EXPECT_NE(cache.Find(1), nullptr);
    EXPECT_NE(cache.Find(3), nullptr);
    cache.Insert(4, "d", 20);  // everything is in use this frame: kept over budget
    EXPECT_EQ(cache.Size(), 3u);
    // A new frame ends the protection, so the cost of 28 can be brought under the limit; the entry
    // of cost 20 cannot stay, as it exceeds the limit alone.
    cache.NewFrame();
    EXPECT_LE(cache.Cost(), 10u);
}

TEST_F(RenderTest, AssetNamesResolveToFilesAndGlyphs) {
    struct Case {
        std::string name;
        bool exists;
        Vec2 natural;
    };
    // Names that do not resolve report 64x64, so layout still gets a usable size.
    // "../pictures/test/white" leads to a real file and is still refused, because it leaves the
    // folder on the way. 110000 is one past the last Unicode code point, 10FFFF.
    const Case cases[] = {
        {"test/white", true, {32, 32}},
        {"test/wide", true, {40, 20}},
        {"test/metric", true, {96, 96}},
        {"emoji:1F955", true, {136, 128}},
        {"emoji:1F469-200D-1F393", true, {136, 128}},
        {"test/none", false, {64, 64}},
        {"../pictures/test/white", false, {64, 64}},
        {"emoji:", false, {64, 64}},
        {"emoji:110000", false, {64, 64}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(assets_.Exists(c.name), c.exists);
        Vec2 n = assets_.NaturalSize(c.name);
        EXPECT_NEAR(n.x, c.natural.x, 0.01);
        EXPECT_NEAR(n.y, c.natural.y, 0.01);
    }
    // An emoji's size is measured without rendering it; rendered, it has that size.
    for (const char* emoji : {"emoji:1F955", "emoji:1F469-200D-1F393", "emoji:2764-FE0F"}) {
        Vec2 n = assets_.NaturalSize(emoji);
        // The requested size is that of the longer side, so asking for the longer natural side
        // leaves the glyph unscaled and its two sides can be compared directly.
        render::SurfacePtr glyph = assets_.LoadSurface(emoji, static_cast<int>(std::max(n.x, n.y)));
        ASSERT_TRUE(glyph) << emoji;
        EXPECT_EQ(glyph->w, static_cast<int>(n.x)) << emoji;
        EXPECT_EQ(glyph->h, static_cast<int>(n.y)) << emoji;
    }
    render::SurfacePtr icon = assets_.LoadSurface("test/wide", 80);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->w, 80);
    EXPECT_EQ(icon->h, 40);
}

// The library reads an SVG's size from its root tag rather than rasterising it whole to learn it:
// both readings must agree, on awkward headers and on every picture the app ships.
TEST_F(RenderTest, SvgSizesAgreeWithTheRasteriser) {
    // Each header is awkward for a reader of raw text: spaces around the equals sign, single
    // quotes, height before width, other names that end in width, units (2in is 192), an exponent
    // (3e1 is 30), and percentages or no size at all beside a viewBox.
    const char* headers[] = {
        R"(width = '48' height = '24')",
        R"(height="10" width="30px")",
        R"(data-width="5" stroke-width="2" width="2in" height="1in")",
        R"(width="3e1" height="15.5")",
        "\nwidth=\"9pc\"\theight=\"1cm\"",
        R"(width="100%" height="100%" viewBox="0 0 30 10")",
        R"(viewBox="0 0 12 34")",
    };
    std::vector<std::pair<fs::path, std::string>> pictures;  // file, name
    for (std::size_t i = 0; i < std::size(headers); ++i) {
        std::string name = "test/header" + std::to_string(i);
        temp_.Write(name, std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" )") + headers[i] +
                              R"(><rect width="8" height="8"/></svg>)");
        pictures.emplace_back(temp_.Dir() / "pictures" / (name + ".svg"), name);
    }
    fs::path shipped = fs::path(VT_ASSET_DIR) / "pictures";
    AssetLibrary app(VT_ASSET_DIR);
    // Marks where the app's pictures begin in the list. Entries before it are read through the
    // temporary folder's library, and those from it on through the app's.
    std::size_t firstShipped = pictures.size();
    for (const auto& entry : fs::recursive_directory_iterator(shipped))
        if (entry.path().extension() == ".svg")
            pictures.emplace_back(entry.path(),
                                  fs::relative(entry.path(), shipped).replace_extension().string());
    // If the folder were empty or misplaced, the loop below would have nothing to compare and
    // would pass.
    ASSERT_GT(pictures.size(), firstShipped + 100);
    // Rasterising hundreds of pictures takes seconds, and the shipped ones share a few root tags, which
    // alone tell the rasteriser the size: each tag is rasterised once, as an empty document.
    std::map<std::string, std::pair<int, int>> rasterised;
    auto rasterSize = [&](const std::string& svg) {
        // The entry starts as -1, -1 and keeps that if rasterising fails, so a failure is
        // remembered too and is not tried again for the same text.
        auto [it, added] = rasterised.try_emplace(svg, -1, -1);
        if (!added) return it->second;
        // The stream reads straight from the string's memory without copying it, so the string has
        // to live until the stream is closed.
        SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
        render::SurfacePtr s(IMG_LoadSizedSVG_RW(rw, 0, 0));  // it leaves the stream to us
        SDL_RWclose(rw);
        if (s) it->second = {s->w, s->h};
        return it->second;
    };
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const auto& [file, name] = pictures[i];
        SCOPED_TRACE(name);
        std::string svg = ReadWholeFile(file).value_or("");
        // If there is no svg tag, the search for its end starts past the text and also finds
        // nothing, so the shortcut below is skipped.
        std::size_t open = svg.find("<svg"), close = svg.find('>', open);
        std::pair<int, int> raster{-1, -1};
        if (i >= firstShipped && close != std::string::npos)
            raster = rasterSize(svg.substr(open, close + 1 - open) + "</svg>");
        // Reached by the handmade headers, which are always rasterised whole, and by an app
        // picture whose root tag alone gave no surface.
        if (raster.first < 0) raster = rasterSize(svg);
        Vec2 natural = (i < firstShipped ? assets_ : app).NaturalSize(name);
        // A surface has whole pixels, so a fractional size is rounded up before the comparison: a
        // height of 15.5 becomes 16.
        EXPECT_EQ(raster.first, static_cast<int>(std::ceil(natural.x)));
        EXPECT_EQ(raster.second, static_cast<int>(std::ceil(natural.y)));
    }
}

TEST(RenderAssetBuckets, StepsCoverEverySizeWithFewVariants) {
    int previous = 0, variants = 0;
    // Steps of one half are exact in binary, so the loop does not drift.
    for (float px = 1; px <= 2000; px += 0.5f) {
        int b = AssetLibrary::BucketSize(px);
        ASSERT_GE(b, px) << "never rasterised smaller than drawn (" << px << ")";
        // Small sizes may exceed the request by a fixed 8 pixels, since a percentage would be too
        // strict there; larger ones by a fifth plus 2. At 50 the limit is 58, at 100 it is 122.
        ASSERT_LE(b, px < 64 ? px + 8 : px * 1.2f + 2) << "never much larger (" << px << ")";
        // The steps never go back down, which is also why counting changes below gives the number
        // of different sizes.
        ASSERT_GE(b, previous);
        if (b != previous) ++variants;
        previous = b;
    }
    EXPECT_LT(variants, 60) << "a zoom from nothing to full screen makes few textures";
}

TEST_F(RenderTest, AssetTexturesStayWithinTheirBudget) {
    // Room for three 64x64 textures at four bytes a pixel, 49152 bytes, far less than the sizes
    // asked for below would take together.
    AssetLibrary tight(temp_.Dir(), 64 * 64 * 4 * 3);
    render::SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
    render::RendererPtr sdl(SDL_CreateSoftwareRenderer(target.get()));
    PictureTexture a = tight.Get(sdl.get(), "test/white", {60, 60});
    EXPECT_EQ(tight.Get(sdl.get(), "test/white", {62, 62}).texture, a.texture)
        << "same size step, same texture";
    for (int size = 20; size <= 64; size += 4) {
        // Starting a frame for each size leaves the earlier textures free to be evicted, as a
        // picture growing over several frames would.
        tight.NewFrame();
        tight.Get(sdl.get(), "test/white", {static_cast<float>(size), static_cast<float>(size)});
    }
    tight.NewFrame();
    EXPECT_LE(tight.CachedBytes(), std::size_t{64 * 64 * 4 * 3});
    tight.ReleaseRenderer(sdl.get());
    EXPECT_EQ(tight.CachedBytes(), 0u);
}

TEST_F(RenderTest, ViewportFitsTheCanvasAndMapsPointers) {
    struct Case {
        const char* what;
        int outW, outH;
        Vec2 canvas;
        float scale;
        Vec2 offset;
    };
    // The smaller ratio of output to canvas is the scale, and the rest is split evenly. For
    // 1000x667 the ratios are 1.33 and 0.5, so the canvas is 375 wide and (1000 - 375) / 2 = 312.5
    // remains on each side. The table holds 313, within the half pixel allowed.
    const Case cases[] = {
        {"exact", 750, 1334, {750, 1334}, 1, {0, 0}},
        {"wide output: bars left and right", 1000, 667, {750, 1334}, 0.5f, {313, 0}},
        {"tall output: bars above and below", 375, 1000, {750, 1334}, 0.5f, {0, 167}},
        {"HiDPI", 1500, 2668, {750, 1334}, 2, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        render::SurfacePtr target(
            SDL_CreateRGBSurfaceWithFormat(0, c.outW, c.outH, 32, SDL_PIXELFORMAT_ARGB8888));
        render::RendererPtr sdl(SDL_CreateSoftwareRenderer(target.get()));
        Renderer r(sdl.get(), assets_, text_);
        Renderer::Viewport v = r.ComputeViewport(c.canvas);
        EXPECT_FLOAT_EQ(v.scale, c.scale);
        EXPECT_NEAR(v.offset.x, c.offset.x, 0.5f);
        EXPECT_NEAR(v.offset.y, c.offset.y, 0.5f);
        // The canvas' bottom-left corner is the bottom-left of the fitted area; y flips.
        Vec2 bottomLeft = r.CanvasToPixels({0, 0}, c.canvas);
        EXPECT_NEAR(bottomLeft.x, c.offset.x, 0.5f);
        // Pixel y grows downwards, so the canvas' bottom lies a full scaled canvas height below
        // the top offset: 0 + 1334 * 0.5 = 667 in the wide case.
        EXPECT_NEAR(bottomLeft.y, c.offset.y + c.canvas.y * c.scale, 0.5f);
        for (Vec2 p : {Vec2{0, 0}, Vec2{375, 667}, Vec2{740, 10}}) {
            // Pointer positions take the way back, so the two mappings must undo each other, or a
            // press would land beside what is drawn.
            Vec2 back = r.PixelsToCanvas(r.CanvasToPixels(p, c.canvas), c.canvas);
            EXPECT_NEAR(back.x, p.x, 1e-3f);
            EXPECT_NEAR(back.y, p.y, 1e-3f);
        }
        // The bars are symmetric, so the middle of the output is the middle of the canvas in each
        // case. An offset rounded by half a pixel at scale 0.5 is one canvas unit, hence the
        // tolerance of 1.
        Vec2 centre = r.NormalizedToCanvas({0.5f, 0.5f}, c.canvas);
        EXPECT_NEAR(centre.x, 375, 1);
        EXPECT_NEAR(centre.y, 667, 1);
    }
}

TEST_F(RenderTest, LetterboxBarsSurroundTheCanvas) {
    // At scale 1 the canvas takes pixels 100..200 of the 300 wide output. Uncut, this box would
    // reach from 50 to 250 and paint the probes at 98 and 202 red.
    Box(root_, "full", {50, 50}, {200, 200}, kRed);  // bigger than the canvas: cut at its edges
    render::SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 300, 100, 32, SDL_PIXELFORMAT_ARGB8888));
    render::RendererPtr sdl(SDL_CreateSoftwareRenderer(target.get()));
    Renderer r(sdl.get(), assets_, text_);
    r.SetColors(Color::Rgb8(0, 0, 0), Color::Rgb8(255, 255, 255));
    r.Draw(root_, {100, 100});
    // SDL may hold drawing commands back in a batch. The pixels are read from the surface itself
    // here, so the batch has to be carried out first.
    SDL_RenderFlush(sdl.get());
    // Hands the surface to the fixture so that At can read it. The SDL renderer still draws to the
    // same surface, which now outlives it as a member of the fixture.
    surface_ = std::move(target);
    EXPECT_TRUE(Near(At(150, 50), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(98, 50), {0, 0, 0, 255})) << "left bar";
    EXPECT_TRUE(Near(At(202, 50), {0, 0, 0, 255})) << "right bar";
    EXPECT_GT(r.LastStats().quads, 0);
}

TEST_F(RenderTest, PngFilesAreWrittenWholeOrNotAtAll) {
    Box(root_, "box", {50, 50}, {20, 20}, kRed);
    fs::path file = temp_.Dir() / "shot.png";
    std::string error;
    // This overload takes the asset folder instead of a library. A 100x200 canvas at 50 pixels
    // wide is drawn at half scale, so the picture is 100 high.
    ASSERT_TRUE(RenderToPng(root_, {100, 200}, 50, file, temp_.Dir().string(), &error)) << error;
    render::SurfacePtr back(IMG_Load(file.c_str()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->w, 50);
    EXPECT_EQ(back->h, 100);
    int files = 0;
    // Only regular files count, so the pictures folder beside them is left out and the finished
    // PNG is the one file expected.
    for (const auto& entry : fs::directory_iterator(temp_.Dir())) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1) << "no temporary file left behind";

    EXPECT_FALSE(
        RenderToPng(root_, {100, 200}, 50, temp_.Dir() / "no" / "such" / "dir.png", assets_, text_, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(RenderToPng(root_, {100, 200}, 0, file, assets_, text_, &error))
        << "a zero width is refused";
}

TEST_F(RenderTest, ScreenshotsReadBackTheRenderersOutput) {
    render::SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ARGB8888));
    render::RendererPtr sdl(SDL_CreateSoftwareRenderer(target.get()));
    SDL_SetRenderDrawColor(sdl.get(), 10, 200, 30, 255);
    SDL_RenderClear(sdl.get());
    fs::path file = temp_.Dir() / "screen.png";
    std::string error;
    ASSERT_TRUE(SaveRendererToPng(sdl.get(), file, &error)) << error;
    render::SurfacePtr back(IMG_Load(file.c_str()));
    ASSERT_TRUE(back);
    // IMG_Load chooses the pixel format to suit the file, while At reads ARGB8888, so the picture
    // is converted before it is probed.
    surface_.reset(SDL_ConvertSurfaceFormat(back.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    EXPECT_EQ(surface_->w, 40);
    // PNG loses nothing and the clear colour is opaque, so the colour must come back exactly:
    // tolerance 0.
    EXPECT_TRUE(Near(At(20, 15), {10, 200, 30, 255}, 0));
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

// An emoji's size is measured without rendering it: rendered, each kind of glyph sequence an emoji
// picture name may hold (one code point, a variation selector, a joined sequence, a skin tone, a
// flag, a keycap) has exactly that size. The app's own pictures are drawings, so the table names them.
TEST(EmojiSizes, EmojiRenderAtTheSizeMeasuredWithoutRendering) {
    log::SetStderrEnabled(false);
    AssetLibrary assets(VT_ASSET_DIR);
    for (const char* name : {"emoji:1F34E", "emoji:2764-FE0F", "emoji:1F469-200D-1F393", "emoji:1F44B-1F3FD",
                             "emoji:1F1EF-1F1F5", "emoji:0031-FE0F-20E3", "emoji:1F3DE", "emoji:26A1"}) {
        ASSERT_TRUE(assets.Exists(name)) << name;
        Vec2 n = assets.NaturalSize(name);
        // Requesting the longer measured side leaves nothing to scale, so a wrong measurement
        // shows as a different width or height.
        render::SurfacePtr glyph = assets.LoadSurface(name, static_cast<int>(std::max(n.x, n.y)));
        ASSERT_TRUE(glyph) << name;
        EXPECT_EQ(glyph->w, static_cast<int>(n.x)) << name;
        EXPECT_EQ(glyph->h, static_cast<int>(n.y)) << name;
    }
    log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace vt
