/*
 * Fires a kit weapon and checks its pooled projectiles: flight, damage, the return to the pool,
 * recoil, reloading and the particles left behind. The fixture sets up a switched-off shot and the
 * weapon's values first and then runs one frame, in which the pool is built from them. From there
 * fire() switches a pooled node on, physics steps carry it, and a hit or its age switches it off
 * again, back at the origin and at rest. Hits are read from the recorded hooks and from the health
 * of what was struck.
 */
#include "combat/BalisticProjectile.h"

#include "platform/core/World.h"
#include "platform/kits/KitHealth.h"
#include "platform/kits/KitNpc.h"
#include "platform/render/Effects.h"
#include "platform/render/MuzzleFlash.h"
#include "platform/kits/KitInventory.h"
#include "platform/kits/KitWeapon.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/kits/KitTestSupport.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

using namespace engine;

namespace {

// Counts the kicks a weapon gives the view.
class CountingRecoil : public Copyable<CountingRecoil, KitRecoil> {
public:
    int kicks = 0;
    // The base's AddRecoil is not called, so a kick is counted and does nothing else.
    void AddRecoil(const glm::vec3&) override { ++kicks; }
};

// A weapon at the origin aiming down -Z whose shots fly straight (no gravity)
// at 360 m/s: 7.2 m in the first physics step.
class ProjectileTest : public kit_testing::KitTest {
protected:
    ProjectileTest() {
        effects = &world().createNode("Effects").addComponent<Effects>();
        SceneNode& shot = world().createNode("Shot");
        shot.setActive(false);
        auto& body = shot.addComponent<Rigidbody>();
        body.mass = 0.02f;
        body.useGravity = false;
        shot.addComponent<BalisticProjectile>();

        recoil = &world().createNode("View").addComponent<CountingRecoil>();
        inventory = &world().createNode("Pockets").addComponent<KitInventory>();
        SceneNode& gunNode = world().createNode("Gun");
        gun = &gunNode.addComponent<KitWeapon>();
        gun->haveWeapon = true;
        gun->damage = 10.0f;
        gun->fireInterval = 0.1f;
        gun->magazineSize = 5;
        gun->ammo = 5;
        // Reserve rounds are matched by this id: the reload test gives its ammunition item the
        // same 7.
        gun->ammoItemId = 7;
        gun->reloadDuration = 1.0f;
        gun->spread = 0.0f;
        gun->poolSize = 3;
        gun->aim = gunNode;
        gun->projectile = shot;
        SceneNode& muzzle = world().createNode("Muzzle", &gunNode);
        muzzle.setLocalPosition(kMuzzle);
        flash = &muzzle.addComponent<MuzzleFlash>();
        gun->muzzle = muzzle;
        frames(1);  // the weapon starts: the pool is built
    }

    // The near face lies 0.1 m before `z`, so a wall at -4 is struck at -3.9. With 1000 health it
    // outlasts the shots: one hit of 10 leaves 990.
    KitHealth& wallAt(float z) {
        SceneNode& wall = world().createNode("Wall");
        wall.setPosition({0.0f, 0.0f, z});
        wall.addComponent<BoxCollider>().setSize({4.0f, 4.0f, 0.2f});
        auto& health = wall.addComponent<KitHealth>();
        health.health = 1000.0f;
        return health;
    }
    // The pool's first node, which is the shot in flight as long as a test has fired just once.
    SceneNode& inFlight() { return gun->pool()[0].require(); }

    static constexpr glm::vec3 kMuzzle{0.2f, -0.2f, -0.5f};
    // Returns copies, so a test can hold on to one moment's particles while later frames change
    // the live ones.
    std::vector<render::Particle> particles(render::ParticleLook look) const {
        std::vector<render::Particle> out;
        for (const render::Particle& p : effects->particles().live())
            if (p.look == look) out.push_back(p);
        return out;
    }

