// The room-filling effects move: their definitions, how particles travel and wrap, copies, and the
// installed effects in the running app.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Node.h"
#include "platform/render/AssetLibrary.h"
#include "room_fixture.h"
#include "store/Catalogue.h"
#include "store/RoomParticles.h"

namespace vantorel {
namespace {

// Tests particle effects on bare nodes first, then in the launched app. RoomEffect::Load turns a
// JSON definition into effects by name; a RoomParticles component made from one of them fills its
// node with child nodes on Awake, and each Update moves those children on by the seconds passed
// in. The bare tests therefore call Awake before the first Update and read positions and alpha
// straight from the children. The definition below has sway, spin and pulse at 0, so its particles
// move in a straight line.
const char* kFalling =
    R"({"flakes": {"count": 20, "pictures": ["a", "b"], "tints": ["#FF0000"], "sizes": [10, 20],
    "speed": [100, 100], "direction": [0, -1], "sway": 0, "swayRate": [0, 0], "spin": 0, "pulse": 0}})";

// Each case must throw a std::runtime_error whose text holds both the reason and the file name
// given to Load; an exception of another type would escape the catch and fail the test.
TEST(RoomEffects, BrokenDefinitionsSayWhatIsWrong) {
    struct Case {
        const char* what;
        std::string json;
        const char* message;
    };
    // Swaps one piece of the good definition, so a case made with it breaks a single rule. The
    // piece must match kFalling letter for letter: when find gives npos, replace throws
    // std::out_of_range.
    auto with = [](const std::string& replace, const std::string& by) {
        std::string s = kFalling;
        s.replace(s.find(replace), replace.size(), by);
        return s;
    };
    const Case cases[] = {
        {"not JSON", "{", "top level"},
        {"no particles", with("\"count\": 20", "\"count\": 0"), "count must be 1 to 200"},
        {"no pictures", with("[\"a\", \"b\"]", "[]"), "pictures must be"},
        {"a colour that is not one", with("#FF0000", "red"), "tints must be colours"},
        {"nowhere to go", with("[0, -1]", "[0, 0]"), "direction must not be 0, 0"},
        {"a speed range of one number", with("[100, 100]", "[100]"), "speed must hold 2 numbers"},
        {"a spot that is one number", with("\"pulse\": 0", "\"pulse\": 0, \"spots\": [[1, 2], [3]]"),
         "spots must be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            RoomEffect::Load(c.json, "effects.json");
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("effects.json"), std::string::npos) << e.what();
        }
    }
}

// The node owns the component, so the particles pointer is good only as long as room lives. Awake
// is called by hand because no app drives this node.
struct FallingEffect {
    vt::Node room{"effect"};
    RoomParticles* particles;
    FallingEffect() {
        RoomEffects effects = RoomEffect::Load(kFalling, "test");
        particles = &room.AddComponent<RoomParticles>(effects.at("flakes"), 7u);
        particles->Awake();
    }
};

TEST(RoomParticles, ParticlesFallAtTheirSpeedAndComeBackAtTheTop) {
    FallingEffect e;
    ASSERT_EQ(e.room.ChildCount(), 20u);
    vt::Node& first = *e.room.Child(0);
    EXPECT_EQ(first.Size(), (vt::Vec2{10, 10})) << "sizes are taken in turn";
    EXPECT_EQ(e.room.Child(1)->Size(), (vt::Vec2{20, 20}));
    EXPECT_EQ(first.GetComponent<vt::Image>()->sprite, "a");
    EXPECT_EQ(e.room.Child(1)->GetComponent<vt::Image>()->sprite, "b");
    EXPECT_FALSE(first.GetComponent<vt::Image>()->raycastTarget) << "particles never take a touch";

    vt::Vec3 start = first.LocalPosition();
    // Half a second at 100 units a second is 50 units down, and with no sway x stays as it was.
    // The first particle must start more than 50 above the bottom edge, or it would wrap here and
    // end up higher.
    e.particles->Update(0.5f);
    EXPECT_FLOAT_EQ(first.LocalPosition().x, start.x);
    EXPECT_NEAR(first.LocalPosition().y, start.y - 50, 1e-3) << "100 units a second, downwards";

    // However long it runs, every particle stays within the room and its margin, and each one that
    // left at the bottom came back in at the top.
    bool wrapped = false;
    // 600 steps of 1/60 s are 10 s, or 1000 units of fall. The limits allow 707 above and below
    // the middle, a span of 1414, so the first particle wraps in this time only if it does not
    // start too near the top.
    for (int i = 0; i < 600; ++i) {
        float before = first.LocalPosition().y;
        e.particles->Update(1.f / 60.f);
        // The effect only moves downwards, so a rise between two steps can only be the jump back
        // to the top.
        wrapped |= first.LocalPosition().y > before;
        for (std::size_t c = 0; c < e.room.ChildCount(); ++c) {
            vt::Vec3 p = e.room.Child(c)->LocalPosition();
            ASSERT_LE(std::abs(p.x), 375.f + 40.f);
            ASSERT_LE(std::abs(p.y), 667.f + 40.f);
        }
    }
    EXPECT_TRUE(wrapped);
}

