#include "platform/kits/KitHealth.h"

#include "platform/core/SceneNode.h"

namespace engine {

void KitHealth::applyDamage(float amount) {
    if (health <= 0.0f || !(amount > 0.0f)) return;
    health -= amount;
    if (health <= 0.0f) node().setActive(false);
}

}  // namespace engine
