/*
 * Drives timed sequences, coroutines that a component hands to startSequence and that world.tick
 * resumes when their wait is over. Most tests use Waiter, which notes how far it got in steps, and
 * let time pass with runFor. They check waits against scaled time, what ends a sequence for good
 * and what does not, and that ended sequences leave the running count at zero.
 */
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Records "first" before any wait, then one entry after each of two waits, so the size of steps
// tells how far the sequence got. The field seconds is read when a wait is reached, so a later
// change doesn't alter a wait already begun.
struct Waiter : Component {
    std::vector<std::string> steps;
    double seconds = 1.0;
    TimedSequence run() {
        steps.push_back("first");
        co_await wait(seconds);
        steps.push_back("after wait");
        co_await wait(seconds);
        steps.push_back("end");
    }
    void go() { startSequence(run()); }
};

struct TimedSequenceTest : ::testing::Test {
    Log log;
    World world{log};
    // Must come after world, which creates the node and the component it refers to.
    Waiter& waiter = world.createNode("w").addComponent<Waiter>();

    // Adds one half before truncating, so a quotient just under a whole number doesn't lose a
    // frame. 0.95 s gives 57 frames and 0.05 s gives 3, together the 60 that a one-second wait
    // needs.
    void runFor(double seconds) {
        for (int frames = static_cast<int>(seconds / kFrame + 0.5); frames > 0; --frames) world.tick(kFrame);
    }
};

TEST_F(TimedSequenceTest, FirstStepRunsAtOnceThenWaitsScaledTime) {
    waiter.go();
    EXPECT_EQ(waiter.steps, (std::vector<std::string>{"first"}));
    runFor(0.95);
    EXPECT_EQ(waiter.steps.size(), 1u);
    runFor(0.05);  // exactly 60 frames of 1/60 s: the wait is over
    EXPECT_EQ(waiter.steps.size(), 2u);
    runFor(1.0);
    EXPECT_EQ(waiter.steps.back(), "end");
    EXPECT_EQ(world.sequences().runningCount(), 0u);
}

// Waits count scaled time. Five seconds at scale 0 add nothing; at scale 0.5, 1.5 s add 0.75,
// still short of the 1.0 wanted, and the next 0.5 s add the missing 0.25.
TEST_F(TimedSequenceTest, TimeScaleZeroSuspendsAndHalfSpeedDoubles) {
    waiter.go();
    world.setTimeScale(0.0);
    runFor(5.0);
    EXPECT_EQ(waiter.steps.size(), 1u);
    world.setTimeScale(0.5);
    runFor(1.5);
    EXPECT_EQ(waiter.steps.size(), 1u);
    runFor(0.5);
    EXPECT_EQ(waiter.steps.size(), 2u);
}

