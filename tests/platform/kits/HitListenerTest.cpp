/*
 * Deals damage to bodies, scenery and breakables and checks what a registered HitListener is told.
 * The fixture registers its recorder before each test and takes it off again in TearDown, ahead of
 * the base class, so that the registration does not outlive the object. A test that removes the
 * recorder itself has to put it back.
 */
#include "platform/kits/Damage.h"

#include "platform/kits/KitEnemyDamage.h"
#include "platform/kits/KitHealth.h"
#include "platform/kits/KitNpc.h"
#include "platform/kits/KitPlayer.h"

#include "KitTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using kit_testing::KitTest;

namespace {

struct Heard {
    SceneNode* body;
    float amount;
    bool killed;
    bool player;
    HitCause cause;
    std::optional<glm::vec3> from;
};

class Recorder : public HitListener {
public:
    std::vector<Heard> heard;
    // Copies the parts of the hit, which arrives by reference, so that the entries can be checked
    // after the call is over.
    void bodyHit(const BodyHit& hit) override {
        heard.push_back({&hit.body, hit.amount, hit.killed, hit.player, hit.origin.cause, hit.origin.position});
    }
};

class HitListenerTest : public KitTest {
protected:
    HitListenerTest() { addHitListener(recorder); }
    void TearDown() override {
        removeHitListener(recorder);
        KitTest::TearDown();
    }
    Recorder recorder;
};

TEST_F(HitListenerTest, EveryBodyHearsItsHitsAndOnlyTheLastKills) {
    struct Kind {
        const char* name;
        void (*add)(SceneNode&);
        bool player;
    };
    const Kind kinds[] = {
        {"npc", [](SceneNode& n) { n.addComponent<KitNpc>().health = 50; }, false},
        {"enemy", [](SceneNode& n) { n.addComponent<KitEnemyDamage>().hitPoints = 50.0f; }, false},
        {"player", [](SceneNode& n) { n.addComponent<KitPlayer>().hitPoints = 50.0f; }, true},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        recorder.heard.clear();
        SceneNode& body = world().createNode(kind.name);
        SceneNode& limb = world().createNode("Limb", &body);
        kind.add(body);
        // One frame lets the new component start before it is hit.
        frames(1);
        const glm::vec3 shooter{1.0f, 2.0f, 3.0f};
        // The shot lands on a child node, yet the report has to name the body above it that
        // carries the component. From 50, the first 30 leaves 20 and the second kills, still
        // reported as 30 and not as the 20 that were left.
        EXPECT_TRUE(dealShotDamage(limb, 30.0f, shooter));
        EXPECT_TRUE(dealShotDamage(limb, 30.0f, shooter));
        EXPECT_TRUE(dealShotDamage(limb, 30.0f, shooter));  // already down: not counted, not heard
        ASSERT_EQ(recorder.heard.size(), 2u);
        EXPECT_EQ(recorder.heard[0].body, &body);
        EXPECT_FALSE(recorder.heard[0].killed);
        EXPECT_TRUE(recorder.heard[1].killed);
        for (const Heard& h : recorder.heard) {
            EXPECT_EQ(h.player, kind.player);
            EXPECT_EQ(h.cause, HitCause::PlayerShot);
            ASSERT_TRUE(h.from.has_value());
            EXPECT_EQ(*h.from, shooter);
            EXPECT_FLOAT_EQ(h.amount, 30.0f);
        }
    }
}

TEST_F(HitListenerTest, SceneryBreakablesAndRemovedListenersHearNothing) {
    SceneNode& wall = world().createNode("Wall");
    SceneNode& crate = world().createNode("Crate");
    crate.addComponent<KitHealth>();
    SceneNode& enemy = world().createNode("Enemy");
    enemy.addComponent<KitNpc>();
    frames(1);
    EXPECT_FALSE(dealShotDamage(wall, 10.0f));
    // The crate takes the damage, as the true result shows, but it is no body, so the listener
    // stays silent.
    EXPECT_TRUE(dealDamage(crate, 10.0f, DamageTakers::Breakables));
    EXPECT_TRUE(dealShotDamage(enemy, 0.0f));  // no hit at all
    EXPECT_TRUE(recorder.heard.empty());

    Recorder other;
    addHitListener(other);
    addHitListener(other);  // once is enough
    removeHitListener(recorder);
    EXPECT_TRUE(dealDamage(enemy, 10.0f, DamageTakers::Bodies, HitSound::None, {HitCause::Blast, glm::vec3(0.0f)}));
    removeHitListener(other);
    EXPECT_TRUE(recorder.heard.empty());
    // One entry for one blow, although this listener was added twice.
    ASSERT_EQ(other.heard.size(), 1u);
    EXPECT_EQ(other.heard[0].cause, HitCause::Blast);
    addHitListener(recorder);  // for the fixture's own removal
}

}  // namespace
