/*
 * Checks the node tree, references and cloning, and the order in which the world calls component
 * hooks. Most world tests attach probes that write their hooks into one shared journal, step the
 * world by a chosen time and compare the journal with an exact list. The later tests change the
 * tree from inside an update, through a component that runs an action once, and look at both the
 * frame in progress and the one after it. Frame times are mostly 0.004 seconds, so that a few
 * frames stay below one fixed step and no fixed updates mix into the lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/World.h"

namespace vt {
namespace {

// Records the hooks it hears, in order, into a shared journal.
struct Probe : Cloneable<Probe> {
    // A probe without a journal stays silent. The tag is put in front of each hook name, so
    // several probes can share one journal and still be told apart.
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
    // A's children are B and C; sending B to the end gives C, B, so B moves from index 0 to 1 and
    // C becomes the first child.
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
    // Hiding a parent leaves the child's own flag alone; only the combined answer changes. That is
    // why showing the parent again is enough to bring the child back.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent.SetActive(true);
    EXPECT_TRUE(child.ActiveInHierarchy());
}

TEST(NodeTree, ScreenPositionComposesParentTransforms) {
    Node root("root");
    Node& canvas = root.CreateChild("Canvas");
    // P's origin lands at 375 + 100 = 475 across and 667 up, which is the point used again below.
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
    // Runs the same transforms backwards: asking for P's own origin must give a local position of
    // zero, whatever P's rotation and scale are.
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
    // Both references point inside the group that is about to be cloned, one up to its root and
    // one down to a child, so both have to be redirected in the copy.
    toggle.group = &group;
    toggle.checkmark = &mark;
    int clicks = 0;
    toggle.onValueChanged.AddListener([&](bool) { ++clicks; });

    auto copy = group.Clone();
    Node* ct = copy->FindChild("T");
    ASSERT_NE(ct, nullptr);
    auto* ctoggle = ct->GetComponent<Toggle>();
    ASSERT_NE(ctoggle, nullptr);
    // If the reference still led to the original group, switching the copy would act on the wrong
    // set of toggles.
    EXPECT_EQ(ctoggle->group.Get(), copy.get());
    EXPECT_EQ(ctoggle->checkmark.Get(), ct->FindChild("Check"));
    EXPECT_EQ(ct->FindChild("Check")->GetComponent<Image>()->sprite, "ui/check");
    // The copied listener holds a reference to the same counter, so the click made on the copy
    // shows up there.
    ctoggle->SetIsOn(true);
    EXPECT_EQ(clicks, 1);         // listeners are copied with the control
    EXPECT_FALSE(toggle.IsOn());  // the original is untouched
}

TEST(NodeRefs, GoNullWhenTheNodeIsFreed) {
    auto n = std::make_unique<Node>("N");
    // The reference does not keep the node alive; it is cleared when the owner frees the node, so
    // its holder can test for null instead of following a dead pointer.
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
    // Destroys its target from within an update and looks for it by name straight away. The target
    // is cleared afterwards so that a later update does not touch a freed node.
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
    // The destroy hook is the last thing the victim records, after whatever other hooks it still
    // received.
    EXPECT_EQ(journal.back(), "v.destroy");
}

TEST(WorldFrame, HooksRunInTheDocumentedOrder) {
    World world;
    std::vector<std::string> journal;
    world.Root().CreateChild("A").AddComponent<Probe>(&journal, "");
    world.Step(0.02f);
    // Awake and enable come once, when the component is added, and start once, in the first frame.
    // That frame's 0.02 seconds hold one fixed step, which runs before the ordinary update.
    world.Step(0.01f);  // less than a fixed step: no fixed update this frame
    std::vector<std::string> expected = {"awake", "enable", "start", "fixed", "update", "update"};
    EXPECT_EQ(journal, expected);
}

TEST(WorldFrame, FixedStepsCatchUpButAreCappedForStalls) {
    World world;
    std::vector<std::string> journal;
    world.Root().CreateChild("A").AddComponent<Probe>(&journal, "");
    auto fixedCount = [&] { return std::count(journal.begin(), journal.end(), "fixed"); };
    // A fixed step is 0.02 seconds, so 0.1 seconds holds five.
    world.Step(0.1f);
    EXPECT_EQ(fixedCount(), 5);
    journal.clear();
    world.Step(10.f);  // a long stall does not replay 500 steps
    EXPECT_EQ(fixedCount(), World::kMaxFixedStepsPerFrame);
    journal.clear();
    // A frame of 1/60 second is shorter than a fixed step, so the remainder must be carried from
    // frame to frame to reach 50. The exact count also shows that the time cut off by the cap
    // above was dropped; any backlog would add steps here.
    for (int i = 0; i < 60; ++i) world.Step(1.f / 60.f);
    EXPECT_EQ(fixedCount(), 50);  // one second of 60 frames holds 50 fixed steps
}

TEST(WorldFrame, DisablingAndHidingSilenceUpdates) {
    World world;
    std::vector<std::string> journal;
    Node& n = world.Root().CreateChild("A");
    auto& p = n.AddComponent<Probe>(&journal, "");
    // The four frames of this test add up to 0.016 seconds, less than one fixed step, so the
    // journal holds no fixed updates.
    world.Step(0.004f);
    journal.clear();
    p.SetEnabled(false);
    world.Step(0.004f);
    n.SetActive(false);
    // The component is switched on while its node is hidden, so no enable hook may run yet; it
    // comes when the node is shown. Start is not repeated then.
    p.SetEnabled(true);
    world.Step(0.004f);
    std::vector<std::string> expected = {"disable"};
    EXPECT_EQ(journal, expected);
    n.SetActive(true);
    world.Step(0.004f);
    expected = {"disable", "enable", "update"};
    EXPECT_EQ(journal, expected);
}

// Runs an action once, from its update, in the middle of a frame pass.
struct During : Component {
    explicit During(std::function<void()> f) : action(std::move(f)) {}
    std::string_view TypeName() const override { return "During"; }
    void Update(float) override {
        // The action is moved into a local and the member cleared before the call. A second update
        // then finds nothing to run, and the function stays alive even if it destroys the
        // component that held it.
        if (auto f = std::move(action)) {
            action = nullptr;
            f();
        }
    }
    std::function<void()> action;
};

// Siblings A, B, C, D under the scene root, each journaling its hooks as "A.update" and so on.
struct Siblings {
    Siblings() {
        for (const char* name : {"A", "B", "C", "D"})
            world.Root().CreateChild(name).AddComponent<Probe>(&journal, std::string(name) + ".");
        // One frame gets the start hooks over with, and clearing the journal leaves later frames
        // with nothing but what the test causes.
        world.Step(0.004f);
        journal.clear();
    }
    Node& operator[](const char* name) { return world.Root().Require(name); }
    // Returns a copy of one frame's journal. With the frame from the constructor, two calls come
    // to 0.012 seconds, still short of a fixed step.
    std::vector<std::string> Frame() {
        journal.clear();
        world.Step(0.004f);
        return journal;
    }
    // The updates a frame should hold: every node once, in the tree's order as it is now.
    std::vector<std::string> UpdatesInTreeOrder() {
        std::vector<std::string> out;
        // Goes depth first with a parent before its children and leaves out the root, which has no
        // probe. It relies on each node carrying one probe tagged with the node's own name.
        std::function<void(Node&)> walk = [&](Node& n) {
            for (std::size_t i = 0; i < n.ChildCount(); ++i) {
                out.push_back(n.Child(i)->Name() + ".update");
                walk(*n.Child(i));
            }
        };
        walk(world.Root());
        return out;
    }
    World world;
    std::vector<std::string> journal;
};

TEST(TreeChangesDuringAPass, AMoveTakesEffectAtOnceAndEveryNodeIsUpdatedOnce) {
    struct Case {
        const char* what;
        const char* node;
        std::function<void(Node& node, Siblings&)> move;  // made from B's update
        const char* parent;
        // Where the node should sit among its new siblings. Sending B last, for example, turns A,
        // B, C, D into A, C, D, B, so its index is 3.
        int index;
    };
    const Case cases[] = {
        {"a later sibling comes first", "D", [](Node& n, Siblings&) { n.SetSiblingIndex(0); }, "Scene", 0},
        {"the moving node goes last", "B", [](Node& n, Siblings&) { n.SetAsLastSibling(); }, "Scene", 3},
        {"an earlier sibling goes last", "A", [](Node& n, Siblings&) { n.SetAsLastSibling(); }, "Scene", 3},
        {"a later node moves under an earlier one", "D", [](Node& n, Siblings& s) { n.SetParent(&s["A"]); },
         "A", 0},
        {"an earlier node moves under a later one", "A", [](Node& n, Siblings& s) { n.SetParent(&s["D"]); },
         "D", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Siblings s;
        Node& moved = s[c.node];
        std::string seenParent;
        int seenIndex = -1;
        // B's probe was added before this component, so B.update is already in the journal when
        // the move happens.
        s["B"].AddComponent<During>([&] {
            c.move(moved, s);
            seenParent = moved.Parent()->Name();
            seenIndex = moved.SiblingIndex();
        });
        std::vector<std::string> frame = s.Frame();
        // Sorting removes the order on purpose: in the frame of the move only the set of updates
        // is fixed, with no node missed and none run twice.
        std::sort(frame.begin(), frame.end());
        EXPECT_EQ(frame, (std::vector<std::string>{"A.update", "B.update", "C.update", "D.update"}));
        // The code that moved the node sees it where it put it, and so does everyone after.
        EXPECT_EQ(seenParent, c.parent);
        EXPECT_EQ(seenIndex, c.index);
        EXPECT_EQ(moved.Parent()->Name(), c.parent);
        EXPECT_EQ(moved.SiblingIndex(), c.index);
        // From the next frame on, the order must match the new tree exactly.
        EXPECT_EQ(s.Frame(), s.UpdatesInTreeOrder());
    }
}

TEST(TreeChangesDuringAPass, ADestroyedNodeIsPassedOverAndANewOneWaitsForTheNextPass) {
    Siblings s;
    s["B"].AddComponent<During>([&] {
        s["C"].Destroy();
        s.world.Root().CreateChild("E").AddComponent<Probe>(&s.journal, "E.");
        s["A"].AddChild(std::make_unique<Node>("A0"), 0).AddComponent<Probe>(&s.journal, "A0.");
    });
    // C is destroyed before the pass gets to it, so it has no update, and its disable and destroy
    // come at the end of the frame. The new nodes wake and are enabled on the spot but are not
    // updated yet.
    EXPECT_EQ(s.Frame(), (std::vector<std::string>{"A.update", "B.update", "E.awake", "E.enable", "A0.awake",
                                                   "A0.enable", "D.update", "C.disable", "C.destroy"}));
    // Start hooks run ahead of the updates and in tree order: A0 sits under A and so comes before
    // E, although E was created first.
    EXPECT_EQ(s.Frame(), (std::vector<std::string>{"A0.start", "E.start", "A.update", "A0.update", "B.update",
                                                   "D.update", "E.update"}));
}

TEST(TreeChangesDuringAPass, ANodeTakenOutOfTheWorldAndFreedIsNotVisited) {
    Siblings s;
    s["B"].AddComponent<During>([&] {
        auto holder = std::make_unique<Node>("Holder");
        s["D"].SetParent(holder.get());
    });  // the holder, and D with it, is freed here
    // D is disabled the moment it leaves the world, between B's update and C's. The pass must then
    // go on to C without following a pointer to the freed D.
    EXPECT_EQ(s.Frame(), (std::vector<std::string>{"A.update", "B.update", "D.disable", "C.update"}));
    EXPECT_EQ(s.world.Root().FindChild("D"), nullptr);
}

// In each case the probe's effective state goes off and on again just once, so exactly one disable
// and one enable may be heard, however many flags were changed on the way.
TEST(TreeChangesDuringAPass, HooksStayPairedWhateverHidesOrMovesANode) {
    struct Case {
        const char* what;
        std::function<void(Node& parent, Node& node, Node& hidden, Probe& probe)> change;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"hiding and showing the node",
         [](Node&, Node& n, Node&, Probe&) {
             n.SetActive(false);
             n.SetActive(true);
         },
         {"disable", "enable"}},
        {"hiding and showing its parent",
         [](Node& p, Node&, Node&, Probe&) {
             p.SetActive(false);
             p.SetActive(true);
         },
         {"disable", "enable"}},
        {"moving it under a hidden node and back",
         [](Node& p, Node& n, Node& hidden, Probe&) {
             n.SetParent(&hidden);
             n.SetParent(&p);
         },
         {"disable", "enable"}},
        {"hiding it while its component is off",
         [](Node&, Node& n, Node&, Probe& probe) {
             // Only the first and the last of these calls change whether the probe is effectively
             // on; the two between them act while something else already keeps it off.
             probe.SetEnabled(false);
             n.SetActive(false);
             probe.SetEnabled(true);
             n.SetActive(true);
         },
         {"disable", "enable"}},
        {"showing it inside a hidden parent",
         [](Node& p, Node& n, Node&, Probe&) {
             // The hidden parent already has the node off, so switching the node's own flag
             // beneath it must stay silent.
             p.SetActive(false);
             n.SetActive(false);
             n.SetActive(true);
             p.SetActive(true);
         },
         {"disable", "enable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        std::vector<std::string> journal;
        Node& parent = world.Root().CreateChild("P");
        Node& node = parent.CreateChild("N");
        auto& probe = node.AddComponent<Probe>(&journal);
        world.Root().CreateChild("Hidden").SetActive(false);
        // Drops the awake and enable from setting up. No frame is stepped in this test, so the
        // hooks have to come from the calls themselves.
        journal.clear();
        c.change(parent, node, world.Root().Require("Hidden"), probe);
        EXPECT_EQ(journal, c.expected);
    }
}

TEST(TreeChangesDuringAPass, AChildAddedWhileItsParentWakesIsEnabledOnce) {
    World world;
    std::vector<std::string> journal;
    // Adds a child from its enable hook, while the activation of its parent is still under way.
    // The child is enabled when it gets its probe, and the activation must not enable it a second
    // time.
    struct AddsAChild : Component {
        std::string_view TypeName() const override { return "AddsAChild"; }
        void OnEnable() override {
            if (GetNode().ChildCount() == 0)
                GetNode().CreateChild("Child").AddComponent<Probe>(journal, "child.");
        }
        std::vector<std::string>* journal = nullptr;
    };
    Node& parent = world.Root().CreateChild("P");
    // The parent is hidden before the component is added, so the enable hook waits until the
    // journal pointer has been set.
    parent.SetActive(false);
    parent.AddComponent<AddsAChild>().journal = &journal;
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"child.awake", "child.enable"}));
}

TEST(WorldScene, TheOldSceneIsDisabledThenDestroyedLeavesFirst) {
    World world;
    std::vector<std::string> journal;
    Node& p = world.Root().CreateChild("P");
    p.AddComponent<Probe>(&journal, "p.");
    p.AddComponent<Probe>(&journal, "off.").SetEnabled(false);
    p.CreateChild("C").AddComponent<Probe>(&journal, "c.");
    world.Step(0.004f);
    journal.clear();
    auto next = std::make_unique<Node>("Scene");
    next->CreateChild("N").AddComponent<Probe>(&journal, "n.");
    world.SetScene(std::move(next));
    // Disabling goes from parent to child, destruction from child to parent. The probe tagged
    // "off." was disabled earlier, so it has no disable here but is still destroyed. The new scene
    // wakes only after the old one is gone.
    EXPECT_EQ(journal, (std::vector<std::string>{"p.disable", "c.disable", "c.destroy", "p.destroy",
                                                 "off.destroy", "n.awake", "n.enable"}));
}

TEST(WorldScene, ASceneSetDuringAPassComesWhenThePassEnds) {
    Siblings s;
    s["A"].AddComponent<During>([&] {
        auto next = std::make_unique<Node>("Scene");
        next->CreateChild("N").AddComponent<Probe>(&s.journal, "N.");
        s.world.SetScene(std::move(next));
    });
    // B, C and D still get their updates in the old scene although A has already set the next one;
    // replacing it at once would free the nodes being visited. N wakes at the end of this frame
    // and starts in the next.
    EXPECT_EQ(s.Frame(),
              (std::vector<std::string>{"A.update", "B.update", "C.update", "D.update", "A.disable",
                                        "B.disable", "C.disable", "D.disable", "A.destroy", "B.destroy",
                                        "C.destroy", "D.destroy", "N.awake", "N.enable"}));
    EXPECT_EQ(s.Frame(), (std::vector<std::string>{"N.start", "N.update"}));
}

}  // namespace
}  // namespace vt
