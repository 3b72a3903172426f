#pragma once
// A recording KitHooks for the kit tests, and a fixture that installs it on a
// real engine and puts the default hooks back afterwards.

#include "platform/core/World.h"
#include "platform/kits/KitHooks.h"
#include "support/TestEngine.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kit_testing {

struct HookCall {
    std::string hook;
    std::int64_t frame = 0;        // the world's frame count at the call
    const void* subject = nullptr;  // the kit component the hook was given
    const engine::Collider* collider = nullptr;  // weaponHit only
};

class HookRecorder : public engine::KitHooks {
public:
    explicit HookRecorder(engine::World& world) : world_(world) {}

    std::vector<HookCall> calls;
    // Runs inside every hook, after it is recorded: lets a test look at (or
    // change) the kit's state at the moment the hook runs.
    std::function<void(const HookCall&)> during;

    int count(const std::string& hook, const void* subject = nullptr) const {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const HookCall& c) {
            return c.hook == hook && (!subject || c.subject == subject);
        }));
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.hook);
        return out;
    }

    void playerStarted(engine::KitPlayer& p) override { note("playerStarted", &p); }
    void playerFrame(engine::KitPlayer& p) override { note("playerFrame", &p); }
    void healthKitRequested(engine::KitPlayer& p) override { note("healthKitRequested", &p); }
    void npcKilled(engine::KitNpc& n) override { note("npcKilled", &n); }
    void enemyDamageStarted(engine::KitEnemyDamage& e) override { note("enemyDamageStarted", &e); }
    void enemyDamageProcessed(engine::KitEnemyDamage& e) override { note("enemyDamageProcessed", &e); }
    void weaponHit(engine::KitWeaponBehavior& w, engine::Collider& hit) override { note("weaponHit", &w, &hit); }
    void grenadeThrown(engine::KitWeaponBehavior& w) override { note("grenadeThrown", &w); }

private:
    void note(const char* hook, const void* subject, const engine::Collider* collider = nullptr) {
        calls.push_back({hook, world_.time().frameCount, subject, collider});
        if (during) during(calls.back());
    }

    engine::World& world_;
};

class KitTest : public testing_support::EngineTest {
protected:
    KitTest() { engine::setKitHooks(&hooks); }
    void TearDown() override {
        engine::setKitHooks(nullptr);
        EngineTest::TearDown();
    }

    std::int64_t frameCount() { return world().time().frameCount; }

    HookRecorder hooks{world()};
};

}  // namespace kit_testing
