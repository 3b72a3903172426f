// The level's characters and the weapon in hand as their models, posed by
// what the kits do.

#include "platform/animation/Animator.h"
#include "platform/kits/KitNpc.h"
#include "platform/kits/KitWeapon.h"
#include "platform/kits/Damage.h"
#include "platform/render/ModelView.h"
#include "platform/render/Primitive.h"
#include "progress/StoreKeys.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct CharacterModelsTest : testing_support::EngineTest {
    void play(int level) {
        store().setInt(keys::level, level);
        startScene("GamePlay");
        frames(2);
    }
    // Metres above the node's feet of the model's named joint, as drawn.
    static float heightOf(const SceneNode& n, const char* joint) {
        const auto* view = n.getComponent<ModelView>();
        const auto* anim = n.getComponent<Animator>();
        const int j = view->model->rig->findJoint(joint);
        return anim->jointsInModel().at(static_cast<std::size_t>(j))[3].y;
    }
};

TEST_F(CharacterModelsTest, EveryEnemyIsItsModelPosedByItsAnimator) {
    play(5);  // soldiers and raiders
    int soldiers = 0, raiders = 0;
    for (SceneNode* enemy : world().findByPath("Levels/Level5/Enemies")->children()) {
        const auto* view = enemy->getComponent<ModelView>();
        const auto* anim = enemy->getComponent<Animator>();
        ASSERT_TRUE(view && view->model && anim) << enemy->name();
        EXPECT_EQ(anim->rig, view->model->rig) << enemy->name();
        const bool raider = enemy->name().starts_with("Raider");
        EXPECT_EQ(view->model->rig->findClip("Strike") != nullptr, raider) << enemy->name();
        ++(raider ? raiders : soldiers);
    }
    EXPECT_GT(soldiers, 0);
    EXPECT_GT(raiders, 0);
}

// Killed, a soldier falls at once and lies on the ground until the kit takes the body away.
TEST_F(CharacterModelsTest, AKilledSoldierFallsAndLiesUntilRemoved) {
    play(1);
    SceneNode& npc = *world().findByPath("Levels/Level1/Enemies/Npc1");
    const float standing = heightOf(npc, "Head");
    EXPECT_GT(standing, 1.4f);
    dealShotDamage(npc, 1000.0f);
    frames(1);
    EXPECT_EQ(npc.getComponent<Animator>()->currentState(), "Dead");
    runSeconds(1.5);
    EXPECT_TRUE(npc.activeInHierarchy());
    EXPECT_LT(heightOf(npc, "Head"), 0.5f);
    runSeconds(KitNpc::kCorpseSeconds);
    EXPECT_FALSE(npc.activeInHierarchy());
}

TEST_F(CharacterModelsTest, TheAk47InHandIsTheArmsModelAndShowsItsShots) {
    play(1);
    SceneNode* gun = world().findByPath("Player/MainCamera/Weapons/Ak47");
    ASSERT_TRUE(gun);
    const auto* view = gun->getComponent<ModelView>();
    ASSERT_TRUE(view && view->model);
    EXPECT_TRUE(view->model->findPoint("Muzzle"));
    auto& weapon = *gun->getComponent<KitWeapon>();
    ASSERT_TRUE(gun->activeInHierarchy());
    ASSERT_TRUE(weapon.fire());
    frames(2);
    EXPECT_EQ(gun->getComponent<Animator>()->currentState(), "Fire");
    runSeconds(0.5);
    EXPECT_EQ(gun->getComponent<Animator>()->currentState(), "Idle");
}

// No firearm of the weapon table is a box in the player's hands.
TEST_F(CharacterModelsTest, EveryFirearmInHandIsItsArmsModelWithAMuzzle) {
    play(1);
    for (const char* name : {"Ak47", "MachineGun", "Pistol", "M416", "Mp5", "Sniper"}) {
        SceneNode* gun = world().findByPath(std::string("Player/MainCamera/Weapons/") + name);
        ASSERT_TRUE(gun) << name;
        const auto* view = gun->getComponent<ModelView>();
        ASSERT_TRUE(view && view->model) << name;
        EXPECT_FALSE(gun->getComponent<Primitive>()) << name;
        EXPECT_TRUE(view->model->findPoint("Muzzle")) << name;
        EXPECT_EQ(gun->getComponent<Animator>()->rig, view->model->rig) << name;
    }
}

// The mission's car and bomb are their models, not the boxes they stand for,
// drawn inside the box the game collides with and on its underside.
TEST_F(CharacterModelsTest, TheCarAndTheBombAreTheirModelsInsideTheirBoxes) {
    struct Case {
        int level;
        const char* node;
        glm::vec3 box;  // metres: what the mission's rules take it to be
    };
    const Case cases[] = {
        {6, "Car", {2.0f, 1.6f, 4.2f}},
        {5, "_Time_Bomb", {0.6f, 0.5f, 0.4f}},
        {5, "TimeBomb", {0.6f, 0.5f, 0.4f}},
    };
    for (const Case& c : cases) {
        play(c.level);
        const SceneNode* n = world().findByName(c.node, Find::IncludeInactive);  // the planted bomb waits as a template
        ASSERT_TRUE(n) << c.node;
        EXPECT_FALSE(n->getComponent<Primitive>()) << c.node;
        const auto* view = n->getComponent<ModelView>();
        ASSERT_TRUE(view && view->model) << c.node;
        const glm::vec3 low = view->model->boundsMin + view->offset, high = view->model->boundsMax + view->offset;
        EXPECT_NEAR(low.y, -c.box.y * 0.5f, 0.01f) << c.node;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(low[axis], -c.box[axis] * 0.5f - 0.02f) << c.node << " axis " << axis;
            EXPECT_LE(high[axis], c.box[axis] * 0.5f + 0.02f) << c.node << " axis " << axis;
        }
    }
}

}  // namespace