TEST(RoomParticles, AnItemsParticlesStayInTheirPatchAroundIt) {
    RoomEffects effects =
        RoomEffect::Load(R"({"notes": {"count": 3, "pictures": ["n"], "sizes": [30], "speed": [40, 40],
        "direction": [0, 1], "sway": 0, "swayRate": [0, 0], "spin": 0, "pulse": 2, "area": [100, 120], "offset": [20, 70]}})",
                         "test");
    const RoomEffect& notes = effects.at("notes");
    EXPECT_FALSE(notes.FillsRoom());
    vt::Node item("musicnotes");
    auto& particles = item.AddComponent<RoomParticles>(notes, 3u);
    particles.Awake();
    ASSERT_EQ(item.ChildCount(), 3u);
    float glowBefore = item.Child(0)->GetComponent<vt::Image>()->color.a;
    bool rose = false;
    // 300 steps are 5 s, in which a note rises 200 units. The patch and its margins are 128 high,
    // so the bounds are checked across at least one wrap.
    for (int i = 0; i < 300; ++i) {
        float y = item.Child(0)->LocalPosition().y;
        particles.Update(1.f / 60.f);
        rose |= item.Child(0)->LocalPosition().y > y;
        for (std::size_t c = 0; c < item.ChildCount(); ++c) {
            vt::Vec3 p = item.Child(c)->LocalPosition();
            // The offset puts the middle of the patch at 20, 70 and the area is 100 by 120, so x
            // may run from -34 to 74 and y from 6 to 134.
            ASSERT_NEAR(p.x, 20, 50 + 4);  // half the patch, and its small margin
            ASSERT_NEAR(p.y, 70, 60 + 4);
        }
    }
    EXPECT_TRUE(rose);
    EXPECT_NE(item.Child(0)->GetComponent<vt::Image>()->color.a, glowBefore) << "notes fade in and out";
}

// A string of lights glows on its bulbs: each glow stays on its spot, in turn, and only fades.
TEST(RoomParticles, ParticlesOnSpotsStayThere) {
    RoomEffects effects =
        RoomEffect::Load(R"({"lights": {"count": 3, "pictures": ["g"], "sizes": [20], "speed": [0, 0],
        "direction": [0, 1], "sway": 10, "swayRate": [1, 1], "spin": 0, "pulse": 1, "spots": [[-30, 10], [25.5, -4]]}})",
                         "test");
    EXPECT_FALSE(effects.at("lights").FillsRoom()) << "lights on spots belong to their item";
    vt::Node item("lights");
    auto& particles = item.AddComponent<RoomParticles>(effects.at("lights"), 5u);
    particles.Awake();
    ASSERT_EQ(item.ChildCount(), 3u);
    // Three particles share two spots, so the third starts over at the first one. The definition
    // has a sway of 10, yet the comparison is exact: sway must not move a particle that has a
    // spot.
    const vt::Vec3 spots[] = {{-30, 10, 0}, {25.5f, -4, 0}, {-30, 10, 0}};
    for (int frame = 0; frame < 90; ++frame) {
        for (std::size_t c = 0; c < 3; ++c) ASSERT_EQ(item.Child(c)->LocalPosition(), spots[c]) << frame;
        particles.Update(1.f / 60.f);
    }
}

