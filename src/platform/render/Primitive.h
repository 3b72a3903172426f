#pragma once
// Placeholder geometry: a coloured primitive, of a surface, the renderer draws at the node's
// transform. Sizes are metres, before the node's scale.

#include "platform/core/Component.h"
#include "platform/render/Surface.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

enum class PrimitiveShape { Box, Sphere, Capsule, Plane };

class Primitive : public Copyable<Primitive> {
public:
    Primitive() = default;
    Primitive(PrimitiveShape s, glm::vec3 dimensions, glm::vec4 tint) : shape(s), size(dimensions), color(tint) {}

    PrimitiveShape shape = PrimitiveShape::Box;
    glm::vec3 size{1.0f};
    glm::vec4 color{0.8f, 0.8f, 0.8f, 1.0f};
    render::Surface surface = render::Surface::Plain;  // boxes and planes only: round shapes stay plain
};

}  // namespace engine
