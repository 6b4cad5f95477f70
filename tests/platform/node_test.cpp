#include <gtest/gtest.h>

#include "platform/engine/Component.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/World.h"

namespace vt {
namespace {

// Records the hooks it hears, in order, into a shared journal.
struct Probe : Cloneable<Probe> {
    explicit Probe(std::vector<std::string>* j = nullptr, std::string tag = "")
        : journal(j), tag(std::move(tag)) {}
    std::string_view TypeName() const override { return "Probe"; }
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void Start() override { Note("start"); }
    void Update(float) override { Note("update"); }
    void FixedUpdate(float) override { Note("fixed"); }
    void OnDestroy() override { Note("destroy"); }
    void Note(const char* what) {
        if (journal) journal->push_back(tag + what);
    }
    std::vector<std::string>* journal;
    std::string tag;
};

TEST(NodeTree, FindsByNameAndPathAndKeepsSiblingOrder) {
    Node root("root");
    Node& a = root.CreateChild("A");
    Node& b = a.CreateChild("B");
    a.CreateChild("C");
    b.CreateChild("Deep");
    EXPECT_EQ(root.Find("A/B/Deep"), b.FindChild("Deep"));
    EXPECT_EQ(root.Find("A/Missing"), nullptr);
    EXPECT_THROW(root.Require("A/Missing"), std::runtime_error);
    EXPECT_EQ(b.SiblingIndex(), 0);
    b.SetAsLastSibling();
    EXPECT_EQ(b.SiblingIndex(), 1);
    EXPECT_EQ(a.Child(0)->Name(), "C");
    b.SetSiblingIndex(0);
    EXPECT_EQ(a.Child(0)->Name(), "B");
    EXPECT_THROW(a.SetParent(&b), std::runtime_error);  // a cycle would lose the subtree
}

TEST(NodeTree, VisibilityInHierarchyFollowsEveryAncestor) {
    Node root("root");
    Node& parent = root.CreateChild("P");
    Node& child = parent.CreateChild("C");
    parent.SetActive(false);
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent.SetActive(true);
    EXPECT_TRUE(child.ActiveInHierarchy());
}

TEST(NodeTree, ScreenPositionComposesParentTransforms) {
    Node root("root");
    Node& canvas = root.CreateChild("Canvas");
    canvas.SetLocalPosition(375, 667);
    Node& p = canvas.CreateChild("P");
    p.SetLocalPosition(100, 0);
    p.SetRotation(90);
    p.SetLocalScale(2);
    Node& c = p.CreateChild("C");
    c.SetLocalPosition(10, 0);
    Vec2 s = c.ScreenPosition();
    // 10 units along P's x axis, scaled by 2 and turned a quarter: 20 units up.
    EXPECT_NEAR(s.x, 475, 1e-3);
    EXPECT_NEAR(s.y, 687, 1e-3);
    c.SetScreenPosition({475, 667});
    EXPECT_NEAR(c.LocalPosition().x, 0, 1e-3);
    EXPECT_NEAR(c.LocalPosition().y, 0, 1e-3);
}

TEST(NodeTree, CloneCopiesComponentsAndPointsReferencesAtTheCopy) {
    Node root("root");
    Node& group = root.CreateChild("Group");
    group.AddComponent<ToggleGroup>();
    Node& t = group.CreateChild("T");
    auto& toggle = t.AddComponent<Toggle>();
    Node& mark = t.CreateChild("Check");
    mark.AddComponent<Image>("ui/check", Color{1, 0, 0, 1});
    toggle.group = &group;
    toggle.checkmark = &mark;
    int clicks = 0;
    toggle.onValueChanged.AddListener([&](bool) { ++clicks; });

    auto copy = group.Clone();
    Node* ct = copy->FindChild("T");
    ASSERT_NE(ct, nullptr);
    auto* ctoggle = ct->GetComponent<Toggle>();
    ASSERT_NE(ctoggle, nullptr);
    EXPECT_EQ(ctoggle->group.Get(), copy.get());
    EXPECT_EQ(ctoggle->checkmark.Get(), ct->FindChild("Check"));
    EXPECT_EQ(ct->FindChild("Check")->GetComponent<Image>()->sprite, "ui/check");
    ctoggle->SetIsOn(true);
    EXPECT_EQ(clicks, 1);         // listeners are copied with the control
    EXPECT_FALSE(toggle.IsOn());  // the original is untouched
}

TEST(NodeRefs, GoNullWhenTheNodeIsFreed) {
    auto n = std::make_unique<Node>("N");
    NodeRef ref(n.get());
    EXPECT_EQ(ref.Get(), n.get());
    n.reset();
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST(WorldFrame, DestroyWaitsForTheEndOfTheFrame) {
    World world;
    std::vector<std::string> journal;
    Node& victim = world.Root().CreateChild("Victim");
    victim.AddComponent<Probe>(&journal, "v.");
    struct Killer : Component {
        std::string_view TypeName() const override { return "Killer"; }
        Node* target = nullptr;
        bool sawTargetAfterDestroy = false;
        void Update(float) override {
            if (!target) return;
            target->Destroy();
            sawTargetAfterDestroy = GetNode().Root()->FindChild("Victim") != nullptr;
            target = nullptr;
        }
    };
    auto& killer = world.Root().CreateChild("Killer").AddComponent<Killer>();
    killer.target = &victim;
    world.Step(0.016f);
    EXPECT_TRUE(killer.sawTargetAfterDestroy == false);  // marked objects are no longer found by name
    EXPECT_EQ(world.Root().FindChild("Victim"), nullptr);
    EXPECT_EQ(journal.back(), "v.destroy");
}

TEST(WorldFrame, HooksRunInTheDocumentedOrder) {
    World world;
    std::vector<std::string> journal;
    world.Root().CreateChild("A").AddComponent<Probe>(&journal, "");
    world.Step(0.02f);
    world.Step(0.01f);  // less than a fixed step: no fixed update this frame
    std::vector<std::string> expected = {"awake", "enable", "start", "fixed", "update", "update"};
    EXPECT_EQ(journal, expected);
}

TEST(WorldFrame, FixedStepsCatchUpButAreCappedForStalls) {
    World world;
    std::vector<std::string> journal;
    world.Root().CreateChild("A").AddComponent<Probe>(&journal, "");
    auto fixedCount = [&] { return std::count(journal.begin(), journal.end(), "fixed"); };
    world.Step(0.1f);
    EXPECT_EQ(fixedCount(), 5);
    journal.clear();
    world.Step(10.f);  // a long stall does not replay 500 steps
    EXPECT_EQ(fixedCount(), World::kMaxFixedStepsPerFrame);
    journal.clear();
    for (int i = 0; i < 60; ++i) world.Step(1.f / 60.f);
    EXPECT_EQ(fixedCount(), 50);  // one second of 60 frames holds 50 fixed steps
}

TEST(WorldFrame, DisablingAndHidingSilenceUpdates) {
    World world;
    std::vector<std::string> journal;
    Node& n = world.Root().CreateChild("A");
    auto& p = n.AddComponent<Probe>(&journal, "");
    world.Step(0.004f);
    journal.clear();
    p.SetEnabled(false);
    world.Step(0.004f);
    n.SetActive(false);
    p.SetEnabled(true);
    world.Step(0.004f);
    std::vector<std::string> expected = {"disable"};
    EXPECT_EQ(journal, expected);
    n.SetActive(true);
    world.Step(0.004f);
    expected = {"disable", "enable", "update"};
    EXPECT_EQ(journal, expected);
}

}  // namespace
}  // namespace vt