TEST(RoomParticles, ACopyOfAnEffectMovesItsOwnParticlesInStep) {
    FallingEffect e;
    e.particles->Update(0.3f);
    std::unique_ptr<vt::Node> copy = e.room.Clone();
    auto* copied = copy->GetComponent<RoomParticles>();
    ASSERT_NE(copied, nullptr);
    copied->Awake();
    EXPECT_EQ(copy->ChildCount(), 20u) << "the copy brings its particles and makes no more";
    // Both get the same 0.2 s. If the copy's component still moved the original's children, the
    // copy's own would lag behind and the positions would differ.
    e.particles->Update(0.2f);
    copied->Update(0.2f);
    EXPECT_EQ(copy->Child(5)->LocalPosition(), e.room.Child(5)->LocalPosition());
}

using RoomEffectsInTheApp = testing::RoomFixture;

TEST_F(RoomEffectsInTheApp, EveryEffectOfTheStoreMovesInTheRoomAndItsPicturesExist) {
    LaunchWith(testing::Owned(
        {{"rain", "animated_undraggable"}, {"fireflies", "animated_undraggable"}, {"sparkler", "animated"}}));
    vt::AssetLibrary assets(app->Platform().assetFolder);
    // This loop goes from the category's items to their effects and the next one from every effect
    // back to the catalogue, so an effect whose item was renamed is caught too.
    for (const CatalogueItem* item : Catalogue::Get().InCategory("animated_undraggable")) {
        const RoomEffect* effect = RoomEffect::Find(item->name);
        ASSERT_NE(effect, nullptr) << item->name << ": every room-filling effect has particles";
        EXPECT_TRUE(effect->FillsRoom()) << item->name;
    }
    for (const auto& [name, effect] : RoomEffect::All()) {
        SCOPED_TRACE(name);
        EXPECT_NE(Catalogue::Get().Find(name), nullptr) << "an effect belongs to an item of the store";
        for (const std::string& picture : effect.pictures) EXPECT_TRUE(assets.Exists(picture)) << picture;
    }
    vt::Node& rain = Ui("DraggableItems/rain");
    ASSERT_TRUE(rain.ActiveInHierarchy());
    ASSERT_GT(rain.ChildCount(), 0u);
    // Keep this run short: a drop that reached the bottom would jump to the top and read as having
    // risen.
    vt::Vec3 before = rain.Child(0)->LocalPosition();
    for (int i = 0; i < 6; ++i) app->Frame(kDt);
    EXPECT_LT(rain.Child(0)->LocalPosition().y, before.y) << "rain falls with the frames";
    // Fireflies glow in and out.
    vt::Node& fly = *Ui("DraggableItems/fireflies").Child(0);
    float glow = fly.GetComponent<vt::Image>()->color.a;
    for (int i = 0; i < 30; ++i) app->Frame(kDt);
    EXPECT_NE(fly.GetComponent<vt::Image>()->color.a, glow);
    // An animated item sparkles over its picture; its sparks take no touches, so it still drags.
    vt::Node& sparkler = Ui("DraggableItems/sparkler");
    ASSERT_TRUE(sparkler.ActiveInHierarchy());
    vt::Node* spark = sparkler.FindChild(RoomParticles::kParticleName);
    ASSERT_NE(spark, nullptr);
    EXPECT_FALSE(spark->GetComponent<vt::Image>()->raycastTarget);
    // The answer names the node that took the tap. A spark that was a raycast target could be
    // named here in place of the item.
    std::string took = Cmd(R"({"cmd":"tap","path":"DraggableItems/sparkler"})");
    EXPECT_NE(took.find("\"took\":\"Canvas/UIContainer/DraggableItems/sparkler\""), std::string::npos)
        << took;
}

}  // namespace
}  // namespace vantorel
