#include "platform/core/World.h"
#include "support/Probe.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::Journal;
using testing_support::Probe;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct LifecycleTest : ::testing::Test {
    Journal journal;  // outlives the world, whose teardown still reports
    Log log;
    World world{log};
};

TEST_F(LifecycleTest, BuiltContentWakesAfterTheBuilderAndStartsBeforeFirstUpdate) {
    world.registerScene("S", [&](World& w) {
        auto& a = w.createNode("a");
        a.addComponent<Probe>(journal, "a");
        journal.push_back("builder done");
    });
    world.loadSceneNow("S");
    EXPECT_EQ(journal, (Journal{"builder done", "a.awake", "a.onEnable"}));
    journal.clear();
    world.tick(kFrame);
    EXPECT_EQ(journal, (Journal{"a.start", "a.update"}));
}

TEST_F(LifecycleTest, InactiveNodeWakesOnFirstActivationOnly) {
    auto& parent = world.createNode("parent");
    parent.setActive(false);
    auto& child = world.createNode("child", &parent);
    child.addComponent<Probe>(journal, "c");
    EXPECT_TRUE(journal.empty());

    parent.setActive(true);
    parent.setActive(false);
    parent.setActive(true);
    EXPECT_EQ(journal, (Journal{"c.awake", "c.onEnable", "c.onDisable", "c.onEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwakeButGetsNoFrames) {
    auto& n = world.createNode("n");
    world.tick(kFrame);
    {
        World::BuildScope scope(world);
        auto& p = n.addComponent<Probe>(journal, "p");
        p.setEnabled(false);
    }
    world.tick(kFrame);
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
            startSequence(run());
        }
        TimedSequence run() {
            note("seq.first");
            co_await wait(0.0);
            note("seq.resumed");
        }
        void onDestroy() override { note("onDestroy"); }
    };
    auto& n = world.createNode("n");
    n.addComponent<Ordered>(journal, "p", true);
    world.tick(0.02);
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
            if (spawned) return;
            spawned = true;
            world().createNode("late").addComponent<Probe>(*journal, "late");
        }
    };
    world.createNode("s").addComponent<Spawner>(journal);
    world.tick(kFrame);
    EXPECT_EQ(journal, (Journal{"late.awake", "late.onEnable"}));
    world.tick(kFrame);
    EXPECT_EQ(journal, (Journal{"late.awake", "late.onEnable", "late.start", "late.update"}));
}

TEST_F(LifecycleTest, StartOrderIsExplicitThenCreationOrder) {
    auto& n = world.createNode("n");
    n.addComponent<Probe>(journal, "first");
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
    Ref<SceneNode> childRef = child;
    Ref<Probe> probeRef = probe;
    world.tick(kFrame);
    journal.clear();

    parent.destroy();
    EXPECT_TRUE(childRef);  // still there until the end of the frame
    world.tick(kFrame);
    EXPECT_EQ(journal, (Journal{"c.update", "c.onDisable", "c.onDestroy"}));
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(world.nodeCount(), 0u);
}

TEST_F(LifecycleTest, UnsetReferenceIsReportedByComponentFieldAndNode) {
    struct NeedsPanel : Component {
        Ref<SceneNode> pnPause{"pnPause"};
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
            node().setActive(false);
        }
    };
    world.createNode("n").addComponent<SelfOff>(journal, "s");
    world.tick(kFrame);
    EXPECT_EQ(journal, (Journal{"s.awake", "s.onEnable", "s.onDisable"}));
}

}  // namespace
