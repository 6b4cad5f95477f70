/*
 * Drives a small World with made-up pointer and wheel events and checks which control answers.
 * Events are pushed into the world's input, a Step handles them, and only then does a test look at
 * the recorded clicks, the scroll offset or a node's position. The pointer tests share one canvas
 * whose origin is the middle of a 750 x 1334 screen, and positions are given relative to it. The
 * toggle and slider tests need no events: they build their own World and call the controls
 * directly.
 */
#include <gtest/gtest.h>

#include "app/WheelScroll.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/World.h"

namespace vt {
namespace {

// A small screen: two overlapping buttons and a hidden one on top of both.
struct PointerFixture : ::testing::Test {
    // Owns the whole node tree. canvas, and the references AddButton returns, point into it and
    // must not outlive it.
    World world;
    Node* canvas = nullptr;
    std::vector<std::string> clicks;

    // Back spans x from -150 to 150 and Front from -50 to 250, so they overlap between -50 and
    // 150. Hidden is added last and fills the canvas: if inactive nodes could be hit, it would
    // take every tap on the buttons.
    void SetUp() override {
        canvas = &world.Root().CreateChild("Canvas");
        canvas->SetLocalPosition(375, 667);
        canvas->SetSize(750, 1334);
        AddButton("Back", {0, 0}, {300, 300});
        AddButton("Front", {100, 0}, {300, 300});
        AddButton("Hidden", {0, 0}, {750, 1334}).SetActive(false);
        world.Step(0.016f);
    }
    // Without a parent the button goes on the canvas. The listener keeps its own copy of the name
    // and appends it to clicks, so clicks lists the buttons in the order they fired.
    Node& AddButton(const std::string& name, Vec2 pos, Vec2 size, Node* parent = nullptr) {
        Node& n = (parent ? *parent : *canvas).CreateChild(name);
        n.SetLocalPosition(pos.x, pos.y);
        n.SetSize(size);
        n.AddComponent<Image>();
        n.AddComponent<Button>().onClick.AddListener([this, name] { clicks.push_back(name); });
        return n;
    }
    // Press and release fall into separate steps, as with a real finger. The move is pushed before
    // the release, so a release elsewhere is first seen as movement; with p equal to release it is
    // a plain tap.
    void Tap(Vec2 p, Vec2 release) {
        world.GetInput().PushDown(0, p);
        world.Step(0.016f);
        world.GetInput().PushMove(0, release);
        world.GetInput().PushUp(0, release);
        world.Step(0.016f);
    }
    // Turns an offset from the canvas centre into a screen position: Canvas(-120, 0) is (255,
    // 667).
    static Vec2 Canvas(float x, float y) { return {375 + x, 667 + y}; }
};

TEST_F(PointerFixture, TheTopmostVisibleObjectTakesTheTap) {
    struct Case {
        Vec2 at;
        std::vector<std::string> expected;
    } cases[] = {
        {Canvas(-120, 0), {"Back"}},  // only under Back
        {Canvas(60, 0), {"Front"}},   // under both: the later sibling is on top
        {Canvas(0, 500), {}},         // under nothing but the hidden one
    };
    for (auto& c : cases) {
        clicks.clear();
        Tap(c.at, c.at);
        EXPECT_EQ(clicks, c.expected) << c.at.x << "," << c.at.y;
    }
}

TEST_F(PointerFixture, AClickNeedsTheReleaseOnTheSameControlWithoutADrag) {
    Tap(Canvas(-120, 0), Canvas(200, 0));    // pressed on Back, released on Front
    Tap(Canvas(-120, 0), Canvas(-120, 40));  // moved past the drag threshold: a drag, but Back takes no drags
    // Two taps but one click: the first gives none, for neither button. The second still clicks,
    // as Back has no use for the drag.
    EXPECT_EQ(clicks, std::vector<std::string>{"Back"});
    clicks.clear();
    Tap(Canvas(-120, 0), Canvas(-120, 5));  // a small wobble still clicks
    EXPECT_EQ(clicks, std::vector<std::string>{"Back"});
}

TEST_F(PointerFixture, AButtonThatCannotBeUsedDoesNothing) {
    canvas->FindChild("Back")->GetComponent<Button>()->interactable = false;
    // This point lies under Back alone, so no other button could answer in its place.
    Tap(Canvas(-120, 0), Canvas(-120, 0));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerFixture, AScrollListScrollsOnDragAndClipsWhatIsOutside) {
    // The list covers canvas y from -500 to -300. Its content is 600 high in a window of 200,
    // which leaves a scroll range of 400.
    Node& list = canvas->CreateChild("List");
    list.SetLocalPosition(0, -400);
    list.SetSize(400, 200);
    list.SetClipsChildren(true);
    auto& scroll = list.AddComponent<ScrollView>();
    Node& content = list.CreateChild("Content");
    content.SetSize(400, 600);
    scroll.content = &content;
    // Row i is centred 50 + 100 * i below the content's origin. Unscrolled, that puts Row0 at
    // canvas y -350 and Row2 at -550, below the list's lower edge.
    for (int i = 0; i < 6; ++i)
        AddButton("Row" + std::to_string(i), {0, -50.f - 100.f * i}, {400, 90}, &content);
    scroll.Clamp();
    world.Step(0.016f);

    Tap(Canvas(0, -350), Canvas(0, -350));  // the first row, at the top of the list
    EXPECT_EQ(clicks, std::vector<std::string>{"Row0"});
    clicks.clear();
    Tap(Canvas(0, -560), Canvas(0, -560));  // Row 2 lies below the clip: nothing is hit
    EXPECT_TRUE(clicks.empty());

    // Dragging up by 200 scrolls two rows and clicks nothing.
    world.GetInput().PushDown(0, Canvas(0, -450));
    world.Step(0.016f);
    // The drag comes in two moves of 100 each. The second ends at -250, above the list's top edge
    // at -300, and still counts in full.
    world.GetInput().PushMove(0, Canvas(0, -350));
    world.Step(0.016f);
    world.GetInput().PushMove(0, Canvas(0, -250));
    world.GetInput().PushUp(0, Canvas(0, -250));
    world.Step(0.016f);
    EXPECT_TRUE(clicks.empty());
    EXPECT_NEAR(scroll.Offset(), 200, 1e-3);
    // The normalized position runs from 1 at the top to 0 at the bottom: 1 - 200 / 400 = 0.5.
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.5f, 1e-4);
    // The spot that hit Row0 before now hits Row2, whose centre has moved from -550 up to -350.
    Tap(Canvas(0, -350), Canvas(0, -350));
    EXPECT_EQ(clicks, std::vector<std::string>{"Row2"});

