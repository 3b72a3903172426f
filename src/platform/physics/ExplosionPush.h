#pragma once
// ExplosionPush: a blast that throws the rigid bodies around it, once, on
// its first frame (start), so bodies added in the same frame as the blast
// are thrown too.
//
// addExplosionForce: the push one body gets from a blast at `centre`: along
// the line from the centre to the body's origin (straight up when they
// coincide), scaled down linearly to nothing at `radius`; `upwards` metres
// lowers the centre for the direction only, so bodies level with the blast
// go up as well. Beyond the radius nothing happens.

#include "platform/core/Component.h"
#include "platform/physics/Rigidbody.h"

#include <glm/vec3.hpp>

namespace engine {

void addExplosionForce(Rigidbody& body, float force, const glm::vec3& centre, float radius, float upwards = 0.0f,
                       ForceMode mode = ForceMode::Impulse);

class ExplosionPush : public Copyable<ExplosionPush> {
public:
    float force = 10.0f;    // newton-seconds at the centre
    float radius = 10.0f;   // metres
    float upwards = 1.0f;   // metres below the centre the push is aimed from

    void start() override;
};

}  // namespace engine
