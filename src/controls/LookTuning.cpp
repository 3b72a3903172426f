/*
 * Works out each frame how strongly look input turns the view and hands the controller one gain
 * per axis. start() finds the controller and weapon manager on the same node; without a controller
 * update() does nothing, and without a manager the player counts as not aiming. onTarget() scans
 * the tagged nodes and stops at the first that passes every test.
 */
#include "controls/LookTuning.h"

#include "platform/core/World.h"
#include "platform/kits/Damage.h"
#include "platform/kits/KitFirstPersonController.h"
#include "platform/kits/KitWeapon.h"
#include "platform/kits/KitWeaponManager.h"
#include "platform/physics/PhysicsWorld.h"
#include "progress/PlayerSettings.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

using namespace engine;

void LookTuning::start() {
    controller_ = node().getComponent<KitFirstPersonController>();
    weapons_ = node().getComponent<KitWeaponManager>();
}

bool LookTuning::onTarget() {
    if (targetTag.empty() || !eyes) return false;
    const glm::vec3 from = eyes->position();
    const glm::vec3 ahead = eyes->forward();
    // Comparing cosines avoids an arc cosine per target. The cosine falls as the angle grows, so a
    // dot product below about 0.9976 lies outside the 4 degree cone.
    const float cosCone = std::cos(glm::radians(kAssistConeDegrees));
    for (SceneNode* target : world().findAllByTag(targetTag)) {
        if (!enemyStanding(*target)) continue;
        const glm::vec3 chest = target->position() + glm::vec3(0.0f, kChestLift, 0.0f);
        const glm::vec3 toChest = chest - from;
        const float distance = glm::length(toChest);
        // A zero distance has to be skipped before the division below.
        if (distance <= 0.0f || distance > kAssistRange) continue;
        if (glm::dot(toChest / distance, ahead) < cosCone) continue;
        RaycastHit hit;
        // An unblocked line counts as sight, and so does one whose hit is the target itself or a
        // node beneath it, such as a body part.
        if (!world().physics().linecast(from, chest, hit)) return true;
        if (hit.node && (hit.node == target || hit.node->isDescendantOf(*target))) return true;
    }
    return false;
}

void LookTuning::update() {
    if (!controller_) return;
    const PlayerSettings settings = PlayerSettings::read(world().store());
    const KitWeapon* gun = weapons_ ? weapons_->activeWeapon() : nullptr;
    const bool aiming = gun && gun->isAiming;
    float gain = settings.lookSensitivity;
    if (aiming) gain *= settings.aimSensitivity;
    // onTarget() comes last so that its scan and line casts run only when the other conditions
    // hold. Look 2.0 with aim 0.5 gives 1.0, and on a target 0.5.
    if (aiming && settings.aimAssist && assistAllowed && onTarget()) gain *= kAssistSlowdown;
    controller_->lookGain = {gain, settings.invertY ? -gain : gain};
}
