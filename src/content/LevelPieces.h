#pragma once
// Small builders the level content shares: solid and trigger boxes, colours
// and turns as the level files give them.

#include "content/levels/LevelData.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace content {

inline glm::vec4 opaque(glm::vec3 c) { return {c, 1.0f}; }
inline glm::quat yawOf(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// A box that blocks, drawn in its colour; centre relative to the parent.
engine::SceneNode& solidBox(engine::World& world, engine::SceneNode& parent, const std::string& name,
                            const glm::vec3& centre, const glm::vec3& size, glm::vec4 colour);
// A box that only reports what enters it.
engine::BoxCollider& triggerBox(engine::World& world, engine::SceneNode& parent, const std::string& name,
                                const Volume& volume);

}  // namespace content
