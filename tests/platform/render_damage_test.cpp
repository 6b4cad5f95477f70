// A renderer that repaints only what changed must leave exactly the picture a fresh full draw makes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/log/Log.h"
#include "platform/render/AssetLibrary.h"
#include "platform/render/DamageTracker.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRenderer.h"
#include "support/Pictures.h"

namespace vt {
namespace {

constexpr Vec2 kCanvas{200, 300};

// Fine stripes and a gradient: a picture sampled one texel off shows it.
const char* kStripes = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="37" height="29">
<defs><linearGradient id="g"><stop offset="0" stop-color="#f80"/><stop offset="1" stop-color="#08f"/></linearGradient></defs>
<rect width="37" height="29" fill="url(#g)"/>
<g fill="#000" fill-opacity="0.6"><rect x="3" width="1" height="29"/><rect x="9" width="2" height="29"/><rect x="17" width="1" height="29"/>
<rect x="26" width="3" height="29"/><rect y="7" width="37" height="1"/><rect y="18" width="37" height="2"/></g>
<circle cx="18" cy="14" r="9" fill="#fff" fill-opacity="0.5"/></svg>)svg";

class RenderDamageTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { log::SetStderrEnabled(false); }
    static void TearDownTestSuite() { log::SetStderrEnabled(true); }

    RenderDamageTest() {
        pictures_.Write("stripes", kStripes);
        assets_ = std::make_unique<AssetLibrary>(pictures_.Dir());
        target_.reset(SDL_CreateRGBSurfaceWithFormat(0, 200, 300, 32, SDL_PIXELFORMAT_ARGB8888));
        sdl_.reset(SDL_CreateSoftwareRenderer(target_.get()));
        NewKeptRenderer();
        BuildScene();
    }
    ~RenderDamageTest() override {
        kept_.reset();
        sdl_.reset();
    }

    Node& Add(Node& parent, const std::string& name, Vec2 pos, Vec2 size, std::string sprite,
              Color tint = {}) {
        Node& n = parent.CreateChild(name);
        n.SetLocalPosition(pos.x, pos.y);
        n.SetSize(size);
        n.AddComponent<Image>(std::move(sprite), tint);
        return n;
    }

    // Overlapping pictures at odd sizes, a turned one, a mirrored one, a rounded card, text and a
    // clipped list: everything the main screen is made of.
    void BuildScene() {
        Add(*root_, "wallpaper", {100, 150}, {200, 300}, "stripes");
        Add(*root_, "a", {60, 200}, {71, 53}, "stripes");
        Add(*root_, "b", {90, 180}, {67, 61}, "stripes", {1, 1, 1, 0.7f});
        Add(*root_, "x", {120, 210}, {55, 83}, "stripes");
        Add(*root_, "y", {75, 230}, {49, 45}, "stripes", Color::Rgb8(255, 200, 200));
        Add(*root_, "turned", {140, 120}, {60, 40}, "stripes").SetRotation(27);
        Add(*root_, "mirrored", {50, 110}, {45, 35}, "stripes").SetLocalScale({-1.3f, 1, 1});
        Node& card = Add(*root_, "card", {100, 60}, {170, 70}, "", {1, 1, 1, 0.85f});
        card.GetComponent<Image>()->cornerRadius = 9;
        card.CreateChild("label").AddComponent<Text>("Study 25:00", 18);
        card.Find("label")->SetSize(150, 30);
        Node& list = root_->CreateChild("list");
        list.SetLocalPosition(160, 250);
        list.SetSize(60, 60);
        list.SetClipsChildren(true);
        Node& content = list.CreateChild("content");
        for (int i = 0; i < 4; ++i)
            Add(content, "row" + std::to_string(i), {0, 30.f - 22.f * i}, {58, 20}, "stripes");
    }

