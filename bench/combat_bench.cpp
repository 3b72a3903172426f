// A fight in the level scene beside the same scene at rest: the real GamePlay
// build, level 1, with 32 soldiers on a ring round the player. In the fight
// they face the player, see them (one sight ray each per 0.1 s), turn, and
// shoot pooled projectiles at them, while the player holds fire into the
// sky; at rest the same soldiers face away and nothing flies. The player
// cannot die, so the fight goes on for as long as the benchmark runs.
#include "GamePlayRun.h"

#include "content/LevelCombat.h"
#include "controls/MobileInputRig.h"
#include "platform/core/SceneNode.h"
#include "platform/kits/KitFirstPersonController.h"
#include "platform/kits/KitNpc.h"
#include "platform/kits/KitPlayer.h"
#include "platform/kits/KitWeapon.h"
#include "platform/kits/KitWeaponManager.h"
#include "platform/physics/Collider.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kWarmUpFrames = 120;  // two seconds: everyone has seen, turned and started shooting
constexpr int kSoldiers = 32;
constexpr float kRing = 12.0f;       // metres from the player
constexpr float kStandHeight = 0.9f;  // capsule centre above the ground
constexpr float kSkyPitch = 40.0f;   // degrees: the player's shots go over everyone

class Fight {
public:
    explicit Fight(bool soldiersSeeThePlayer) {
        engine::World& world = run_.world();

        engine::SceneNode* group = world.findByPath("Levels/Level1/Enemies");
        engine::SceneNode* shot = world.findByName("EnemyShot", engine::Find::IncludeInactive);
        engine::SceneNode* player = world.findByName("Player");
        if (!group || !shot || !player) {
            problem_ = "the level has no Enemies, EnemyShot or Player";
            return;
        }
        player->getComponent<engine::KitPlayer>()->hitPoints = 1.0e9f;
        // Only the ring fights: the level's own enemies stand down.
        for (engine::SceneNode* enemy : std::vector<engine::SceneNode*>(group->children())) enemy->setActive(false);
        const glm::vec3 centre = player->position();
        {
            engine::World::BuildScope scope(world);
            for (int i = 0; i < kSoldiers; ++i) {
                auto& body = world.createNode("Soldier", group);
                const float a = 6.2831853f * float(i) / float(kSoldiers);
                const glm::vec3 at{centre.x + kRing * std::cos(a), kStandHeight, centre.z + kRing * std::sin(a)};
                body.setPosition(at);
                body.setTag("Flesh");
                auto& capsule = body.addComponent<engine::CapsuleCollider>();
                capsule.setRadius(0.4f);
                capsule.setHeight(1.8f);
                auto& npc = body.addComponent<engine::KitNpc>();
                npc.engageDistance = kRing * 2.0f;  // they stand and shoot
                npc.health = 1 << 30;
                const glm::vec3 away = at + (at - centre);
                content::armSoldier(world, npc, *shot, soldiersSeeThePlayer ? centre : away,
                                    content::weaponTable().weapon("M416"));
            }
        }
        if (soldiersSeeThePlayer) {
            player->getComponent<engine::KitFirstPersonController>()->turnView(0.0f, kSkyPitch);
            auto* weapons = player->getComponent<engine::KitWeaponManager>();
            for (auto& w : weapons->weapons) w->unlimitedAmmo = true;
            player->getComponent<MobileInputRig>()->SetFire(true);
        }
        run_.tick(kWarmUpFrames);
        problem_ = run_.firstError();
        if (soldiersSeeThePlayer && flying() == 0) problem_ = "nothing is in flight";
    }

    const std::string& problem() const { return problem_; }
    void tick() { run_.tick(); }
    // Pooled projectiles switched on now.
    int flying() const {
        int n = 0;
        for (auto* w : run_.world().findComponents<engine::KitWeapon>(engine::Find::IncludeInactive))
            for (const auto& p : w->pool()) n += p && p->activeSelf() ? 1 : 0;
        return n;
    }

private:
    bench_support::GamePlayRun run_;
    std::string problem_;
};

void runFight(benchmark::State& state, bool fighting) {
    Fight fight(fighting);
    if (!fight.problem().empty()) {
        state.SkipWithError(fight.problem().c_str());
        return;
    }
    double inFlight = 0.0;
    for (auto _ : state) {
        fight.tick();
        state.PauseTiming();
        inFlight += fight.flying();
        state.ResumeTiming();
    }
    state.counters["in_flight"] = inFlight / static_cast<double>(state.iterations());
}

void BM_LevelFrameIdleSoldiers(benchmark::State& state) { runFight(state, false); }
void BM_LevelFrameFight(benchmark::State& state) { runFight(state, true); }

BENCHMARK(BM_LevelFrameIdleSoldiers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrameFight)->Unit(benchmark::kMicrosecond);

}  // namespace
