#include "combat/BalisticProjectile.h"

#include "platform/core/World.h"
#include "platform/kits/KitWeapon.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Effects.h"

using namespace engine;

void BalisticProjectile::onEnable() {
    node().getComponent<Rigidbody>()->addForce(node().forward() * initialVelocity, ForceMode::Force);
    lastPosition = node().position();
}

void BalisticProjectile::update() {
    time += static_cast<float>(world().deltaTime());
    const glm::vec3 here = node().position();
    RaycastHit hit;
    const bool landed = world().physics().linecast(lastPosition, here, hit);
    // No piece before it first moves (it would run back from the muzzle to the
    // eyes); a shot whose weapon is gone flies on undrawn.
    Effects* fx = weapon ? weapon->effects() : nullptr;
    if (fx && (landed || here != lastPosition)) {
        fx->tracer(tracerFrom, landed ? hit.point : here);
        tracerFrom = here;
    }
    if (landed) {
        weapon->ApplyHit(hit);
        node().setActive(false);
    }
    lastPosition = node().position();
    if (time > livingTime_) node().setActive(false);
}

void BalisticProjectile::onDisable() {
    time = 0.0f;
    node().getComponent<Rigidbody>()->setVelocity(glm::vec3(0.0f));
    node().setPosition(glm::vec3(0.0f));
}
