// Physics: rays, the player's move and fixed steps, each beside the same scene in a bare Bullet
// world timed in the same run, so the ratio is what the engine adds.
#include "platform/core/SceneNode.h"
#include "platform/core/World.h"
#include "platform/physics/BulletApi.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double kStep = 0.02;  // seconds: one tick is exactly one fixed step
constexpr float kCrateEdge = 1.5f;
constexpr float kCrateSpacing = 3.0f;
constexpr float kBallRadius = 0.4f;
constexpr float kZoneEdge = 4.0f;
constexpr float kSleepThreshold = 0.1f;  // m/s and rad/s, the engine's choice for bodies
const glm::vec3 kRayOrigin{-5.0f, 0.75f, 0.0f};
const glm::vec3 kRayDirection{1.0f, 0.0f, 0.1f};
const glm::vec3 kFloorSize{200.0f, 1.0f, 200.0f};
const glm::vec3 kFloorCentre{0.0f, -0.5f, 0.0f};

int gridSide(int count) { return static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count)))); }
glm::vec3 cratePosition(int i, int side) {
    return {kCrateSpacing * float(i % side), 0.75f, kCrateSpacing * float(i / side)};
}
glm::vec3 ballPosition(int i) { return {1.5f + 3.0f * float(i % 10), 5.0f + float(i / 10), 1.5f}; }
glm::vec3 zonePosition(int i) { return {kCrateSpacing * float(i), 0.0f, kCrateSpacing}; }

struct Scene {
    engine::Log log;
    engine::PhysicsWorld physics;
    engine::World world{log};

    Scene() {
        world.setPhysics(&physics);
        world.addSystem(physics);
    }

    // Crates on a grid under one level root, as the game's levels are built.
    void crates(int count) {
        auto& level = world.createNode("Level");
        const int side = gridSide(count);
        for (int i = 0; i < count; ++i) {
            auto& n = world.createNode("Crate", &level);
            n.setLocalPosition(cratePosition(i, side));
            n.addComponent<engine::BoxCollider>().setSize(glm::vec3(kCrateEdge));
        }
    }
    void floor() {
        auto& n = world.createNode("Floor");
        n.setPosition(kFloorCentre);
        n.addComponent<engine::BoxCollider>().setSize(kFloorSize);
    }
    void balls(int count) {
        for (int i = 0; i < count; ++i) {
            auto& n = world.createNode("Ball");
            n.setPosition(ballPosition(i));
            n.addComponent<engine::SphereCollider>().setRadius(kBallRadius);
            n.addComponent<engine::Rigidbody>();
        }
    }
    void zones(int count) {
        for (int i = 0; i < count; ++i) {
            auto& n = world.createNode("Zone");
            n.setPosition(zonePosition(i));
            auto& zone = n.addComponent<engine::BoxCollider>();
            zone.setTrigger(true);
            zone.setSize(glm::vec3(kZoneEdge));
        }
    }
};

