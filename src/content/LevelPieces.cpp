/*
 * Both builders hang a new child node on the given parent and size its box collider; only the
 * solid one is also drawn.
 */
#include "content/LevelPieces.h"

#include "platform/render/Primitive.h"

using namespace engine;

namespace content {

SceneNode& solidBox(World& world, SceneNode& parent, const std::string& name, const glm::vec3& centre,
                    const glm::vec3& size, glm::vec4 colour) {
    SceneNode& n = world.createNode(name, &parent);
    n.setLocalPosition(centre);
    n.addComponent<Primitive>(PrimitiveShape::Box, size, colour);
    // Same size as the drawn box above: change one alone and the level blocks where nothing is
    // seen.
    n.addComponent<BoxCollider>().setSize(size);
    return n;
}

BoxCollider& triggerBox(World& world, SceneNode& parent, const std::string& name, const Volume& v) {
    SceneNode& n = world.createNode(name, &parent);
    n.setLocalPosition(v.centre);
    auto& box = n.addComponent<BoxCollider>();
    box.setTrigger(true);
    box.setSize(v.size);
    return box;
}

}  // namespace content
