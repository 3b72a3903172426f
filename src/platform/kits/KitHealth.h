#pragma once
// KitHealth: hit points of a breakable object (a barrel, a crate). Weapon
// hits subtract their damage (through dealDamage, Damage.h); at 0 or below
// the node is switched off once.

#include "platform/core/Component.h"

namespace engine {

class KitHealth : public Copyable<KitHealth> {
public:
    float health = 100.0f;  // hit points

    // Called through dealDamage; true when the hit counted (the object still stood).
    bool applyDamage(float amount);
};

}  // namespace engine
