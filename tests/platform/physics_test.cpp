/*
 * Checks trigger events and spin decay by building small worlds, moving or pushing nodes, and
 * advancing time by hand in fixed 0.02 steps.
 */
#include "platform/engine/Physics.h"

#include <gtest/gtest.h>

#include "platform/engine/World.h"

namespace vt {
namespace {

struct Listener : Component {
    std::string_view TypeName() const override { return "Listener"; }
    // Both callbacks append here, so one comparison checks the order and the number of events.
    std::vector<std::string> heard;
    void OnTriggerEnter(Collider2D& other) override { heard.push_back("enter " + other.GetNode().Name()); }
    void OnTriggerExit(Collider2D& other) override { heard.push_back("exit " + other.GetNode().Name()); }
};

TEST(Triggers, BothSidesHearEnterOnceAndExitWhenApart) {
    World w;
    Node& carrot = w.Root().CreateChild("Carrot");
    carrot.SetSize(50, 50);
    carrot.AddComponent<Collider2D>();
    auto& lc = carrot.AddComponent<Listener>();
    Node& mouth = w.Root().CreateChild("Mouth");
    mouth.SetSize(80, 80);
    mouth.SetLocalPosition(300, 0);
    mouth.AddComponent<Collider2D>();
    auto& lm = mouth.AddComponent<Listener>();

    w.Step(0.02f);
    // Sizes 50 and 80 cannot bridge the 300 between the nodes, so the first step must report
    // nothing.
    EXPECT_TRUE(lc.heard.empty());
    // Leaves offsets of 20 in x and 10 in y, less than either size, so the boxes overlap.
    carrot.SetLocalPosition(280, 10);
    w.Step(0.02f);
    w.Step(0.02f);  // still touching: no second enter
    carrot.SetLocalPosition(0, 0);
    w.Step(0.02f);
    EXPECT_EQ(lc.heard, (std::vector<std::string>{"enter Mouth", "exit Mouth"}));
    EXPECT_EQ(lm.heard, (std::vector<std::string>{"enter Carrot", "exit Carrot"}));
}

TEST(RigidBodies, ATorqueSpinsUntilDragStopsIt) {
    World w;
    Node& wheel = w.Root().CreateChild("Wheel");
    auto& body = wheel.AddComponent<RigidBody2D>();
    body.angularDrag = 0.8f;
    // Applied once, before the first step; the loop adds no more, so the spin has to die away.
    body.AddTorque(5);
    w.Step(0.02f);
    float early = body.angularVelocity;
    EXPECT_GT(early, 0);
    float lastRotation = 0;
    int frames = 0;
    // The cap ends the test after 2000 simulated seconds if the body never sleeps.
    while (!body.IsSleeping() && frames < 100000) {
        w.Step(0.02f);
        ++frames;
        // Read after the step, so it ends up holding the angle from the step that put the body to
        // sleep.
        lastRotation = wheel.Rotation();
    }
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_LT(frames, 100000);
    w.Step(0.02f);
    EXPECT_EQ(wheel.Rotation(), lastRotation);  // at rest it stays put
}

}  // namespace
}  // namespace vt
