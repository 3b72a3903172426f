/*
 * Turns one Situation into one Plan and remembers nothing between calls. Healing and reloading are
 * settled first, the latter depending on whether chooseFoe found anyone. With a foe the plan gets
 * its aim, fire, grenade and fighting destination; without one it gets at most a destination. A
 * goTo left empty means there is nowhere to go, which is how a player who cannot move comes out of
 * both branches.
 */
#include "autoplay/Decision.h"

#include "autoplay/Aim.h"

#include <glm/geometric.hpp>

namespace autoplay {

namespace {

bool groupInThrowRange(const Situation& s, const Sighting& foe) {
    // Throw range is measured to the foe alone: with it 8 m away and a second enemy 3 m from it,
    // near reaches 2 and the throw is on.
    if (foe.distance < kThrowNear || foe.distance > kThrowFar) return false;
    int near = 0;
    for (const Sighting& other : s.seen)
        if (glm::distance(other.aimPoint, foe.aimPoint) <= kGroupRadius) ++near;
    return near >= 2;  // the foe counts itself
}

glm::vec3 awayFrom(const glm::vec3& eyes, const glm::vec3& enemy) {
    glm::vec3 away = eyes - enemy;
    away.y = 0.0f;
    // An enemy straight above or below leaves no level direction, and normalizing a zero vector
    // would give NaN.
    if (glm::length(away) == 0.0f) return eyes;
    return eyes + glm::normalize(away) * kBackOff;
}

}  // namespace

const Sighting* chooseFoe(const Situation& s) {
    if (s.seen.empty()) return nullptr;
    // Relies on seen being sorted nearest first. With the nearest at 10 m, the first marked target
    // at 24 m or less is chosen instead.
    const Sighting* nearest = &s.seen.front();
    // A marked target within the same reach as the nearest is worth more.
    for (const Sighting& t : s.seen)
        if (t.target && t.distance <= nearest->distance + kEngageDistance) return &t;
    return nearest;
}

Plan decide(const Situation& s) {
    Plan plan;
    plan.heal = s.health < kHealBelow && s.healthKits > 0;
    const Sighting* foe = chooseFoe(s);
    const bool empty = s.magazine <= 0;
    const bool canReload = s.reserve > 0 && !s.reloading && s.magazine < s.magazineSize;
    // With a foe in sight only an empty magazine is reloaded; otherwise a magazine of 30 is topped
    // up from 10 rounds down (30 * 0.35 = 10.5).
    plan.reload = canReload && (empty || (!foe && s.magazine < s.magazineSize * kLowMagazine));

    if (foe) {
        plan.aimAt = foe->aimPoint + glm::vec3(0.0f, shotDrop(foe->distance), 0.0f);
        plan.aimDistance = foe->distance;
        // Being unable to move is checked before being under fire, so a rooted player gets the 80
        // m range either way.
        const float range = !s.canMove ? kRootedFireRange : s.underFire ? kAnswerRange : kFireRange;
        plan.fire = foe->distance <= range && !empty && !s.reloading;
        plan.grenade = s.grenades > 0 && groupInThrowRange(s, *foe);
        plan.aim = foe->distance > kAimBeyond;
        if (!s.canMove) return plan;
        if (empty && s.reserve <= 0 && s.supply) {
            plan.goTo = s.supply;  // nothing to shoot with: rounds first
        } else if (s.missionPlace) {
            plan.goTo = s.missionPlace;
        } else if (s.reloading || empty) {
            // Reached only without a mission place, since a mission keeps the player moving even
            // while reloading.
            plan.goTo = s.cover ? *s.cover : awayFrom(s.eyes, foe->aimPoint);
        } else if (foe->distance > kEngageDistance) {
            plan.goTo = foe->aimPoint;
        }
        return plan;
    }
    if (!s.canMove) return plan;
    if (s.supply) {
        plan.goTo = s.supply;
    } else if (s.missionPlace) {
        plan.goTo = s.missionPlace;
    } else if (s.lead) {
        plan.goTo = s.lead;
    }
    return plan;
}

}  // namespace autoplay
