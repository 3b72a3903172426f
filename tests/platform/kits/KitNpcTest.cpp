#include "platform/kits/KitNpc.h"
#include "platform/kits/KitZombieNpc.h"

#include "KitTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;
using kit_testing::HookCall;
using kit_testing::KitTest;

namespace {

class KitNpcTest : public KitTest {
protected:
    KitNpc& makeNpc(const char* name = "Npc") { return world().createNode(name).addComponent<KitNpc>(); }
};

TEST_F(KitNpcTest, KilledHookRunsOnceOnTheCheckingFrameBeforeTheNpcIsSwitchedOff) {
    KitNpc& npc = makeNpc();
    frames(2);
    npc.applyDamage(100);
    EXPECT_EQ(npc.health, 0);
    EXPECT_EQ(hooks.count("npcKilled"), 0) << "the check belongs to the next update";

    bool enabledAtHook = false;
    bool deadAtHook = true;
    hooks.during = [&](const HookCall&) {
        enabledAtHook = npc.enabled();
        deadAtHook = npc.isDead();
    };
    const auto deathFrame = frameCount() + 1;
    frames(1);
    ASSERT_EQ(hooks.count("npcKilled", &npc), 1);
    EXPECT_EQ(hooks.calls.back().frame, deathFrame);
    EXPECT_TRUE(enabledAtHook);
    EXPECT_FALSE(deadAtHook);
    EXPECT_TRUE(npc.isDead());
    EXPECT_FALSE(npc.enabled());

    frames(30);
    EXPECT_EQ(hooks.count("npcKilled", &npc), 1);
}

TEST_F(KitNpcTest, EveryWayToZeroDiesOnceForBothKinds) {
    struct Kind {
        const char* name;
        std::function<KitNpc&(SceneNode&)> add;
    };
    const Kind kinds[] = {
        {"soldier", [](SceneNode& n) -> KitNpc& { return n.addComponent<KitNpc>(); }},
        {"zombie", [](SceneNode& n) -> KitNpc& { return n.addComponent<KitZombieNpc>(); }},
    };
    struct Way {
        const char* name;
        void (*lower)(KitNpc&);
    };
    const Way ways[] = {
        {"one hit", [](KitNpc& n) { n.applyDamage(100); }},
        {"overkill", [](KitNpc& n) { n.applyDamage(250); }},
        {"two hits", [](KitNpc& n) {
             n.applyDamage(60);
             n.applyDamage(60);
         }},
        {"set to zero", [](KitNpc& n) { n.health = 0; }},
        {"set below zero", [](KitNpc& n) { n.health = -7; }},
    };
    for (const Kind& kind : kinds) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(kind.name) + ", " + way.name);
            KitNpc& npc = kind.add(world().createNode("Npc"));
            frames(1);
            way.lower(npc);
            frames(3);
            EXPECT_EQ(hooks.count("npcKilled", &npc), 1);
            EXPECT_TRUE(npc.isDead());
            EXPECT_FALSE(npc.enabled());
            EXPECT_LE(npc.health, 0);
        }
    }
}

TEST_F(KitNpcTest, ACorpseTakesNoHits) {
    KitNpc& npc = makeNpc();
    frames(1);
    EXPECT_TRUE(npc.applyDamage(30));
    EXPECT_EQ(npc.health, 70);
    EXPECT_FALSE(npc.isDead());
    npc.applyDamage(70);
    frames(1);
    EXPECT_FALSE(npc.applyDamage(10)) << "a corpse takes no hits";
    EXPECT_EQ(npc.health, 0);
}

TEST_F(KitNpcTest, CorpseIsHiddenAfterCorpseTimeOfScaledTime) {
    struct Case {
        double timeScale;
        double hiddenAfter;  // real seconds
    };
    const Case cases[] = {
        {1.0, KitNpc::kCorpseSeconds},
        {0.5, KitNpc::kCorpseSeconds * 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        world().setTimeScale(c.timeScale);
        KitNpc& npc = makeNpc();
        frames(1);
        npc.applyDamage(100);
        frames(1);
        ASSERT_TRUE(npc.isDead());
        runSeconds(c.hiddenAfter - 0.1);
        EXPECT_TRUE(npc.node().activeSelf());
        runSeconds(0.1);
        EXPECT_FALSE(npc.node().activeSelf());
    }
}

TEST_F(KitNpcTest, CorpseStaysWhileTimeStandsStill) {
    KitNpc& npc = makeNpc();
    frames(1);
    npc.applyDamage(100);
    world().setTimeScale(0.0);
    frames(1);
    ASSERT_EQ(hooks.count("npcKilled", &npc), 1);
    runSeconds(KitNpc::kCorpseSeconds * 4.0);
    EXPECT_TRUE(npc.node().activeSelf());
    world().setTimeScale(1.0);
    runSeconds(KitNpc::kCorpseSeconds);
    EXPECT_FALSE(npc.node().activeSelf());
}

TEST_F(KitNpcTest, BadContentInTheHookStillLeavesOneDeath) {
    KitNpc& npc = makeNpc();
    frames(1);
    hooks.during = [](const HookCall&) { throw ContentError("Statistics.instance is not set"); };
    npc.applyDamage(100);
    expectError("KitNpc on 'Npc' (update): Statistics.instance is not set");
    frames(5);
    EXPECT_EQ(hooks.count("npcKilled", &npc), 1);
    EXPECT_TRUE(npc.isDead());
    EXPECT_FALSE(npc.enabled());
}

}  // namespace
