#pragma once
// Small scenes for the renderer's tests: a camera, coloured primitives and
// screen-space panels, built straight into a test engine's world.

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Primitive.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace render_test {

using namespace engine;

// At `position`, looking down -Z (the identity rotation) unless turned.
inline Camera& camera(World& world, glm::vec3 position, const std::string& name = "Camera") {
    SceneNode& n = world.createNode(name);
    n.setPosition(position);
    return n.addComponent<Camera>();
}

inline Primitive& primitive(World& world, PrimitiveShape shape, glm::vec3 position, glm::vec3 size,
                            glm::vec4 color, SceneNode* parent = nullptr) {
    SceneNode& n = world.createNode("Shape", parent);
    n.setPosition(position);
    return n.addComponent<Primitive>(shape, size, color);
}

inline SceneNode& canvas(World& world, const std::string& name, int sortOrder = 0) {
    SceneNode& n = world.createNode(name);
    n.addComponent<Canvas>().sortOrder = sortOrder;
    return n;
}

// A rectangle of `size` centred on `centre`, in reference pixels.
inline SceneNode& rect(World& world, SceneNode& parent, const std::string& name, glm::vec2 centre, glm::vec2 size) {
    SceneNode& n = world.createNode(name, &parent);
    n.setPosition({centre.x, centre.y, 0.0f});
    n.addComponent<UiRect>(size);
    return n;
}

inline Image& panel(World& world, SceneNode& parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                    glm::vec4 color, const std::string& picture = {}) {
    return rect(world, parent, name, centre, size).addComponent<Image>(color, picture);
}

inline Text& label(World& world, SceneNode& parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                   const std::string& text, int fontSize = 32) {
    auto& t = rect(world, parent, name, centre, size).addComponent<Text>(text);
    t.fontSize = fontSize;
    return t;
}

}  // namespace render_test