    // 0 is the bottom, so the offset becomes the whole range, 600 - 200 = 400.
    scroll.SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(scroll.Offset(), 400, 1e-3);
}

TEST_F(PointerFixture, TurningTheWheelAwayMovesAListTowardsItsTopAndTowardsYouDown) {
    Node& list = canvas->CreateChild("List");
    list.SetSize(400, 200);
    auto& scroll = list.AddComponent<ScrollView>();
    Node& content = list.CreateChild("Content");
    content.SetSize(400, 600);
    scroll.content = &content;
    scroll.Clamp();
    world.Step(0.016f);
    struct Case {
        int y;
        Uint32 direction;
        float moves;  // the offset from the top afterwards, from 200
    } cases[] = {
        {-1, SDL_MOUSEWHEEL_NORMAL, 260},  // towards you: further down the list
        {1, SDL_MOUSEWHEEL_NORMAL, 140},   // away: back towards the top
        {1, SDL_MOUSEWHEEL_FLIPPED, 260},  // a flipped wheel reports the other sign for the same finger
        {-1, SDL_MOUSEWHEEL_FLIPPED, 140},
    };
    for (const Case& c : cases) {
        // Every case starts from the middle of the 0 to 400 range, so a move of 60 either way is
        // never cut off by an end. ScrollBy is relative: after a case that ended at 260 it gets
        // -60.
        scroll.ScrollBy(200 - scroll.Offset());
        // Zero-initialised, so only the two fields set below carry information.
        SDL_MouseWheelEvent wheel{};
        wheel.y = c.y;
        wheel.direction = c.direction;
        world.GetInput().PushScroll(Canvas(0, 0), vantorel::WheelScrollAmount(wheel));
        world.Step(0.016f);
        EXPECT_NEAR(scroll.Offset(), c.moves, 1e-3) << c.y << " " << c.direction;
    }
}

// Room items allow one held object at a time, through one app-wide flag.
struct Draggable : Cloneable<Draggable> {
    // Shared by all instances, while held marks the one instance that set it. Both are set and
    // cleared together.
    static inline bool dragging = false;
    bool held = false;
    std::string_view TypeName() const override { return "Draggable"; }
    unsigned PointerEventsTaken() const override { return kPointerDown | kPointerUp | kPointerDrag; }
    void OnPointerDown(const PointerEvent&) override {
        // A second item pressed meanwhile keeps held false, so its later drags and its release do
        // nothing.
        if (dragging) return;
        dragging = held = true;
    }
    void OnDrag(const PointerEvent& e) override {
        if (held) GetNode().SetScreenPosition(e.position);
    }
    void OnPointerUp(const PointerEvent&) override {
        // Only the holder may clear the shared flag. Otherwise lifting the second finger would
        // free it while the first item is still being dragged.
        if (!held) return;
        held = dragging = false;
    }
};

TEST_F(PointerFixture, TwoFingersOnTwoItemsMoveOnlyTheFirst) {
    // The flag is static and outlives a test, so it is reset before use.
    Draggable::dragging = false;
    Node& a = canvas->CreateChild("A");
    a.SetLocalPosition(-200, 400);
    a.SetSize(100, 100);
    a.AddComponent<Draggable>();
    Node& b = canvas->CreateChild("B");
    b.SetLocalPosition(200, 400);
    b.SetSize(100, 100);
    b.AddComponent<Draggable>();
    world.Step(0.016f);

    auto& in = world.GetInput();
    // Both presses arrive in the same step; A's is pushed first, so A gets the flag.
    in.PushDown(1, Canvas(-200, 400));
    in.PushDown(2, Canvas(200, 400));
    world.Step(0.016f);
    in.PushMove(1, Canvas(-200, 300));
    in.PushMove(2, Canvas(200, 300));
    world.Step(0.016f);
    EXPECT_NEAR(a.LocalPosition().y, 300, 1e-3);
    EXPECT_NEAR(b.LocalPosition().y, 400, 1e-3);
    // Finger 2 counts as a touch even though its item did not move.
    EXPECT_EQ(world.GetInput().TouchCount(), 2);
    // B's finger is lifted first, while A still holds the flag.
    in.PushUp(2, Canvas(200, 300));
    in.PushUp(1, Canvas(-200, 300));
    world.Step(0.016f);
    EXPECT_FALSE(Draggable::dragging);
    // The touch count is checked one step after the release, not in the step that handled it.
    world.Step(0.016f);
    EXPECT_EQ(world.GetInput().TouchCount(), 0);
}

TEST(Toggles, AGroupKeepsExactlyOneOn) {
    World world;
    Node& group = world.Root().CreateChild("RadioButtons");
    group.AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (const char* name : {"Countdown", "Stopwatch", "Break (no coins)"}) {
        auto& t = group.CreateChild(name).AddComponent<Toggle>();
        // A toggle refers to the node that carries the ToggleGroup, not to the component itself.
        t.group = &group;
        toggles.push_back(&t);
    }
    toggles[0]->SetIsOn(true);
    toggles[2]->Press();
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    toggles[2]->Press();  // pressing the one that is on keeps it on
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_EQ(group.GetComponent<ToggleGroup>()->FirstActiveToggle(), toggles[2]);
}

TEST(Sliders, ClampAndRoundWholeNumbersAndTellListenersOnce) {
    World world;
    Node& n = world.Root().CreateChild("timerSlider");
    auto& s = n.AddComponent<Slider>();
    s.minValue = 5;
    s.maxValue = 120;
    s.wholeNumbers = true;
    std::vector<float> heard;
    s.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    s.SetValue(37.4f);
    s.SetValue(37.2f);  // rounds to the same value: no news
    s.SetValue(500);
    s.SetValue(-3);
    // Four calls, three entries: 37.4 rounds to 37, 37.2 rounds to 37 again and is silent, 500 is
    // cut to 120 and -3 is raised to 5.
    EXPECT_EQ(heard, (std::vector<float>{37, 120, 5}));
}

}  // namespace
}  // namespace vt
