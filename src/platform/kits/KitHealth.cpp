/*
 * Subtracts positive hits from health and deactivates the node at zero; NaN amounts are refused.
 */
#include "platform/kits/KitHealth.h"

#include "platform/core/SceneNode.h"

namespace engine {

bool KitHealth::applyDamage(float amount) {
    if (health <= 0.0f || !(amount > 0.0f)) return false;
    health -= amount;
    if (health <= 0.0f) node().setActive(false);
    return true;
}

}  // namespace engine