// The same objects in a bare Bullet world: no engine, default callbacks.
struct RawScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    RawScene() { world.setForceUpdateAllAabbs(false); }
    ~RawScene() {
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }

    btCollisionShape& keep(std::unique_ptr<btCollisionShape> shape) {
        shapes.push_back(std::move(shape));
        return *shapes.back();
    }
    // Static geometry as Bullet's own examples make it: rigid bodies of mass 0,
    // which the world puts to sleep and leaves out of the bounds update.
    void addStatic(btCollisionShape& shape, const glm::vec3& at, bool trigger = false) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &shape);
        info.m_startWorldTransform.setOrigin(engine::bt::toBt(at));
        auto body = std::make_unique<btRigidBody>(info);
        if (trigger) body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world.addRigidBody(body.get());
        objects.push_back(std::move(body));
    }
    void crates(int count) {
        auto& box = keep(std::make_unique<btBoxShape>(btVector3(0.75f, 0.75f, 0.75f)));
        const int side = gridSide(count);
        for (int i = 0; i < count; ++i) addStatic(box, cratePosition(i, side));
    }
    void floor() { addStatic(keep(std::make_unique<btBoxShape>(engine::bt::toBt(kFloorSize * 0.5f))), kFloorCentre); }
    // inCompound: each sphere the one child of a compound, as the engine
    // builds every body (a body may have several colliders).
    void balls(int count, bool inCompound) {
        auto& sphere = keep(std::make_unique<btSphereShape>(kBallRadius));
        btCollisionShape* shape = &sphere;
        if (inCompound) {
            auto compound = std::make_unique<btCompoundShape>();
            compound->addChildShape(btTransform::getIdentity(), &sphere);
            shape = &keep(std::move(compound));
        }
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(1.0f, inertia);
        for (int i = 0; i < count; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape, inertia);
            info.m_startWorldTransform.setOrigin(engine::bt::toBt(ballPosition(i)));
            info.m_linearSleepingThreshold = kSleepThreshold;  // as the engine sets its bodies
            info.m_angularSleepingThreshold = kSleepThreshold;
            auto body = std::make_unique<btRigidBody>(info);
            world.addRigidBody(body.get());
            objects.push_back(std::move(body));
        }
    }
    void zones(int count) {
        auto& box = keep(std::make_unique<btBoxShape>(btVector3(2.0f, 2.0f, 2.0f)));
        for (int i = 0; i < count; ++i) addStatic(box, zonePosition(i), true);
    }
    // As far as the engine's unlimited ray reaches: just past everything.
    btVector3 rayEnd(const glm::vec3& origin, const glm::vec3& direction) {
        btVector3 low;
        btVector3 high;
        broadphase.getBroadphaseAabb(low, high);
        float reach = 0.0f;
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 p((corner & 1) ? high.x() : low.x(), (corner & 2) ? high.y() : low.y(),
                              (corner & 4) ? high.z() : low.z());
            reach = std::max(reach, glm::length(p - origin));
        }
        return engine::bt::toBt(origin + glm::normalize(direction) * (reach + 1.0f));
    }
};

