/*
 * Drives coroutine sequences by stepping a World by hand and checks on which frame each wait ends.
 * A sequence handed to Start runs at once up to its first wait; after that it moves on only inside
 * Step, so the tests control time exactly. Most of them record progress in variables outside the
 * sequence, which must outlive it.
 */
#include "platform/engine/Coroutine.h"

#include <gtest/gtest.h>

#include "platform/engine/World.h"

namespace vt {
namespace {

// Notes the frame number after each kind of wait. Both parameters are references and the coroutine
// keeps only those, so the caller's journal and world must live as long as the sequence runs.
Task Sequence(std::vector<std::string>& j, World& w) {
    j.push_back("begin@" + std::to_string(w.FrameCount()));
    co_await Wait(0.5);
    j.push_back("waited@" + std::to_string(w.FrameCount()));
    co_await NextFrame();
    j.push_back("next@" + std::to_string(w.FrameCount()));
    co_await WaitFrames(3);
    j.push_back("three@" + std::to_string(w.FrameCount()));
}

TEST(Coroutines, WaitsCountFrameTimeAndFrames) {
    World w;
    std::vector<std::string> j;
    w.GetCoroutines().Start(Sequence(j, w));
    for (int i = 0; i < 40; ++i) w.Step(1.f / 60.f);
    // Started before frame 1: 0.5 s of 1/60 s frames ends in frame 30.
    std::vector<std::string> expected = {"begin@0", "waited@30", "next@31", "three@34"};
    EXPECT_EQ(j, expected);
}

TEST(Coroutines, ALongFrameResumesAWaitOnThatFrame) {
    World w;
    std::vector<std::string> j;
    w.GetCoroutines().Start(Sequence(j, w));
    // One frame longer than the whole wait: it ends in frame 1, not after the 30 frames it takes
    // at 1/60 s.
    w.Step(2.0f);
    ASSERT_GE(j.size(), 2u);
    EXPECT_EQ(j[1], "waited@1");
}

TEST(Coroutines, UntilPollsOncePerFrame) {
    World w;
    int polls = 0;
    bool ready = false, done = false;
    // Keep such a lambda in a variable: its coroutine reads the captures through the lambda object
    // on every resume, and a temporary would be gone after the Start line.
    auto seq = [&]() -> Task {
        co_await Until([&] {
            ++polls;
            return ready;
        });
        done = true;
    };
    w.GetCoroutines().Start(seq());
    w.Step(0.1f);
    w.Step(0.1f);
    EXPECT_FALSE(done);
    ready = true;
    w.Step(0.1f);
    EXPECT_TRUE(done);
    // One poll for each of the three steps; Start itself does not poll, or this would be 4.
    EXPECT_EQ(polls, 3);
}

TEST(Coroutines, EndOfFrameRunsAfterTheFrameAndBeforeDestroys) {
    World w;
    std::vector<std::string> j;
    Node& n = w.Root().CreateChild("N");
    auto seq = [&]() -> Task {
        co_await EndOfFrame();
        j.push_back(w.Root().FindChild("N") ? "still there" : "gone");
    };
    w.GetCoroutines().Start(seq());
    n.Destroy();
    w.Step(0.1f);
    // Destroyed objects are marked at once and removed after end-of-frame sequences.
    EXPECT_EQ(j, std::vector<std::string>{"gone"});
}

TEST(Coroutines, EndWithTheirOwnerAndCanBeStopped) {
    World w;
    int steps = 0;
    auto loop = [&]() -> Task {
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    };
    Node& owner = w.Root().CreateChild("Owner");
    w.GetCoroutines().Start(loop(), &owner);
    auto free = w.GetCoroutines().Start(loop());
    w.Step(0.1f);
    // Two loops, each counted once in Start and once in the step: 2 + 2 = 4.
    EXPECT_EQ(steps, 4);
    // One loop ends with its owner, the other through its handle; neither may run again, so the
    // count stays at 4.
    owner.Destroy();
    w.GetCoroutines().Stop(free);
    w.Step(0.1f);
    w.Step(0.1f);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(w.GetCoroutines().Count(), 0u);
}

TEST(Coroutines, AwaitingASequenceContinuesWhenItEnds) {
    World w;
    std::vector<std::string> j;
    auto inner = [&]() -> Task {
        co_await Wait(0.2);
        j.push_back("inner");
    };
    auto outer = [&]() -> Task {
        co_await inner();
        j.push_back("outer");
    };
    w.GetCoroutines().Start(outer());
    // The limit of 20 frames turns a sequence that never continues into a failed check instead of
    // a hang.
    for (int i = 0; i < 20 && j.size() < 2; ++i) w.Step(0.1f);
    EXPECT_EQ(j, (std::vector<std::string>{"inner", "outer"}));
}

TEST(Coroutines, AFailureEndsOnlyThatSequence) {
    World w;
    bool other = false;
    auto bad = []() -> Task {
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    auto good = [&]() -> Task {
        co_await WaitFrames(2);
        other = true;
    };
    // Started first and throwing in frame 1, while the other still has to be resumed in frame 2.
    w.GetCoroutines().Start(bad());
    w.GetCoroutines().Start(good());
    for (int i = 0; i < 3; ++i) w.Step(0.1f);
    EXPECT_TRUE(other);
}

}  // namespace
}  // namespace vt
