#pragma once
// Per-scene render settings. Each scene builder authors its own; a scene load
// resets them to these defaults before the builder runs.

#include <glm/vec3.hpp>

namespace engine {

struct SceneSettings {
    bool fog = false;
    glm::vec3 fogColor{0.5f, 0.5f, 0.5f};
    float fogDensity = 0.01f;
    glm::vec3 ambientLight{0.4f, 0.4f, 0.4f};
};

}  // namespace engine
