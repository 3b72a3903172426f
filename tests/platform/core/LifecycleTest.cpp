/*
 * Pins down when the world calls a component's hooks, by letting probes write their calls into a
 * journal and comparing it with the expected order. A component wakes and is enabled as soon as
 * its node is active and no builder is running, and starts in the next frame. Within a frame come
 * starts, fixed steps, updates, resumed sequences and last the destroys. Tests clear the journal
 * where only later calls matter. Those driven by a table of cases make a new world and log for
 * each case, so nothing carries over from the one before.
 */
#include "platform/core/World.h"
#include "support/Probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>

using namespace engine;
using testing_support::Journal;
using testing_support::Probe;

namespace {

// Shorter than the fixed step of 0.02 s, so the first tick of a new world runs no fixed step.
// Tests that want exactly one step per frame tick 0.02 instead.
constexpr double kFrame = 1.0 / 60.0;

struct LifecycleTest : ::testing::Test {
    Journal journal;  // outlives the world, whose teardown still reports
    // Members are built from top to bottom, so the log must stand before the world that is
    // constructed with it.
    Log log;
    World world{log};
};

TEST_F(LifecycleTest, BuiltContentWakesAfterTheBuilderAndStartsBeforeFirstUpdate) {
    world.registerScene("S", [&](World& w) {
        auto& a = w.createNode("a");
        a.addComponent<Probe>(journal, "a");
        // Comes first in the journal although the probe was added before it: waking is held back
        // until the whole builder has returned.
        journal.push_back("builder done");
    });
    world.loadSceneNow("S");
    EXPECT_EQ(journal, (Journal{"builder done", "a.awake", "a.onEnable"}));
    journal.clear();
    world.tick(kFrame);
    EXPECT_EQ(journal, (Journal{"a.start", "a.update"}));
}

// Heard at once, between frames: a phone may freeze the process before another.
TEST_F(LifecycleTest, TheAppsTripAwayReachesActiveEnabledComponentsAtOnceInCreationOrder) {
    auto& a = world.createNode("a");
    auto& hidden = world.createNode("hidden");
    auto& b = world.createNode("b");
    a.addComponent<Probe>(journal, "a");
    hidden.addComponent<Probe>(journal, "hidden");
    hidden.setActive(false);
    b.addComponent<Probe>(journal, "b");
    // Disabled on an active node, while the probe on "hidden" is enabled on an inactive one.
    // Either is enough to miss the notice, so neither name appears below.
    b.addComponent<Probe>(journal, "off").setEnabled(false);
    world.tick(kFrame);
    journal.clear();
    world.sentToBackground(true);
    world.sentToBackground(false);
    EXPECT_EQ(journal, (Journal{"a.away", "b.away", "a.back", "b.back"}));
}

TEST_F(LifecycleTest, InactiveNodeWakesOnFirstActivationOnly) {
    auto& parent = world.createNode("parent");
    parent.setActive(false);
    auto& child = world.createNode("child", &parent);
    // Added under an inactive parent, the probe does not even wake, which is why the journal is
    // still empty on the next line.
    child.addComponent<Probe>(journal, "c");
    EXPECT_TRUE(journal.empty());

    parent.setActive(true);
    parent.setActive(false);
    parent.setActive(true);
    // One awake for three switches: the second activation brings only onEnable, since waking
    // happens once in a component's life.
    EXPECT_EQ(journal, (Journal{"c.awake", "c.onEnable", "c.onDisable", "c.onEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwakeButGetsNoFrames) {
    auto& n = world.createNode("n");
    world.tick(kFrame);
    {
        // The scope holds back waking until it closes. Without it addComponent would wake and
        // enable the probe at once, and setEnabled(false) would come too late to keep onEnable out
        // of the journal.
        World::BuildScope scope(world);
        auto& p = n.addComponent<Probe>(journal, "p");
        p.setEnabled(false);
    }
    world.tick(kFrame);
    // Awake depends on the node being active, not on the component being enabled. onEnable, start
    // and update do need it enabled, and follow in that order once it is.
    EXPECT_EQ(journal, (Journal{"p.awake"}));
    n.getComponent<Probe>()->setEnabled(true);
    world.tick(kFrame);
    EXPECT_EQ(journal, (Journal{"p.awake", "p.onEnable", "p.start", "p.update"}));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
    auto& n = world.createNode("n");
    n.addComponent<Probe>(journal, "p", true);
    world.tick(kFrame);  // start; 1/60 s < one fixed step
    auto fixedCount = [&] { return std::count(journal.begin(), journal.end(), "p.fixedUpdate"); };
    EXPECT_EQ(fixedCount(), 0);
    world.tick(0.05);  // 0.0667 s accumulated: three steps of 0.02
    EXPECT_EQ(fixedCount(), 3);
    // At scale 0 the 0.1 s frame adds nothing to the accumulated time, so the count stays at three
    // although 0.1 s would otherwise be worth five steps.
    world.setTimeScale(0.0);
    world.tick(0.1);
    EXPECT_EQ(fixedCount(), 3);
    EXPECT_EQ(world.time().deltaTime, 0.0);
}

TEST_F(LifecycleTest, FrameOrderIsStartsFixedUpdateSequencesThenDestroys) {
    struct Ordered : Probe {
        using Probe::Probe;
        void start() override {
            note("start");
            // Runs the sequence at once up to its first wait, so "seq.first" is noted during
            // start, ahead of the frame's fixed step.
            startSequence(run());
        }
        TimedSequence run() {
            note("seq.first");
            // Even a wait of zero seconds gives up control: the rest runs after the updates of the
            // same frame, not inside start.
            co_await wait(0.0);
            note("seq.resumed");
        }
        void onDestroy() override { note("onDestroy"); }
    };
    auto& n = world.createNode("n");
    n.addComponent<Ordered>(journal, "p", true);
    // Exactly one fixed step long, so each of the two frames shows a single fixedUpdate in the
    // journal.
    world.tick(0.02);
    // Only marks the node. The next frame still gives it fixedUpdate and update, and onDisable and
    // onDestroy come at that frame's end.
    n.destroy();
    journal.push_back("destroy requested");
    world.tick(0.02);
    const Journal expected{"p.awake", "p.onEnable",
                           "p.start", "p.seq.first", "p.fixedUpdate", "p.update", "p.seq.resumed",
                           "destroy requested",
                           "p.fixedUpdate", "p.update", "p.onDisable", "p.onDestroy"};
    EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, ComponentWithoutPerFrameWorkLeavesTheList) {
    // Overrides start but no per-frame hook. It must still be visited once for its start, and
    // three frames must not start it again.
    struct Quiet : Component {
        int starts = 0;
        void start() override { ++starts; }
    };
    auto& n = world.createNode("n");
    auto& q = n.addComponent<Quiet>();
    auto& p = n.addComponent<Probe>(journal, "p");
    (void)p;
    for (int i = 0; i < 3; ++i) world.tick(0.02);
    EXPECT_EQ(q.starts, 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "p.update"), 3);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        Journal* journal;
        explicit Spawner(Journal& j) : journal(&j) {}
        bool spawned = false;
        void update() override {
            // Without this guard a second node would be spawned in the second frame and the
            // journal would show its waking too.
            if (spawned) return;
            spawned = true;
            world().createNode("late").addComponent<Probe>(*journal, "late");
        }
    };
    world.createNode("s").addComponent<Spawner>(journal);
    world.tick(kFrame);
    // The newcomer wakes inside the running update, but its start and first update wait for the
    // next frame, so it never joins a frame half way through.
    EXPECT_EQ(journal, (Journal{"late.awake", "late.onEnable"}));
    world.tick(kFrame);
    EXPECT_EQ(journal, (Journal{"late.awake", "late.onEnable", "late.start", "late.update"}));
}

TEST_F(LifecycleTest, StartOrderIsExplicitThenCreationOrder) {
    auto& n = world.createNode("n");
    n.addComponent<Probe>(journal, "first");
    // Set after the component has woken, which is early enough because starts run only in the next
    // tick. The start order moves "second" ahead of the default ones but leaves the updates in
    // creation order.
    n.addComponent<Probe>(journal, "second").setStartOrder(-1);
    n.addComponent<Probe>(journal, "third");
    journal.clear();
    world.tick(kFrame);
    EXPECT_EQ(journal, (Journal{"second.start", "first.start", "third.start", "first.update", "second.update",
                                "third.update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefsGoNull) {
    auto& parent = world.createNode("parent");
    auto& child = world.createNode("child", &parent);
    auto& probe = child.addComponent<Probe>(journal, "c");
    // References to a node and to a component are both held, since each must go null by itself
    // when the parent's destroy takes the subtree with it.
    Ref<SceneNode> childRef = child;
    Ref<Probe> probeRef = probe;
    world.tick(kFrame);
    journal.clear();

    parent.destroy();
    EXPECT_TRUE(childRef);  // still there until the end of the frame
    world.tick(kFrame);
    // The update shows that a node marked for destruction still lives through the frame. The
    // child's probe reports the teardown though only the parent was destroyed.
    EXPECT_EQ(journal, (Journal{"c.update", "c.onDisable", "c.onDestroy"}));
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(world.nodeCount(), 0u);
}

TEST_F(LifecycleTest, UnsetReferenceIsReportedByComponentFieldAndNode) {
    struct NeedsPanel : Component {
        // The name given to the reference is what the error message prints, so it has to match the
        // text expected below.
        Ref<SceneNode> pnPause{"pnPause"};
        // Using the unset reference ends this update with an error in the log instead of a crash,
        // and the world adds the component, node and hook to the message.
        void update() override { pnPause->setActive(true); }
    };
    LogCapture capture(log);
    world.createNode("Controller").addComponent<NeedsPanel>();
    world.tick(kFrame);
    world.tick(kFrame);
    const auto errors = capture.errors();
    ASSERT_EQ(errors.size(), 2u);  // once per frame, and the loop carries on
    EXPECT_EQ(errors[0].text, "NeedsPanel on 'Controller' (update): pnPause is not set");
}

TEST_F(LifecycleTest, DeactivatingInsideOnEnableLeavesComponentOff) {
    struct SelfOff : Probe {
        using Probe::Probe;
        void onEnable() override {
            note("onEnable");
            // Switches the node off while it is still being switched on. The component must get
            // its matching onDisable and then neither start nor update in the tick that follows.
            node().setActive(false);
        }
    };
    world.createNode("n").addComponent<SelfOff>(journal, "s");
    world.tick(kFrame);
    EXPECT_EQ(journal, (Journal{"s.awake", "s.onEnable", "s.onDisable"}));
}

TEST_F(LifecycleTest, StartedComponentThatSwitchesItselfOffInOnEnableGetsNoUpdate) {
    struct Shy : Probe {
        using Probe::Probe;
        // Off at first, so that the component can start normally. The case here is one that has
        // already started and would need no further start before its updates.
        bool shy = false;
        void onEnable() override {
            note("onEnable");
            if (shy) setEnabled(false);
        }
    };
    auto& s = world.createNode("n").addComponent<Shy>(journal, "s");
    world.tick(kFrame);  // started
    s.setEnabled(false);
    s.shy = true;
    // onEnable runs inside this call and disables the component again, so it is already off when
    // the call returns.
    s.setEnabled(true);
    journal.clear();
    world.tick(kFrame);
    world.tick(kFrame);
    // The streamed front() is evaluated only when the check fails, and then the journal holds at
    // least one entry, so an empty journal is never read.
    EXPECT_TRUE(journal.empty()) << journal.front();
    EXPECT_FALSE(s.isActiveAndEnabled());
}

TEST_F(LifecycleTest, ComponentsWithoutPerFrameWorkAreNotDispatched) {
    struct Quiet : Component {};
    // The body is empty, yet the override alone puts the component on the fixed list. Quiet
    // overrides nothing and is on neither list once the frames have run.
    struct Ticking : Component {
        void fixedUpdate() override {}
    };
    world.createNode("q").addComponent<Quiet>();
    world.createNode("t").addComponent<Ticking>();
    world.createNode("p").addComponent<Probe>(journal, "p");
    world.tick(0.02);
    world.tick(0.02);
    EXPECT_EQ(world.updatingCount(), 1u);       // the probe
    EXPECT_EQ(world.fixedUpdatingCount(), 2u);  // the probe and the ticker
}

// After any change returns, each component is active and enabled exactly when
// it is enabled on a node active in the hierarchy, whatever its hooks did on the way.
TEST_F(LifecycleTest, ActivationWalkFollowsWhatHooksChange) {
    struct Meddler : Probe {
        using Probe::Probe;
        std::function<void()> onOff, onOn;
        void onDisable() override {
            note("onDisable");
            // The callback is taken out before it is called, so it runs once even when it brings
            // the same hook about again, as turning the parent back on and off could.
            if (auto f = std::exchange(onOff, nullptr)) f();
        }
        void onEnable() override {
            note("onEnable");
            if (auto f = std::exchange(onOn, nullptr)) f();
        }
    };
    struct Case {
        const char* name;
        bool startActive;  // the parent's state before the change
        // Arms the first child's hook; returns what the second child's activeInHierarchy should end as.
        bool (*arm)(Meddler& first, SceneNode& parent, SceneNode& second);
    };
    // In each case the parent is flipped and the first child's hook interferes before the walk is
    // over. In the first, b moves to the root while the parent goes off, so it no longer hangs
    // under an inactive node and must end active. In the third, the parent goes on and straight
    // off again, so b must end inactive.
    const Case cases[] = {
        {"onDisable moves a sibling to the root", true,
         [](Meddler& m, SceneNode&, SceneNode& b) {
             m.onOff = [&b] { b.setParent(nullptr); };
             return true;
         }},
        {"onDisable turns the parent back on", true,
         [](Meddler& m, SceneNode& p, SceneNode&) {
             m.onOff = [&p] { p.setActive(true); };
             return true;
         }},
        {"onEnable turns the parent off again", false,
         [](Meddler& m, SceneNode& p, SceneNode&) {
             m.onOn = [&p] { p.setActive(false); };
             return false;
         }},
        {"onDisable switches the sibling off and on", true,
         [](Meddler& m, SceneNode&, SceneNode& b) {
             m.onOff = [&b] {
                 // Takes b through off, move and on while the parent's own switch is still being
                 // carried out, so the walk finds b in another place and state than when it began.
                 b.setActive(false);
                 b.setParent(nullptr);
                 b.setActive(true);
             };
             return true;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log caseLog;
        World w(caseLog);
        auto& parent = w.createNode("parent");
        auto& a = w.createNode("a", &parent);
        auto& b = w.createNode("b", &parent);
        auto& grandchild = w.createNode("b1", &b);
        auto& meddler = a.addComponent<Meddler>(journal, "a");
        b.addComponent<Probe>(journal, "b");
        grandchild.addComponent<Probe>(journal, "b1");
        parent.addComponent<Probe>(journal, "p");
        w.tick(kFrame);
        // Brings the parent to its starting state before the hook is armed. Armed earlier, the
        // one-shot callback would be used up by this set-up in the case that starts inactive.
        parent.setActive(c.startActive);
        const bool secondActive = c.arm(meddler, parent, b);
        parent.setActive(!c.startActive);

        EXPECT_EQ(b.activeInHierarchy(), secondActive);
        for (SceneNode* n : {&parent, &a, &b, &grandchild}) {
            for (const auto& comp : n->components()) {
                SCOPED_TRACE(n->name());
                // Compared for the parent and all its descendants, not only b, because a hook in
                // the middle of the walk could leave a node above or below it out of step.
                EXPECT_EQ(comp->isActiveAndEnabled(), comp->enabled() && n->activeInHierarchy());
            }
        }
        journal.clear();
        w.tick(kFrame);
        // The exact count matters: a component put on the update list twice would be updated
        // twice, and one left behind after going inactive would still be updated.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.update"), secondActive ? 1 : 0);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "b1.update"), secondActive ? 1 : 0);
    }
}

TEST_F(LifecycleTest, AnyExceptionFromAHookIsReportedAndTheFrameGoesOn) {
    enum class Hook { Start, FixedUpdate, Update, Sequence };
    struct Thrower : Component {
        Hook hook = Hook::Update;
        bool unknownType = false;
        void fail() {
            // An int does not derive from std::exception and has no message to print, so the
            // report falls back to "exception of unknown type".
            if (unknownType) throw 7;
            throw std::runtime_error("boom");
        }
        void start() override {
            if (hook == Hook::Start) fail();
            if (hook == Hook::Sequence) startSequence(run());
        }
        void fixedUpdate() override {
            if (hook == Hook::FixedUpdate) fail();
        }
        void update() override {
            if (hook == Hook::Update) fail();
        }
        TimedSequence run() {
            // Waits first so that the throw happens when the world resumes the sequence, and the
            // error names the timed sequence rather than start.
            co_await wait(0.0);
            fail();
        }
    };
    struct Case {
        Hook hook;
        bool unknownType;
        const char* error;
    };
    const Case cases[] = {
        {Hook::Start, false, "Thrower on 't' (start): boom"},
        {Hook::FixedUpdate, false, "Thrower on 't' (fixedUpdate): boom"},
        {Hook::Update, false, "Thrower on 't' (update): boom"},
        {Hook::Sequence, false, "Thrower on 't' (timed sequence): boom"},
        {Hook::Update, true, "Thrower on 't' (update): exception of unknown type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        journal.clear();
        Log caseLog;
        LogCapture capture(caseLog);
        World w(caseLog);
        auto& t = w.createNode("t").addComponent<Thrower>();
        // Set after addComponent, which is in time because the hooks that read these fields run
        // only from the first tick on.
        t.hook = c.hook;
        t.unknownType = c.unknownType;
        w.createNode("after").addComponent<Probe>(journal, "after");
        w.tick(0.02);
        w.createNode("late").addComponent<Probe>(journal, "late");  // the lists still take newcomers
        w.tick(0.02);
        ASSERT_FALSE(capture.errors().empty());
        // A throwing update fails again in the second frame, so only the first error is compared
        // and their number is left open.
        EXPECT_EQ(capture.errors()[0].text, c.error);
        // Two frames make two updates for the probe created after the thrower: the exception
        // neither skips it nor ends the frame. The late one was there for one frame only.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "after.update"), 2);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "late.update"), 1);
    }
}

TEST_F(LifecycleTest, FixedStepsAreBoundedPerFrameAndNeverLost) {
    struct Case {
        const char* name;
        double timeScale;
        double frameSeconds;
        int frames;
        int steps;
        double scaledTime;
    };
    // Ten seconds in steps of 0.02 s make 500. A frame of 1 s is cut to 1/3 s, which holds 16
    // whole steps, 0.32 s. At scale 100 a 1/60 s frame is worth 1.667 s, or 83 steps, of which 16
    // run.
    const Case cases[] = {
        {"sums of 1/60 s frames still make whole steps", 1.0, 1.0 / 60.0, 600, 500, 10.0},
        {"a hitch counts for a third of a second", 1.0, 1.0, 1, 16, 1.0 / 3.0},
        {"fast time runs at most 16 steps a frame", 100.0, 1.0, 1, 16, 100.0 / 3.0},
        {"the same on a short frame", 100.0, 1.0 / 60.0, 1, 16, 100.0 / 60.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Journal fixed;  // outlives the world, whose teardown still reports
        Log caseLog;
        World w(caseLog);
        w.createNode("n").addComponent<Probe>(fixed, "p", true);
        w.setTimeScale(c.timeScale);
        for (int i = 0; i < c.frames; ++i) w.tick(c.frameSeconds);
        // Adding 1/60 six hundred times gathers rounding error, yet the count must be exact: one
        // step short at the end would already fail the first case.
        EXPECT_EQ(std::count(fixed.begin(), fixed.end(), "p.fixedUpdate"), c.steps);
        // The limit on steps does not hold back the clock: at scale 100 the long frame moves time
        // on by 33.3 s although its 16 steps cover only 0.32 s.
        EXPECT_NEAR(w.time().time, c.scaledTime, 1e-9);
    }
}

TEST_F(LifecycleTest, StepsBeyondTheCapAreDroppedNotCaughtUpLater) {
    world.createNode("n").addComponent<Probe>(journal, "p", true);
    world.setTimeScale(100.0);
    // Worth 33.333 s, or 1666 whole steps and 0.0133 s over. Sixteen run, the other whole steps
    // are dropped and the 0.0133 s is kept. With the next frame's 0.0167 s that makes 0.03 s, one
    // more step, hence 17. A kept backlog would fill the next frame with 16 again.
    world.tick(1.0);
    world.setTimeScale(1.0);
    world.tick(kFrame);  // the fraction of a step left over, plus this frame: one step
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "p.fixedUpdate"), 17);
}

TEST_F(LifecycleTest, NegativeTimeScaleIsRefused) {
    LogCapture capture(log);
    world.setTimeScale(0.5);
    world.setTimeScale(-1.0);
    // The refused value leaves the scale set before it in force instead of falling back to 1 or 0.
    EXPECT_EQ(world.timeScale(), 0.5);
    ASSERT_EQ(capture.errors().size(), 1u);
    EXPECT_EQ(capture.errors()[0].text, "time scale -1 refused: it must be 0 or more");
}

TEST_F(LifecycleTest, ListChangesBetweenFramesLeaveEachComponentOnceInCreationOrder) {
    auto& a = world.createNode("a").addComponent<Probe>(journal, "a");
    auto& b = world.createNode("b").addComponent<Probe>(journal, "b");
    auto& c = world.createNode("c").addComponent<Probe>(journal, "c");
    world.tick(kFrame);
    // Of the three, a and b end up on and c off. Between frames b leaves and returns, a leaves,
    // returns and does so again, and c goes by way of its node. The next frame must update a
    // before b, and each once.
    b.setEnabled(false);
    a.setEnabled(false);
    b.setEnabled(true);  // back before its hole is swept
    c.node().setActive(false);
    a.setEnabled(true);  // after the others now, still first by creation
    a.setEnabled(false);
    a.setEnabled(true);
    journal.clear();
    world.tick(kFrame);
    EXPECT_EQ(journal, (Journal{"a.update", "b.update"}));
    // Neither a second entry from the repeated switching nor the place c left behind may be
    // counted.
    EXPECT_EQ(world.updatingCount(), 2u);
}

}  // namespace