    Effects* effects = nullptr;
    MuzzleFlash* flash = nullptr;
    CountingRecoil* recoil = nullptr;
    KitInventory* inventory = nullptr;
    KitWeapon* gun = nullptr;
};

TEST_F(ProjectileTest, ThePoolIsBuiltOnceAtStartWithTheWeaponsSettings) {
    ASSERT_EQ(gun->pool().size(), 3u);
    for (const auto& p : gun->pool()) {
        EXPECT_FALSE(p->activeSelf());
        auto* flight = p->getComponent<BalisticProjectile>();
        ASSERT_NE(flight, nullptr);
        EXPECT_EQ(flight->weapon.get(), gun);
        EXPECT_FLOAT_EQ(flight->initialVelocity, gun->bulletVelocity);
        EXPECT_FLOAT_EQ(flight->airResistance, gun->airResistance);
    }
    const std::size_t nodes = world().nodeCount();
    // The five pulls come 10 frames apart, faster than shots with nothing to hit expire, so they
    // ask for more than the three pooled nodes at once. Even then no node may be added.
    for (int i = 0; i < 5; ++i) {
        gun->fire();
        frames(10);
    }
    EXPECT_EQ(world().nodeCount(), nodes) << "shots only switch pooled nodes on and off";
}

// The near faces, 1.9 m and 3.9 m away, both lie inside the first step of 7.2 m. Looking only at
// where the step ends would miss both walls, and taking any hit along the way could pick the
// farther one.
TEST_F(ProjectileTest, AShotHitsTheNearerOfTwoWallsOnceAndGoesBackToThePool) {
    KitHealth& nearWall = wallAt(-2.0f);
    KitHealth& farWall = wallAt(-4.0f);
    ASSERT_TRUE(gun->fire());
    SceneNode& shot = inFlight();
    ASSERT_TRUE(shot.activeSelf());
    frames(3);  // the first physics step carries it past both walls
    EXPECT_FLOAT_EQ(nearWall.health, 990.0f);
    EXPECT_FLOAT_EQ(farWall.health, 1000.0f);
    EXPECT_EQ(hooks.count("weaponHit"), 1);
    EXPECT_FALSE(shot.activeSelf());
    // The same node is handed out again for a later shot, so a position, velocity or age left over
    // would carry into that flight.
    EXPECT_EQ(shot.position(), glm::vec3(0.0f));
    EXPECT_EQ(shot.getComponent<Rigidbody>()->velocity(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(shot.getComponent<BalisticProjectile>()->time, 0.0f);
    frames(10);
    EXPECT_FLOAT_EQ(nearWall.health, 990.0f) << "a projectile never hits twice";
}

TEST_F(ProjectileTest, AShotThatHitsNothingSwitchesOffOnceItsTimeIsAboveASecond) {
    ASSERT_TRUE(gun->fire());
    SceneNode& shot = inFlight();
    // At 60 frames a second, 59 frames are 0.98 s, just short of the limit, and the three after
    // them make 1.03 s, just past it.
    frames(59);
    EXPECT_TRUE(shot.activeSelf());
    frames(3);
    EXPECT_FALSE(shot.activeSelf());
    EXPECT_EQ(shot.position(), glm::vec3(0.0f));
    EXPECT_EQ(shot.getComponent<Rigidbody>()->velocity(), glm::vec3(0.0f));
}

TEST_F(ProjectileTest, AtTimeScaleZeroAShotNeitherMovesNorAges) {
    ASSERT_TRUE(gun->fire());
    SceneNode& shot = inFlight();
    // Stopped after the launch but before any step, so the shot is switched on and still at the
    // origin. The 120 frames are twice as many as would end it at normal speed.
    world().setTimeScale(0.0);
    frames(120);
    EXPECT_TRUE(shot.activeSelf());
    EXPECT_EQ(shot.position(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(shot.getComponent<BalisticProjectile>()->time, 0.0f);
}

TEST_F(ProjectileTest, EachLaunchedShotKicksOnceAndAnEmptyMagazineReloadsFromCarriedRounds) {
    SceneNode& box = world().createNode("Box");
    auto& rounds = box.addComponent<Item>();
    rounds.type = ItemType::ammo;
    rounds.id = 7;
    rounds.ammo = 3;
    inventory->GiveItem(rounds);
    EXPECT_EQ(gun->reserveAmmo(), 3);

    int launched = 0;
    // The five launches fall within about half a second, while a shot that meets nothing flies for
    // a second. With three pooled nodes, the fourth and fifth must therefore launch without
    // waiting for a shot to expire.
    for (int i = 0; i < 8; ++i) {
        launched += gun->fire() ? 1 : 0;
        frames(7);  // past the fire interval
    }
    EXPECT_EQ(launched, 5);
    EXPECT_EQ(recoil->kicks, 5) << "a pull on an empty magazine launches nothing and kicks nothing";
    EXPECT_TRUE(gun->isReloading());  // started by the first pull on the empty magazine
    EXPECT_FALSE(gun->fire()) << "no shots during a reload";
    // The reload began at the sixth pull, so 1.1 s more is sure to outlast its 1 s. Only 3 rounds
    // are carried for a magazine of 5, so it ends at 3 with nothing in reserve.
    runSeconds(1.1);
    EXPECT_FALSE(gun->isReloading());
    EXPECT_EQ(gun->ammo, 3);
    EXPECT_EQ(gun->reserveAmmo(), 0);
    EXPECT_TRUE(inventory->characterItems.empty()) << "an emptied ammunition item leaves the inventory";
}

// One fixed step per call: which step a shot is in when it hits.
class StepCounter : public Component {
public:
    int steps = 0;
    void fixedUpdate() override { ++steps; }
};

// What a shot down -Z meets, and when. A target (1 m wide, 0.2 m deep) stands
// `targetZ` ahead, `targetX` to the side, walking sideways at `walkX`; a wall
// may stand in between. The first step carries a shot 7.2 m, so the hit, if
// any, comes in the frame of the step whose stretch reaches the struck face.
struct ShotCase {
    const char* name;
    float targetZ;
    float targetX;
    float walkX;  // m/s, moved by hand every frame, as the kits move enemies
    float coverZ;  // 0: no cover
    const char* struck;  // "Target", "Cover" or nothing

    friend void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.name; }
};

// Joins the weapon fixture to a ShotCase; each case gets a fixture of its own, so no pool, health
// or hook count passes from one to the next.
class ProjectileShotTest : public ProjectileTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(ProjectileShotTest, HitsWhatThePathMeetsInTheFrameItMeetsIt) {
    const ShotCase& c = GetParam();
    constexpr float kMetresPerStep = 7.2f;
    SceneNode& target = world().createNode("Target");
    target.setPosition({c.targetX, 0.0f, c.targetZ});
    target.addComponent<BoxCollider>().setSize({1.0f, 1.0f, 0.2f});
    auto& targetHealth = target.addComponent<KitHealth>();
    targetHealth.health = 100.0f;
    KitHealth* cover = nullptr;
    if (c.coverZ != 0.0f) {
        cover = &wallAt(c.coverZ);
        // wallAt() names its node "Wall"; the new name is what the struck collider is compared
        // with below.
        cover->node().setName("Cover");
    }
    auto& counter = world().createNode("Steps").addComponent<StepCounter>();
    frames(1);

    ASSERT_TRUE(gun->fire());
    SceneNode& shot = inFlight();
    // Read after fire() with no frame in between, so the difference later counts just the steps
    // flown.
    const int firedAt = counter.steps;
    int hitStep = 0;
    for (int frame = 0; frame < 90 && shot.activeSelf(); ++frame) {
        // At 15 m/s the target moves 0.25 m a frame, and the shot needs three steps, under four
        // frames, to get there. Starting 1 m aside, its edge 0.5 m from the path, it is across the
        // path in time; starting on the path, it is clear of it after more than two frames.
        target.setPosition(target.position() + glm::vec3(c.walkX * float(kFrame), 0.0f, 0.0f));
        frames(1);
        // Set only in the frame the shot switches off after a hit; one that merely expires leaves
        // 0.
        if (!shot.activeSelf() && hooks.count("weaponHit") > 0) hitStep = counter.steps - firedAt;
    }
    EXPECT_FALSE(shot.activeSelf()) << "a shot goes back to the pool, hit or not";
    EXPECT_EQ(shot.position(), glm::vec3(0.0f));
    if (!c.struck) {
        EXPECT_EQ(hooks.count("weaponHit"), 0);
        EXPECT_FLOAT_EQ(targetHealth.health, 100.0f);
        return;
    }
    ASSERT_EQ(hooks.count("weaponHit"), 1);
    EXPECT_EQ(hooks.calls.back().collider->node().name(), c.struck);
    const float face = std::abs(std::string(c.struck) == "Target" ? c.targetZ : c.coverZ) - 0.1f;
    // For the target at 20 m, 19.9 / 7.2 = 2.76, so the third step hits. Cover at 10 m gives 9.9 /
    // 7.2 = 1.38, the second step, and 60 m gives 59.9 / 7.2 = 8.32, the ninth.
    EXPECT_EQ(hitStep, static_cast<int>(std::ceil(face / kMetresPerStep)));
    EXPECT_FLOAT_EQ(targetHealth.health, std::string(c.struck) == "Target" ? 90.0f : 100.0f);
    if (cover) {
        EXPECT_FLOAT_EQ(cover->health, std::string(c.struck) == "Cover" ? 990.0f : 1000.0f);
    }
}

// The cases are named case0 to case5 by index, since their descriptions contain spaces, which test
// names may not.
INSTANTIATE_TEST_SUITE_P(
    Paths, ProjectileShotTest,
    ::testing::Values(ShotCase{"open target ahead", -20.0f, 0.0f, 0.0f, 0.0f, "Target"},
                      ShotCase{"target behind cover", -20.0f, 0.0f, 0.0f, -10.0f, "Cover"},
                      ShotCase{"target beside the path", -20.0f, 1.0f, 0.0f, 0.0f, nullptr},
                      ShotCase{"target walking into the path", -20.0f, 1.0f, -15.0f, 0.0f, "Target"},
                      ShotCase{"target walking out of the path", -20.0f, 0.0f, 15.0f, 0.0f, nullptr},
                      ShotCase{"target far down range", -60.0f, 0.0f, 0.0f, 0.0f, "Target"}),
    [](const auto& param) { return std::string("case") + std::to_string(param.index); });

}  // namespace

namespace {

TEST_F(ProjectileTest, AShotFlashesAtTheMuzzleAndTracesItsPathFromThereToWhereItLands) {
    wallAt(-4.0f);
    ASSERT_TRUE(gun->fire());
    EXPECT_TRUE(flash->litAt(world().time().time));
    frames(3);  // long enough for the flash to go out, short enough for the tracer to stay
    EXPECT_FALSE(flash->litAt(world().time().time));
    const auto tracers = particles(render::ParticleLook::Streak);
    ASSERT_EQ(tracers.size(), 1u) << "the first physics step carries it to the wall";
    // The shot itself flies from the gun's node at the origin, but its tracer must begin at the
    // muzzle, which sits to the side, lower and further forward.
    EXPECT_NEAR(glm::distance(tracers[0].tail, kMuzzle), 0.0f, 1e-4f);
    EXPECT_NEAR(tracers[0].position.z, -3.9f, 1e-3f);  // the wall's near face
    frames(12);
    EXPECT_TRUE(particles(render::ParticleLook::Streak).empty()) << "a tracer lasts a fraction of a second";
}

TEST_F(ProjectileTest, ImpactsPuffDustAndSparksOffWallsAndRedOffBodies) {
    struct Case {
        const char* target;
        bool body;
    };
    for (const Case c : {Case{"wall", false}, Case{"body", true}}) {
        SCOPED_TRACE(c.target);
        SceneNode& target = world().createNode(c.target);
        target.setPosition({0.0f, 0.0f, -3.0f});
        if (c.body) {
            target.addComponent<SphereCollider>();
            // Far more health than the 10 a shot takes, so the body survives the hit.
            target.addComponent<KitNpc>().health = 1000;
        } else {
            target.addComponent<BoxCollider>().setSize({4.0f, 4.0f, 0.2f});
        }
        frames(60);  // the earlier puffs gone
        ASSERT_TRUE(gun->fire());
        frames(2);
        const auto puffs = particles(render::ParticleLook::Puff);
        ASSERT_FALSE(puffs.empty());
        for (const render::Particle& p : puffs) {
            EXPECT_LT(glm::distance(p.position, glm::vec3(0.0f, 0.0f, -3.0f)), 1.0f);
            // Red counts when it is over three times both other channels: (0.6, 0.1, 0.1) passes,
            // while a grey with equal channels does not.
            const bool red = p.color.r > 3.0f * p.color.g && p.color.r > 3.0f * p.color.b;
            EXPECT_EQ(red, c.body);
        }
        EXPECT_EQ(particles(render::ParticleLook::Spark).empty(), c.body) << "sparks fly off walls only";
        // Both targets stand at the same place, so the wall has to go before the body's turn or it
        // would take the second shot.
        world().destroy(target);
    }
}

}  // namespace