TEST_F(TimedSequenceTest, EndsForGoodWhenNodeIsDeactivatedOrDestroyed) {
    struct Case {
        const char* name;
        void (*end)(World&, SceneNode&);
        bool destroys;
    };
    const Case cases[] = {
        {"own node off", [](World&, SceneNode& n) { n.setActive(false); }, false},
        {"parent off", [](World&, SceneNode& n) { n.parent()->setActive(false); }, false},
        {"destroyed", [](World& w, SceneNode& n) { w.destroy(n); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& parent = world.createNode("p");
        auto& n = world.createNode("n", &parent);
        auto& w = n.addComponent<Waiter>();
        w.go();
        c.end(world, n);
        // Gives the world a tick to carry out the requested destroy before the running count is
        // read.
        world.tick(kFrame);
        // After a destroy, w refers to a component that is gone, so only the world's count may be
        // read. In the other cases the nodes are switched back on and run for 3 s, longer than
        // both waits together, to show that the sequence does not pick up again.
        if (c.destroys) {
            EXPECT_EQ(world.sequences().runningCount(), 0u);
        } else {
            n.setActive(true);
            parent.setActive(true);
            runFor(3.0);
            EXPECT_EQ(w.steps, (std::vector<std::string>{"first"}));
        }
    }
}

// Unlike deactivating the node, disabling the component leaves the wait running, and it ends on
// time after one second.
TEST_F(TimedSequenceTest, DisablingTheComponentKeepsItsSequence) {
    waiter.go();
    waiter.setEnabled(false);
    runFor(1.0);
    EXPECT_EQ(waiter.steps.size(), 2u);
}

// The node goes inactive while startSequence is still running the first step. The sequence must
// end there, so switching the node on again can't bring it to the code after the wait.
TEST_F(TimedSequenceTest, SequenceThatDeactivatesItsOwnNodeStopsCleanly) {
    struct SelfStop : Component {
        int after = 0;
        TimedSequence run() {
            node().setActive(false);
            co_await wait(0.1);
            ++after;
        }
    };
    auto& s = world.createNode("s").addComponent<SelfStop>();
    s.startSequence(s.run());
    s.node().setActive(true);
    runFor(1.0);
    EXPECT_EQ(s.after, 0);
    EXPECT_EQ(world.sequences().runningCount(), 0u);
}

// A zero wait must still give way until the next tick. If it resumed in the same pass, this
// endless loop would never let tick return.
TEST_F(TimedSequenceTest, ZeroWaitInsideResumeWaitsForNextFrame) {
    struct Looper : Component {
        int laps = 0;
        TimedSequence run() {
            for (;;) {
                ++laps;
                co_await wait(0.0);
            }
        }
    };
    auto& l = world.createNode("l").addComponent<Looper>();
    l.startSequence(l.run());
    world.tick(kFrame);
    world.tick(kFrame);
    EXPECT_EQ(l.laps, 3);  // the start, then one lap per frame
}

TEST_F(TimedSequenceTest, ContentErrorInsideSequenceIsReported) {
    struct Broken : Component {
        Ref<SceneNode> target{"target"};
        TimedSequence run() {
            // Puts the faulty access into a resume made by tick, not into the first step, which
            // runs inside startSequence.
            co_await wait(0.1);
            target->setActive(false);
        }
    };
    LogCapture capture(log);
    auto& b = world.createNode("b").addComponent<Broken>();
    b.startSequence(b.run());
    runFor(0.2);
    // ASSERT stops the test here when there is no error, because the next line indexes the first
    // one.
    ASSERT_EQ(capture.errors().size(), 1u);
    EXPECT_EQ(capture.errors()[0].text, "Broken on 'b' (timed sequence): target is not set");
    EXPECT_EQ(world.sequences().runningCount(), 0u);
}

// Starting and deactivating both happen before the build scope closes. The sequence must still
// count as ended afterwards, even with the node active again.
TEST_F(TimedSequenceTest, SequenceStartedInsideABuildEndsWhenItsNodeIsDeactivated) {
    Waiter* w = nullptr;
    {
        World::BuildScope scope(world);
        w = &world.createNode("built").addComponent<Waiter>();
        w->go();
        w->node().setActive(false);
    }
    w->node().setActive(true);
    runFor(3.0);
    EXPECT_EQ(w->steps, (std::vector<std::string>{"first"}));
    EXPECT_EQ(world.sequences().runningCount(), 0u);
}

// The first sequence would wake at 0.5 s but is cancelled, and the second takes over its slot with
// a 2 s wait. At 1 s the old wake has passed and must not have resumed the newcomer, which goes on
// only at 2 s.
TEST_F(TimedSequenceTest, StaleWakeOfACancelledSequenceDoesNotResumeItsSlotsNextTenant) {
    waiter.seconds = 0.5;
    waiter.go();
    waiter.stopAllSequences();
    waiter.seconds = 2.0;
    waiter.go();  // takes the freed slot
    runFor(1.0);  // past the cancelled one's deadline
    EXPECT_EQ(waiter.steps, (std::vector<std::string>{"first", "first"}));
    runFor(1.0);
    EXPECT_EQ(waiter.steps, (std::vector<std::string>{"first", "first", "after wait"}));
}

TEST_F(TimedSequenceTest, SequencesOfOneOwnerFinishInAnyOrder) {
    struct Many : Component {
        std::vector<int> done;
        TimedSequence after(double seconds, int id) {
            co_await wait(seconds);
            done.push_back(id);
        }
    };
    auto& m = world.createNode("m").addComponent<Many>();
    // Each id is also its wait in seconds, so the starting order 3, 1, 2, 4 differs from the
    // finishing order 1, 2, 3, 4.
    for (int id : {3, 1, 2, 4}) m.startSequence(m.after(id, id));
    runFor(3.0);
    EXPECT_EQ(m.done, (std::vector<int>{1, 2, 3}));
    // Started at 3 s and due at 8 s. At 4.5 s only 4 has joined the list, and the last 6 s run
    // past the deadline to show that 5 never arrives.
    m.startSequence(m.after(5.0, 5));
    runFor(1.5);
    EXPECT_EQ(m.done, (std::vector<int>{1, 2, 3, 4}));
    m.node().setActive(false);  // must end the last one, wherever it sits in its owner's list
    EXPECT_EQ(world.sequences().runningCount(), 0u);
    m.node().setActive(true);
    runFor(6.0);
    EXPECT_EQ(m.done, (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
