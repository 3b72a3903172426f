#pragma once
// Scene builders: the game's content as code. registerScenes adds every
// scene of the build list to the world, in build order.

namespace engine {
class World;
}

namespace content {

void registerScenes(engine::World& world);

void buildGate(engine::World& world);
void buildSplash(engine::World& world);
void buildMainMenu(engine::World& world);
void buildLevelSelection(engine::World& world);
void buildLoadingScene(engine::World& world);
void buildGamePlay(engine::World& world);

// Every scene carries an ad front; only the first one made survives.
void addAdsFront(engine::World& world);

}  // namespace content
