#pragma once
// MinimapMarker: the dot an enemy shows on the minimap. It sits on a child
// node of the enemy; the minimap draws every active marker in `color`.
// When an enemy dies the game's hooks call removeMinimapMarker on it.

#include "platform/core/Component.h"

#include <glm/vec4.hpp>

namespace engine {

class SceneNode;

class MinimapMarker : public Copyable<MinimapMarker> {
public:
    glm::vec4 color{1.0f, 0.0f, 0.0f, 1.0f};  // RGBA 0..1
};

// Destroys (at the end of the frame) every node below `enemy` that carries a
// MinimapMarker, inactive ones included. The enemy's own node is left alone.
void removeMinimapMarker(SceneNode& enemy);

}  // namespace engine
