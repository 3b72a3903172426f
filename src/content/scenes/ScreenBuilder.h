#pragma once
// Builds a checked screen into the world: its nodes in file order (a node
// before its children), each with its pieces and components, then every
// field and click link set by name through the registry's declarations,
// then every FilledOnBuild component filled, in file order.

#include "content/scenes/ScreenData.h"

namespace engine {
class World;
}

#include <vector>

namespace content {

// A component that a screen fills from the game's own data (the weapon
// table, the level files) once the build has set its fields, whether its
// node is active or not: the cards read right before any panel opens.
class FilledOnBuild {
public:
    virtual ~FilledOnBuild() = default;
    virtual void fill() = 0;
};

// Gives `node` the anchor a screen file's "anchor" names.
void addAnchor(engine::SceneNode& node, AnchorEdge edge);

// Returns the roots it built, in file order.
std::vector<engine::SceneNode*> buildScreen(engine::World& world, const ScreenData& screen,
                                            const engine::ComponentRegistry& registry);

}  // namespace content
