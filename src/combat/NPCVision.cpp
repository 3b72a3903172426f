/*
 * Repeats a sight test for an enemy, a cone check first and then a ray, and leaves the result in
 * inherited fields.
 */
#include "combat/NPCVision.h"

#include "platform/core/World.h"
#include "platform/math/Rotation.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/DebugLines.h"

using namespace engine;

namespace {
constexpr glm::vec4 kSeen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr glm::vec4 kNotSeen{1.0f, 0.0f, 0.0f, 1.0f};
constexpr std::string_view kPlayerTag = "Player";
}  // namespace

void NPCVision::start() {
    player = world().findByTag(kPlayerTag);
    if (!player) return;
    startSequence(checkLoop(visibilityCheckInterval));
}

TimedSequence NPCVision::checkLoop(double interval) {
    // Ends for good once `player` reads null, since the loop is begun in start alone.
    while (player) {
        check();
        co_await wait(interval);
    }
}

void NPCVision::check() {
    const glm::vec3 eye = node().position();
    const glm::vec3 at = player->position();
    const glm::vec3 toPlayer = at - eye;
    // Half the full cone is compared: at FOV 100, exactly 50 degrees off the axis already counts
    // as outside.
    if (angleDegrees(toPlayer, node().forward()) >= FOV * 0.5f) {
        isPlayerVisible = false;
        DebugLines::draw(eye, at, kNotSeen);
        return;
    }
    RaycastHit hit;
    if (!world().physics().raycast(eye, toPlayer, detectionRange, hit)) return;
    if (hit.node && hit.node->compareTag(kPlayerTag)) {
        DebugLines::draw(eye, at, kSeen);
        isPlayerVisible = true;
        // Written on a sighting only, so it keeps the last seen point after the player is lost.
        lastPlayerPosition = player->position();
    } else {
        isPlayerVisible = false;
        DebugLines::draw(eye, at, kNotSeen);
    }
}
