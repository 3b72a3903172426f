/*
 * Drives an NPC to zero health by different routes and checks what follows: one npcKilled hook, a
 * component switched off, and a corpse hidden after a delay. A test first runs a frame or two so
 * the NPC is live, then lowers its health, steps time and reads both the NPC and the calls kept by
 * the fixture's recorder. The routes differ in timing, since applyDamage reports the death inside
 * the call while a health field written from outside waits for the next update. Recorded calls
 * pile up through a test, so counts are filtered by the NPC's address.
 */
#include "platform/kits/KitNpc.h"
#include "platform/kits/KitZombieNpc.h"

#include "KitTestSupport.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>

using namespace engine;
using kit_testing::HookCall;
using kit_testing::KitTest;

namespace {

class KitNpcTest : public KitTest {
protected:
    KitNpc& makeNpc(const char* name = "Npc") { return world().createNode(name).addComponent<KitNpc>(); }
};

// A killing hit counts at once, in the frame it lands; health put at 0 by
// other code is found by the death check of the next update.
TEST_F(KitNpcTest, KilledHookRunsOnceAtTheDeathBeforeTheNpcIsSwitchedOff) {
    struct Case {
        const char* name;
        void (*lower)(KitNpc&);
        int framesLater;  // frames from the lowering to the hook
    };
    const Case cases[] = {
        {"a killing hit", [](KitNpc& n) { n.applyDamage(100); }, 0},
        {"health set to 0", [](KitNpc& n) { n.health = 0; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitNpc& npc = makeNpc();
        frames(2);
        // Both flags start at the opposite of what is expected, so a hook that never ran can't
        // pass the checks below.
        bool enabledAtHook = false;
        bool deadAtHook = true;
        hooks.during = [&](const HookCall&) {
            enabledAtHook = npc.enabled();
            deadAtHook = npc.isDead();
        };
        // Taken before the health drops. At frame 2 a killing hit must be recorded with frame 2,
        // and a written field with frame 3.
        const auto deathFrame = frameCount() + c.framesLater;
        c.lower(npc);
        frames(1);
        ASSERT_EQ(hooks.count("npcKilled", &npc), 1);
        EXPECT_EQ(hooks.calls.back().frame, deathFrame);
        EXPECT_TRUE(enabledAtHook);
        // isDead() turns true only after the hook returns, so game code called from it still sees
        // a living, enabled NPC.
        EXPECT_FALSE(deadAtHook);
        EXPECT_TRUE(npc.isDead());
        EXPECT_FALSE(npc.enabled());

        frames(30);
        EXPECT_EQ(hooks.count("npcKilled", &npc), 1);
        // The lambda holds references to this pass's locals, so it must go before they do.
        hooks.during = nullptr;
    }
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
             // 100 falls to 40 and then to zero or below, so only the second hit kills.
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
            // A written health needs one update to be noticed; the other frames would show a
            // second death.
            frames(3);
            EXPECT_EQ(hooks.count("npcKilled", &npc), 1);
            EXPECT_TRUE(npc.isDead());
            EXPECT_FALSE(npc.enabled());
            // Not an exact 0, because one of the ways writes -7 straight into the field.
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
    // At half speed the corpse's scaled seconds take twice as many real ones.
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
        // Stopping 0.1 s short and then running that 0.1 s pins the hiding to a narrow window.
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
    // Time stops after the hit but before any frame, so the death still counts while the corpse's
    // clock has nothing to add up.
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
    struct Case {
        const char* name;
        void (*lower)(KitNpc&);
        const char* reportedIn;  // the NPC's hook the error is reported against
    };
    const Case cases[] = {
        {"a killing hit", [](KitNpc& n) { n.applyDamage(100); }, "hit"},
        {"health set to 0", [](KitNpc& n) { n.health = 0; }, "update"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitNpc& npc = makeNpc(c.name);
        frames(1);
        // The recorder notes the call before it runs this, so the count is still 1 although the
        // hook throws.
        hooks.during = [](const HookCall&) { throw ContentError("Statistics.instance is not set"); };
        // Must come before the health is lowered, as a killing hit reports its error during the
        // call. The node carries the case's name, which ties the message to this NPC.
        expectError(fmt::format("KitNpc on '{}' ({}): Statistics.instance is not set", c.name, c.reportedIn));
        c.lower(npc);
        frames(5);
        EXPECT_EQ(hooks.count("npcKilled", &npc), 1);
        EXPECT_TRUE(npc.isDead());
        EXPECT_FALSE(npc.enabled());
    }
}

}  // namespace
