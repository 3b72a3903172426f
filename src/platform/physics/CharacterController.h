#pragma once
// CharacterController: a walking capsule moved by game code, not by the
// simulation. It is a CapsuleCollider (rays hit it, triggers see it, it stays
// static between moves); move() sweeps it through the level, stopping at
// solid colliders and sliding along them. Triggers, and colliders on its own
// node or below it (hitboxes), never stop it.
//
// Call move() from update or fixedUpdate with the displacement for that
// frame. Gravity is the caller's: keep adding a little downward motion, or
// isGrounded() cannot tell that it still stands on something. A move that
// goes down (or not up) and ends within groundProbe of ground counts as
// grounded, so a walker whose per-step fall is shorter than its skin does not
// flicker between standing and falling.

#include "platform/physics/Collider.h"

#include <glm/vec3.hpp>

namespace engine {

struct MoveContact {
    bool below = false;  // ground: a surface no steeper than slopeLimit
    bool sides = false;  // walls and slopes too steep to stand on
    bool above = false;  // ceilings
};

class CharacterController : public Copyable<CharacterController, CapsuleCollider> {
public:
    float skinWidth = 0.01f;   // metres kept between the capsule and what it touches
    float slopeLimit = 45.0f;  // degrees from level; steeper counts as a wall
    float groundProbe = 0.03f;  // metres below the skin still counted as standing

    // Moves the node by up to `displacement` metres along world axes and
    // reports what stopped it. Without a physics world it just moves.
    MoveContact move(const glm::vec3& displacement);

    // The last move was stopped from below.
    bool isGrounded() const { return grounded_; }

private:
    bool grounded_ = false;
};

}  // namespace engine