void BM_RaycastAmongStaticColliders(benchmark::State& state) {
    Scene s;
    s.crates(static_cast<int>(state.range(0)));
    s.world.tick(kStep);
    engine::RaycastHit hit;
    for (auto _ : state) {
        bool found = s.physics.raycast(kRayOrigin, kRayDirection, hit);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_RaycastAmongStaticColliders)->Arg(16)->Arg(256)->Arg(1024)->Arg(4096);

// Baseline: Bullet's own rayTest, default closest-hit callback, same boxes and ray.
void BM_RawBulletRay(benchmark::State& state) {
    RawScene s;
    s.crates(static_cast<int>(state.range(0)));
    s.world.stepSimulation(static_cast<btScalar>(kStep), 0);
    const btVector3 from = engine::bt::toBt(kRayOrigin);
    const btVector3 to = s.rayEnd(kRayOrigin, kRayDirection);
    for (auto _ : state) {
        btCollisionWorld::ClosestRayResultCallback closest(from, to);
        s.world.rayTest(from, to, closest);
        benchmark::DoNotOptimize(closest.m_closestHitFraction);
    }
}
BENCHMARK(BM_RawBulletRay)->Arg(16)->Arg(256)->Arg(1024)->Arg(4096);

// The player's capsule walking a frame along a corridor between crates, back
// and forth so it never leaves it: the move (its sweeps and slides, the
// ground probe) against one raw sweep of the same capsule among the same boxes.
constexpr float kPlayerRadius = 0.4f;  // as the player's rig builds it
constexpr float kPlayerHeight = 1.8f;
constexpr float kFrame = 1.0f / 60.0f;        // seconds
constexpr float kWalkSpeed = 4.5f;            // metres per second, the kit's walk
constexpr float kGravity = 9.81f;             // metres per second squared
constexpr float kSkin = 0.01f;                // the controller's default skin
const glm::vec3 kWalkStart{1.5f, 0.5f * kPlayerHeight + kSkin, 1.5f};  // standing on the floor, between crates
// What a grounded walker asks for in one frame: a stride and a frame's fall.
const glm::vec3 kWalkStep{kWalkSpeed * kFrame, -kGravity * kFrame * kFrame, 0.0f};
glm::vec3 walkStep(bool back) { return back ? glm::vec3(-kWalkStep.x, kWalkStep.y, 0.0f) : kWalkStep; }

engine::CharacterController& addPlayer(Scene& s) {
    auto& player = s.world.createNode("Player");
    player.setPosition(kWalkStart);
    auto& body = player.addComponent<engine::CharacterController>();
    body.setRadius(kPlayerRadius);
    body.setHeight(kPlayerHeight);
    s.world.tick(kStep);
    return body;
}

// A second of walking (an even count: it ends where it began along the
// corridor), by which the walker has come to rest on the floor.
constexpr int kSettleFrames = 60;
void walk(engine::CharacterController& body, int frames) {
    for (int i = 0; i < frames; ++i) body.move(walkStep(i % 2 != 0));
}

// Where the walking player stands between frames: the raw sweeps start there.
glm::vec3 walkingStance() {
    Scene s;
    s.crates(256);
    s.floor();
    auto& body = addPlayer(s);
    walk(body, kSettleFrames);
    return body.node().position();
}

void BM_PlayerMove(benchmark::State& state) {
    Scene s;
    s.crates(256);
    s.floor();
    auto& body = addPlayer(s);
    walk(body, kSettleFrames);
    bool back = false;
    int grounded = 0;
    for (auto _ : state) {
        grounded += body.move(walkStep(back)).below ? 1 : 0;
        back = !back;
    }
    // Every frame of the walk should have found the floor.
    state.counters["grounded"] = benchmark::Counter(grounded, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayerMove);

// Baseline: Bullet's convexSweepTest of the same capsule from where the
// walking player stands, along the same step, default closest-hit callback,
// the same boxes.
void BM_RawBulletSweep(benchmark::State& state) {
    const glm::vec3 stance = walkingStance();
    RawScene s;
    s.crates(256);
    s.floor();
    s.world.stepSimulation(static_cast<btScalar>(kStep), 0);
    const btCapsuleShape capsule(kPlayerRadius, kPlayerHeight - 2.0f * kPlayerRadius);
    btTransform from = btTransform::getIdentity();
    from.setOrigin(engine::bt::toBt(stance));
    bool back = false;
    int hits = 0;
    for (auto _ : state) {
        btTransform to = from;
        to.setOrigin(from.getOrigin() + engine::bt::toBt(walkStep(back)));
        btCollisionWorld::ClosestConvexResultCallback closest(from.getOrigin(), to.getOrigin());
        s.world.convexSweepTest(&capsule, from, to, closest);
        hits += closest.hasHit() ? 1 : 0;
        back = !back;
    }
    // Standing on the floor, every sweep should meet it.
    state.counters["hit"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RawBulletSweep);

// Spheres dropped onto a floor among 256 crates; both sides run the same
// steps from the drop (what a step costs changes as they land and settle).
constexpr int kFallingSteps = 400;
void BM_StepWithFallingBodies(benchmark::State& state) {
    Scene s;
    s.crates(256);
    s.floor();
    s.balls(static_cast<int>(state.range(0)));
    for (auto _ : state) s.world.tick(kStep);
}
BENCHMARK(BM_StepWithFallingBodies)->Arg(10)->Arg(100)->Iterations(kFallingSteps);

// Second argument 1: the spheres wrapped in compounds as the engine's are.
void BM_RawStepWithFallingBodies(benchmark::State& state) {
    RawScene s;
    s.crates(256);
    s.floor();
    s.balls(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) s.world.stepSimulation(static_cast<btScalar>(kStep), 0);
}
BENCHMARK(BM_RawStepWithFallingBodies)
    ->Args({10, 0})
    ->Args({10, 1})
    ->Args({100, 0})
    ->Args({100, 1})
    ->Iterations(kFallingSteps);

// Nothing moves: the balls have come to rest and fallen asleep.
constexpr int kSettleSteps = 300;
void BM_StepAtRest(benchmark::State& state) {
    Scene s;
    s.crates(256);
    s.floor();
    s.balls(10);
    for (int i = 0; i < kSettleSteps; ++i) s.world.tick(kStep);
    for (auto _ : state) s.world.tick(kStep);
    int awake = 0;
    for (auto* rb : s.world.findComponents<engine::Rigidbody>()) awake += rb->isSleeping() ? 0 : 1;
    state.counters["awake"] = awake;
}
BENCHMARK(BM_StepAtRest);

void BM_RawStepAtRest(benchmark::State& state) {
    RawScene s;
    s.crates(256);
    s.floor();
    s.balls(10, state.range(0) != 0);
    for (int i = 0; i < kSettleSteps; ++i) s.world.stepSimulation(static_cast<btScalar>(kStep), 0);
    for (auto _ : state) s.world.stepSimulation(static_cast<btScalar>(kStep), 0);
    int awake = 0;
    for (auto& o : s.objects) awake += (!o->isStaticObject() && o->isActive()) ? 1 : 0;
    state.counters["awake"] = awake;
}
BENCHMARK(BM_RawStepAtRest)->Arg(0)->Arg(1);  // 1: spheres in compounds

// Trigger zones over crates: every zone overlaps a crate that never moves.
void BM_StepWithTriggers(benchmark::State& state) {
    Scene s;
    s.crates(256);
    s.zones(static_cast<int>(state.range(0)));
    for (auto _ : state) s.world.tick(kStep);
}
BENCHMARK(BM_StepWithTriggers)->Arg(0)->Arg(1)->Arg(32);

// Bullet steps trigger objects too (their pairs make no contacts).
void BM_RawStepWithTriggers(benchmark::State& state) {
    RawScene s;
    s.crates(256);
    s.zones(static_cast<int>(state.range(0)));
    for (auto _ : state) s.world.stepSimulation(static_cast<btScalar>(kStep), 0);
}
BENCHMARK(BM_RawStepWithTriggers)->Arg(0)->Arg(1)->Arg(32);

// Enemies acting in a frame: each turns and steps (its node set by hand, as
// the kits move them) and then looks for the player with a sight ray from its
// eyes, among 256 crates on a floor. An enemy is built as the level's
// soldiers are: a capsule and a few components on its node, children for its
// eyes, muzzle, rifle and minimap marker. The baseline moves the same bare
// Bullet capsules (the pose set, the bounds refreshed) and casts the same
// rays with a closest-hit callback that passes over the caster's own capsule.
constexpr float kEnemyRadius = 0.4f;
constexpr float kEnemyHeight = 1.8f;
constexpr float kEnemySpacing = 2.0f;  // metres between enemies on their grid
constexpr float kSwayMetres = 0.05f;   // a frame's step, forth on even frames and back on odd ones
constexpr float kTurnDegrees = 3.0f;   // a frame's turn, the same way
constexpr float kSightRange = 60.0f;   // metres
const glm::vec3 kEyes{0.0f, 0.7f, 0.0f};
const glm::vec3 kPlayerAt{20.0f, 1.5f, -10.0f};

glm::vec3 enemyHome(int i, int side) {
    return {kEnemySpacing * float(i % side) + 1.0f, 0.5f * kEnemyHeight, kEnemySpacing * float(i / side) + 1.0f};
}
struct EnemyPose {
    glm::vec3 position;
    glm::quat rotation;
};
EnemyPose enemyPose(int i, int side, int frame) {
    const float sign = frame % 2 == 0 ? 1.0f : 0.0f;  // forth, then back home
    const glm::quat turn = glm::angleAxis(glm::radians(kTurnDegrees * sign + float(i)), glm::vec3(0, 1, 0));
    return {enemyHome(i, side) + turn * glm::vec3(0.0f, 0.0f, -kSwayMetres * sign), turn};
}

struct Prop : engine::Component {};  // a component physics has no business with

struct ActingEnemies {
    Scene s;
    std::vector<engine::SceneNode*> enemies;
    std::vector<engine::SceneNode*> eyes;
    int side;
    int frame = 0;

    explicit ActingEnemies(int count) : side(gridSide(count)) {
        s.crates(256);
        s.floor();
        auto& group = s.world.createNode("Enemies");
        for (int i = 0; i < count; ++i) {
            auto& n = s.world.createNode("Npc", &group);
            n.setPosition(enemyHome(i, side));
            auto& capsule = n.addComponent<engine::CapsuleCollider>();
            capsule.setRadius(kEnemyRadius);
            capsule.setHeight(kEnemyHeight);
            for (int k = 0; k < 4; ++k) n.addComponent<Prop>();
            auto& e = s.world.createNode("Eyes", &n);
            e.setLocalPosition(kEyes);
            e.addComponent<Prop>();
            s.world.createNode("Muzzle", &n);
            auto& rifle = s.world.createNode("Rifle", &n);
            rifle.addComponent<Prop>();
            rifle.addComponent<Prop>();
            s.world.createNode("MinimapMarker", &n).addComponent<Prop>();
            enemies.push_back(&n);
            eyes.push_back(&e);
        }
        s.world.tick(kStep);
    }
    // moving false: they stand where they are and only look.
    int actAFrame(bool moving = true) {
        int seen = 0;
        engine::RaycastHit hit;
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            if (moving) {
                const EnemyPose pose = enemyPose(static_cast<int>(i), side, frame);
                enemies[i]->setRotation(pose.rotation);
                enemies[i]->setPosition(pose.position);
            }
            const glm::vec3 from = eyes[i]->position();
            seen += s.physics.raycast(from, kPlayerAt - from, kSightRange, hit) ? 0 : 1;
        }
        ++frame;
        return seen;
    }
};

void BM_EnemiesActing(benchmark::State& state) {
    ActingEnemies level(static_cast<int>(state.range(0)));
    int seen = 0;
    for (auto _ : state) seen += level.actAFrame();
    state.counters["clear_sights"] = benchmark::Counter(seen, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EnemiesActing)->Arg(512)->Unit(benchmark::kMicrosecond);

// The engine's own baseline: the same enemies casting the same rays, standing
// still, so nothing is brought up to date before a ray. What the moves add on
// top is the engine's cost of following moved nodes.
void BM_EnemiesOnlyLooking(benchmark::State& state) {
    ActingEnemies level(static_cast<int>(state.range(0)));
    int seen = 0;
    for (auto _ : state) seen += level.actAFrame(false);
    state.counters["clear_sights"] = benchmark::Counter(seen, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EnemiesOnlyLooking)->Arg(512)->Unit(benchmark::kMicrosecond);

// Bullet's closest hit, leaving out the caster's own capsule.
struct ClosestNotMe : btCollisionWorld::ClosestRayResultCallback {
    ClosestNotMe(const btVector3& from, const btVector3& to, const btCollisionObject* me)
        : ClosestRayResultCallback(from, to), me_(me) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != me_ && ClosestRayResultCallback::needsCollision(proxy);
    }
    const btCollisionObject* me_;
};

void BM_RawEnemiesActing(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int side = gridSide(count);
    RawScene s;
    s.crates(256);
    s.floor();
    auto& capsule = s.keep(std::make_unique<btCapsuleShape>(kEnemyRadius, kEnemyHeight - 2.0f * kEnemyRadius));
    std::vector<btCollisionObject*> enemies;
    for (int i = 0; i < count; ++i) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&capsule);
        object->setWorldTransform(engine::bt::toBt(enemyHome(i, side), glm::quat(1, 0, 0, 0)));
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        s.world.addCollisionObject(object.get());
        enemies.push_back(object.get());
        s.objects.push_back(std::move(object));
    }
    s.world.stepSimulation(static_cast<btScalar>(kStep), 0);
    int frame = 0;
    int seen = 0;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            const EnemyPose pose = enemyPose(i, side, frame);
            btCollisionObject& object = *enemies[static_cast<std::size_t>(i)];
            object.setWorldTransform(engine::bt::toBt(pose.position, pose.rotation));
            s.world.updateSingleAabb(&object);
            const glm::vec3 eye = pose.position + pose.rotation * kEyes;
            const btVector3 from = engine::bt::toBt(eye);
            const btVector3 to = engine::bt::toBt(eye + glm::normalize(kPlayerAt - eye) * kSightRange);
            ClosestNotMe closest(from, to, &object);
            s.world.rayTest(from, to, closest);
            seen += closest.hasHit() ? 0 : 1;
        }
        ++frame;
    }
    state.counters["clear_sights"] = benchmark::Counter(seen, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RawEnemiesActing)->Arg(512)->Unit(benchmark::kMicrosecond);

}  // namespace
