#pragma once
// Builds a checked screen into the world: its nodes in file order (a node
// before its children), each with its pieces and components, then every
// field and click link set by name through the registry's declarations.

#include "content/scenes/ScreenData.h"

namespace engine {
class World;
}

namespace content {

#include <vector>

// Returns the roots it built, in file order.
std::vector<engine::SceneNode*> buildScreen(engine::World& world, const ScreenData& screen,
                                            const engine::ComponentRegistry& registry);

}  // namespace content
