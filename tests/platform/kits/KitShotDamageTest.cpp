/*
 * Checks who takes a hit on a scene node, and how much of it. The damage calls start at the node
 * that was struck and climb its parents until they meet a component that takes this kind of hit;
 * that one takes it all and the call returns true, or false if the chain holds none. Tests hang
 * components on a three-node figure, run a frame so they start, strike the limb and compare hit
 * points. The components count differently: an NPC holds whole numbers, the others fractions.
 */
#include "platform/kits/Damage.h"

#include "platform/kits/KitEnemyDamage.h"
#include "platform/kits/KitHealth.h"
#include "platform/kits/KitNpc.h"
#include "platform/kits/KitPlayer.h"

#include "KitTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;
using kit_testing::KitTest;

namespace {

class KitShotDamageTest : public KitTest {
protected:
    // root / body / limb: the shot lands on the limb.
    struct Figure {
        SceneNode* root;
        SceneNode* body;
        SceneNode* limb;
    };
    // Builds new nodes on every call, so damage from one case can't show up in the next. The world
    // owns them; the figure only points at them.
    Figure makeFigure() {
        SceneNode& root = world().createNode("Figure");
        SceneNode& body = world().createNode("Body", &root);
        SceneNode& limb = world().createNode("Limb", &body);
        return {&root, &body, &limb};
    }
};

TEST_F(KitShotDamageTest, FindsTheKitOnTheTargetOrAnAncestor) {
    struct Kind {
        const char* name;
        void (*add)(SceneNode&);
        // Reads the remaining points as a float, so one comparison serves the NPC's integer and
        // the others' floats.
        float (*health)(const SceneNode&);
        float afterHit;  // from 100 after a hit of 30.4
    };
    // A hit of 30.4 rounds to 30 for the NPC and leaves 70, while the enemy and the player lose
    // the fraction too and keep 69.6.
    const Kind kinds[] = {
        {"npc", [](SceneNode& n) { n.addComponent<KitNpc>(); },
         [](const SceneNode& n) { return static_cast<float>(n.getComponent<KitNpc>()->health); }, 70.0f},
        {"enemy", [](SceneNode& n) { n.addComponent<KitEnemyDamage>(); },
         [](const SceneNode& n) { return n.getComponent<KitEnemyDamage>()->hitPoints; }, 69.6f},
        {"player", [](SceneNode& n) { n.addComponent<KitPlayer>(); },
         [](const SceneNode& n) { return n.getComponent<KitPlayer>()->hitPoints; }, 69.6f},
    };
    struct Where {
        const char* name;
        // A pointer to a member, because the figure it is applied to is built later, once per
        // case.
        SceneNode* Figure::*node;
    };
    const Where wheres[] = {{"on the hit node", &Figure::limb},
                            {"on the parent", &Figure::body},
                            {"on the root", &Figure::root}};
    for (const Kind& kind : kinds) {
        for (const Where& where : wheres) {
            SCOPED_TRACE(std::string(kind.name) + " " + where.name);
            Figure f = makeFigure();
            SceneNode& carrier = *(f.*where.node);
            kind.add(carrier);
            frames(1);
            EXPECT_TRUE(dealShotDamage(*f.limb, 30.4f));
            EXPECT_FLOAT_EQ(kind.health(carrier), kind.afterHit);
        }
    }
}

TEST_F(KitShotDamageTest, NonPositiveHitsAreNoHitsForAnyKind) {
    struct Kind {
        const char* name;
        void (*add)(SceneNode&);
        // Called directly rather than through dealShotDamage, so what is tested is the component's
        // own refusal and not a check made earlier on the way.
        bool (*hit)(SceneNode&, float);  // the kind's own applyDamage
        float (*health)(const SceneNode&);
    };
    const Kind kinds[] = {
        {"npc", [](SceneNode& n) { n.addComponent<KitNpc>(); },
         [](SceneNode& n, float a) { return n.getComponent<KitNpc>()->applyDamage(static_cast<int>(a)); },
         [](const SceneNode& n) { return static_cast<float>(n.getComponent<KitNpc>()->health); }},
        {"enemy", [](SceneNode& n) { n.addComponent<KitEnemyDamage>(); },
         [](SceneNode& n, float a) { return n.getComponent<KitEnemyDamage>()->applyDamage(a); },
         [](const SceneNode& n) { return n.getComponent<KitEnemyDamage>()->hitPoints; }},
        {"player", [](SceneNode& n) { n.addComponent<KitPlayer>(); },
         [](SceneNode& n, float a) { return n.getComponent<KitPlayer>()->applyDamage(a); },
         [](const SceneNode& n) { return n.getComponent<KitPlayer>()->hitPoints; }},
    };
    for (const Kind& kind : kinds) {
        // A negative amount must not work as healing either: -20 would otherwise lift 100 to 120.
        for (float amount : {0.0f, -3.0f, -20.0f}) {
            SCOPED_TRACE(testing::Message() << kind.name << " " << amount);
            SceneNode& n = world().createNode(kind.name);
            kind.add(n);
            frames(1);
            EXPECT_FALSE(kind.hit(n, amount));
            // Gives work that waits for an update time to run, so the hook counts below would
            // catch a late reaction.
            frames(2);
            EXPECT_FLOAT_EQ(kind.health(n), 100.0f);
            EXPECT_EQ(hooks.count("enemyDamageProcessed"), 0);
            EXPECT_EQ(hooks.count("npcKilled"), 0);
        }
    }
}

TEST_F(KitShotDamageTest, SceneryTakesNothing) {
    Figure f = makeFigure();
    // A child of the root beside the body, so it is not an ancestor of the limb. The search only
    // climbs and never looks into side branches.
    auto& bystander = world().createNode("Bystander", f.root).addComponent<KitNpc>();
    frames(1);
    EXPECT_FALSE(dealShotDamage(*f.limb, 50.0f));
    EXPECT_EQ(bystander.health, 100);
}

TEST_F(KitShotDamageTest, NearestKitTakesTheHit) {
    Figure f = makeFigure();
    auto& outer = f.root->addComponent<KitEnemyDamage>();
    auto& inner = f.body->addComponent<KitNpc>();
    frames(1);
    EXPECT_TRUE(dealShotDamage(*f.limb, 25.0f));
    EXPECT_EQ(inner.health, 75);
    // The hit ends at the NPC, which drops to 75; nothing carries on to the component further up.
    EXPECT_FLOAT_EQ(outer.hitPoints, 100.0f);
    EXPECT_EQ(hooks.count("enemyDamageProcessed"), 0);
}

TEST_F(KitShotDamageTest, NpcTakesWholeHitPoints) {
    struct Case {
        float amount;
        int whole;
    };
    // Rounds to the nearest whole number and never goes below zero: 29.6 gives 30, 0.4 gives 0 and
    // -12 gives 0 too.
    const Case cases[] = {{29.6f, 30}, {29.4f, 29}, {0.4f, 0}, {-12.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(wholeHitPoints(c.amount), c.whole);
    }
    auto& npc = world().createNode("Npc").addComponent<KitNpc>();
    frames(1);
    // Takes 30, where cutting off the fraction would take 29 and leave 71. The next hit of 0.4
    // rounds to nothing, so 70 stays.
    dealShotDamage(npc.node(), 29.6f);
    dealShotDamage(npc.node(), 0.4f);
    EXPECT_EQ(npc.health, 70);
}

// Each kind of hit lands only on its takers, the nearest one up the chain:
// an enemy's shot or blow never hurts another enemy, a crate's hit points are
// not a body's. Figure: limb (hit) under body under root.
TEST_F(KitShotDamageTest, EachKindOfHitLandsOnlyOnItsTakers) {
    // None leaves the node bare.
    enum class Taker { None, Npc, Player, Crate };
    struct Case {
        const char* what;
        DamageTakers takers;
        Taker onBody;
        Taker onRoot;
        bool found;
        // Only the components the figure really carries are compared; the 100 given for an absent
        // one is a filler.
        float npc, player, crate;  // hit points after a hit of 30, from 100
    };
    // The body is met before the root. In the first case the hit asks for players, passes the NPC
    // on the body untouched and takes 30 from the player on the root, leaving 70.
    const Case cases[] = {
        {"an enemy's shot passes an npc for the player", DamageTakers::Player, Taker::Npc, Taker::Player, true, 100, 70,
         100},
        {"an enemy's shot finds no player", DamageTakers::Player, Taker::Npc, Taker::None, false, 100, 100, 100},
        {"a body hit passes a crate for the npc", DamageTakers::Bodies, Taker::Crate, Taker::Npc, true, 70, 100, 100},
        {"a breakable hit passes an npc for the crate", DamageTakers::Breakables, Taker::Npc, Taker::Crate, true, 100,
         100, 70},
        {"a body hit takes the nearer of npc and player", DamageTakers::Bodies, Taker::Player, Taker::Npc, true, 100, 70,
         100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Figure f = makeFigure();
        // These stay null for a component the case doesn't use, which is how the checks below know
        // what to skip.
        KitNpc* npc = nullptr;
        KitPlayer* player = nullptr;
        KitHealth* crate = nullptr;
        for (auto [node, taker] : {std::pair{f.body, c.onBody}, std::pair{f.root, c.onRoot}}) {
            if (taker == Taker::Npc) npc = &node->addComponent<KitNpc>();
            if (taker == Taker::Player) player = &node->addComponent<KitPlayer>();
            if (taker == Taker::Crate) crate = &node->addComponent<KitHealth>();
        }
        frames(1);
        EXPECT_EQ(dealDamage(*f.limb, 30.0f, c.takers), c.found);
        if (npc) {
            EXPECT_EQ(npc->health, static_cast<int>(c.npc));
        }
        if (player) {
            EXPECT_FLOAT_EQ(player->hitPoints, c.player);
        }
        if (crate) {
            EXPECT_FLOAT_EQ(crate->health, c.crate);
        }
    }
}

}  // namespace
