#pragma once
// KitHealth: hit points of a breakable object (a barrel, a crate). Weapon
// hits subtract their damage; at 0 or below the node is switched off once.

#include "platform/core/Component.h"

namespace engine {

class KitHealth : public Copyable<KitHealth> {
public:
    float health = 100.0f;  // hit points

    void applyDamage(float amount);
};

}  // namespace engine
