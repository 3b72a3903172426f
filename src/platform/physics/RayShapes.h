#pragma once
// Exact ray tests against the primitive shapes colliders are built from, in
// closed form: the same surfaces Bullet's convex ray cast converges on (a box
// rounded by its collision margin at edges and corners, a sphere, a capsule
// along local Y), without its iterations. Physics sources only.

#include "platform/physics/BulletApi.h"

namespace engine {

struct ShapeHit {
    btScalar distance;  // along the ray's unit direction
    btVector3 normal;   // unit, world, out of the surface
};

// Where the ray from `origin` along the unit `direction` enters the shape
// placed at `pose`, no farther than `maxDistance`. A ray that starts inside
// (or on the surface) does not hit it. False for shapes it does not know.
bool rayEntersShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& origin,
                    const btVector3& direction, btScalar maxDistance, ShapeHit& hit);

}  // namespace engine