    // Blending into the target itself where it can, as a window's renderer does.
    void NewKeptRenderer() {
        kept_ = std::make_unique<Renderer>(sdl_.get(), *assets_, text_);
        kept_->SetOutputSurface(target_.get());
    }
    // The kept renderer's picture.
    const SDL_Surface& DrawKept() {
        kept_->Draw(*root_, kCanvas);
        return *target_;
    }
    // Pixels that differ between the kept renderer's picture and a fresh full draw, which leaves every
    // blend to SDL: our own blending into the kept picture must give SDL's pixels.
    int DifferencesFromFreshDraw() {
        render::SurfacePtr fresh(SDL_CreateRGBSurfaceWithFormat(0, 200, 300, 32, SDL_PIXELFORMAT_ARGB8888));
        render::RendererPtr sdl(SDL_CreateSoftwareRenderer(fresh.get()));
        EXPECT_TRUE(sdl) << SDL_GetError();
        if (!sdl) return -1;
        {
            Renderer full(sdl.get(), *assets_, text_);
            full.Draw(*root_, kCanvas);
            SDL_RenderFlush(sdl.get());
        }
        return vantorel::testing::DifferentPixels(*target_, *fresh);
    }

    vantorel::testing::TempPictures pictures_{"vt-damage-test"};
    std::unique_ptr<AssetLibrary> assets_;
    TextRenderer text_;
    render::SurfacePtr target_;
    render::RendererPtr sdl_;
    std::unique_ptr<Renderer> kept_;
    std::unique_ptr<Node> root_ = std::make_unique<Node>("root");
};

TEST_F(RenderDamageTest, ChangedFramesMatchAFreshDrawPixelForPixel) {
    struct Case {
        const char* what;
        std::function<void(Node&)> change;
    };
    const Case cases[] = {
        {"an item moves a little", [](Node& r) { r.Find("b")->SetLocalPosition(93, 176); }},
        {"an item grows", [](Node& r) { r.Find("a")->SetLocalScale(1.37f); }},
        {"an item turns", [](Node& r) { r.Find("turned")->SetRotation(31); }},
        {"a text changes", [](Node& r) { r.Find("card/label")->GetComponent<Text>()->text = "Study 24:59"; }},
        {"a tint changes",
         [](Node& r) {
             r.Find("y")->GetComponent<Image>()->color = {0.5f, 1, 0.5f, 0.8f};
         }},
        {"an item hides", [](Node& r) { r.Find("x")->SetActive(false); }},
        {"an item goes away", [](Node& r) { r.Find("mirrored")->Destroy(); }},
        {"an item comes to the front", [](Node& r) { r.Find("a")->SetAsLastSibling(); }},
        // a b x y -> x y a b: no item's neighbour below tells this apart, only the order as a whole.
        {"two pairs swap places",
         [](Node& r) {
             r.Find("x")->SetSiblingIndex(1);
             r.Find("y")->SetSiblingIndex(2);
         }},
        {"a clipped list scrolls", [](Node& r) { r.Find("list/content")->SetLocalPosition(0, 13); }},
        {"the card's corner changes",
         [](Node& r) { r.Find("card")->GetComponent<Image>()->cornerRadius = 20; }},
        {"a dot crosses the card's corners",
         [](Node& r) {
             for (Vec2 at : {Vec2{18, 28}, Vec2{180, 92}, Vec2{22, 90}}) {
                 Node& dot = r.CreateChild("dot");
                 dot.SetLocalPosition(at.x, at.y);
                 dot.SetSize(5, 5);
                 dot.AddComponent<Image>("", Color{0, 0, 0, 1});
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root_ = std::make_unique<Node>("root");
        BuildScene();
        NewKeptRenderer();
        DrawKept();
        c.change(*root_);
        DrawKept();
        const Renderer::Stats& stats = kept_->LastStats();
        EXPECT_GT(stats.damageRects, 0) << "the change was seen";
        EXPECT_LT(stats.damagePixels, 200 * 300) << "only part of the picture was painted";
        // A picture whose size just changed is stretched from a size step for a few frames, where a
        // fresh draw rasterises it at its size; then it settles.
        for (int i = 0; i <= Renderer::kSteadyFrames; ++i) DrawKept();
        EXPECT_EQ(DifferencesFromFreshDraw(), 0);
    }
}

TEST_F(RenderDamageTest, AStillFramePaintsNothingAndKeepsThePicture) {
    DrawKept();
    ASSERT_EQ(DifferencesFromFreshDraw(), 0);
    DrawKept();
    EXPECT_EQ(kept_->LastStats().damageRects, 0);
    EXPECT_EQ(kept_->LastStats().painted, 0);
    EXPECT_EQ(DifferencesFromFreshDraw(), 0);
}

TEST_F(RenderDamageTest, ASmallChangeRepaintsAroundItOnly) {
    Node& dot = Add(*root_, "dot", {20, 20}, {6, 6}, "", {1, 0, 0, 1});
    DrawKept();
    dot.SetLocalPosition(24, 20);
    DrawKept();
    EXPECT_EQ(kept_->LastStats().damageRects, 1);
    EXPECT_LE(kept_->LastStats().damagePixels, 14 * 10) << "the dot's old and new places, a pixel around";
    EXPECT_EQ(DifferencesFromFreshDraw(), 0);
}

TEST_F(RenderDamageTest, AScreenFillingPanelPaintsAloneAndLeavesNothingBehind) {
    DrawKept();
    Node& panel = Add(*root_, "panel", {100, 150}, {200, 300}, "", Color::Rgb8(250, 246, 236));
    Add(panel, "button", {0, -60}, {120, 40}, "", Color{0.4f, 0.7f, 0.6f, 1});
    DrawKept();
    EXPECT_EQ(kept_->LastStats().painted, 2) << "nothing under the panel is painted";
    EXPECT_EQ(DifferencesFromFreshDraw(), 0);
    panel.Destroy();
    DrawKept();
    EXPECT_EQ(DifferencesFromFreshDraw(), 0) << "the scene comes back whole";
}

TEST_F(RenderDamageTest, InvalidateAndNewColoursPaintEverything) {
    DrawKept();
    kept_->Invalidate();
    DrawKept();
    EXPECT_EQ(kept_->LastStats().damagePixels, 200 * 300);
    kept_->SetColors(Color::Rgb8(10, 20, 30), Color::Rgb8(40, 50, 60));
    root_->Find("wallpaper")->SetActive(false);
    DrawKept();
    EXPECT_EQ(kept_->LastStats().damagePixels, 200 * 300);
    const auto* row = static_cast<const std::uint32_t*>(target_->pixels) + (300 - 1 - 5) * target_->pitch / 4;
    EXPECT_EQ(row[5] & 0xffffff, 0x28323cu) << "an empty spot shows the new paper colour";
}

render::DrawItem Quad(SDL_Rect box, std::uint64_t texture, bool wholeOnly = false) {
    render::DrawItem item;
    item.textureId = texture;
    auto x0 = static_cast<float>(box.x), y0 = static_cast<float>(box.y);
    auto x1 = static_cast<float>(box.x + box.w), y1 = static_cast<float>(box.y + box.h);
    item.vertices[0].position = {x0, y0};
    item.vertices[1].position = {x1, y0};
    item.vertices[2].position = {x1, y1};
    item.vertices[3].position = {x0, y1};
    item.clip = {0, 0, 1000, 1000};
    item.wholeOnly = wholeOnly;
    render::Seal(item);
    return item;
}

TEST(RenderDamageTracker, BoxesGrowToHoldWhatMustBePaintedWhole) {
    render::DamageTracker tracker;
    const SDL_Rect area{0, 0, 1000, 1000};
    render::DisplayList before{Quad({0, 0, 1000, 1000}, 1, true), Quad({100, 100, 10, 10}, 2),
                               Quad({500, 500, 40, 40}, 3, true)};
    render::DisplayList now = before;
    now[1] = Quad({104, 100, 10, 10}, 2);  // a dot moves over a stretched wallpaper
    const auto& boxes = tracker.Compare(before, now, area);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].w, 1000) << "the stretched wallpaper under the dot is painted whole";

    render::DisplayList plain{Quad({0, 0, 1000, 1000}, 1), Quad({100, 100, 10, 10}, 2),
                              Quad({500, 500, 40, 40}, 3, true)};
    render::DisplayList moved = plain;
    moved[1] = Quad({104, 100, 10, 10}, 2);
    const auto& small = tracker.Compare(plain, moved, area);
    ASSERT_EQ(small.size(), 1u);
    EXPECT_EQ(small[0].w, 16)
        << "old and new place with a pixel around; the far stretched item is not touched";

    render::DisplayList near = moved;
    near[1] = Quad({495, 495, 10, 10}, 2);  // now the dot overlaps the stretched item's corner
    const auto& grown = tracker.Compare(moved, near, area);
    bool holds = false;
    for (const SDL_Rect& b : grown) holds |= b.x <= 499 && b.y <= 499 && b.x + b.w >= 541 && b.y + b.h >= 541;
    EXPECT_TRUE(holds) << "a box that cuts the stretched item holds it whole";
}

TEST(RenderDamageTracker, OrderChangesAloneAreDamage) {
    render::DamageTracker tracker;
    const SDL_Rect area{0, 0, 1000, 1000};
    render::DisplayList before{Quad({0, 0, 10, 10}, 1), Quad({20, 0, 10, 10}, 2), Quad({0, 0, 30, 30}, 3),
                               Quad({40, 40, 10, 10}, 4)};
    EXPECT_TRUE(tracker.Compare(before, before, area).empty());
    render::DisplayList swapped{before[2], before[3], before[0], before[1]};
    const auto& boxes = tracker.Compare(before, swapped, area);
    SDL_Rect all{};
    for (const SDL_Rect& b : boxes) SDL_UnionRect(&all, &b, &all);
    EXPECT_TRUE(all.w > 0 && all.x <= 0 && all.x + all.w >= 30)
        << "the quads that moved in the order are repainted";
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

// Many still pictures under particles that move every frame, some of them behind an opaque one:
// after a while the still ones are copied from a kept layer instead of blended again. Each frame must still
// match a full draw, when the particles move, when an item under them changes (the layer is stale) and after
// it is re-made.
TEST_F(RenderDamageTest, ParticlesOverAStillRoomMatchAFreshDrawWhileTheStillLayerIsKept) {
    for (int i = 0; i < 24; ++i)
        Add(*root_, "still" + std::to_string(i), {20.f + 7.f * i, 40.f + 9.f * i}, {41, 33}, "stripes",
            {1, 1, 1, 0.8f});
    Node& particles = root_->CreateChild("particles");
    for (int i = 0; i < 5; ++i) Add(particles, "p" + std::to_string(i), {30.f * i, 50}, {9, 9}, "stripes");
    Add(*root_, "over", {120, 150}, {50, 50}, "stripes", {1, 1, 1, 0.5f});
    // Solid inside, see-through at its rim: a box behind its middle repaints from it, one behind the
    // rim from below.
    pictures_.Write("disc", R"(<svg xmlns="http://www.w3.org/2000/svg" width="140" height="140">
<circle cx="70" cy="70" r="70" fill="#3a7"/></svg>)");
    Add(*root_, "cover", {100, 170}, {140, 140}, "disc");
    DrawKept();
    auto step = [&](int frame) {
        for (int i = 0; i < 5; ++i)
            particles.Child(static_cast<std::size_t>(i))
                ->SetLocalPosition(30.f * i + 3.f * static_cast<float>(frame % 17),
                                   50.f + 11.f * (frame % 23));
    };
    // Off the layer's own rhythm, so that the change does not fall on a frame that re-makes it.
    for (int frame = 0; frame < 3 * Renderer::kSteadyFrames + 3; ++frame) {
        step(frame);
        DrawKept();
        ASSERT_EQ(DifferencesFromFreshDraw(), 0) << "frame " << frame;
    }
    // Under the layer: it may no longer be copied from.
    root_->Find("still3")->SetLocalPosition(61, 70);
    for (int frame = 0; frame < 3 * Renderer::kSteadyFrames; ++frame) {
        step(frame + 5);
        DrawKept();
        ASSERT_EQ(DifferencesFromFreshDraw(), 0) << "after the change, frame " << frame;
    }
}

}  // namespace
}  // namespace vt
