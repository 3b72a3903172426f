// "GamePlay": the one level scene. Holds all thirty levels as content roots,
// authored inactive, and their spawn points; LevelManager builds the stored one.

#include "content/LevelTable.h"
#include "content/Scenes.h"
#include "level/KeyPressPaused.h"
#include "level/LevelManager.h"
#include "level/WheelMover.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Primitive.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

using namespace engine;

namespace content {

namespace {

constexpr float kAuthoredFarClip = 300.0f;  // metres; group 2 shortens it
constexpr float kArenaSize = 60.0f;

SceneNode& buildLevelRoot(World& world, SceneNode& parent, const LevelInfo& info) {
    SceneNode& root = world.createNode(fmt::format("Level{}", info.number), &parent);
    root.setActive(false);
    const float shade = 0.3f + 0.02f * static_cast<float>(info.number);
    world.createNode("Ground", &root)
        .addComponent<Primitive>(PrimitiveShape::Plane, glm::vec3(kArenaSize, 0.0f, kArenaSize),
                                 glm::vec4(shade, 0.45f, 0.3f, 1.0f));
    // A few crates laid out per level so each arena differs.
    for (int i = 0; i < 4; ++i) {
        SceneNode& crate = world.createNode(fmt::format("Crate{}", i + 1), &root);
        const float angle = glm::radians(90.0f * static_cast<float>(i) + 7.0f * static_cast<float>(info.number));
        crate.setLocalPosition({8.0f * std::cos(angle), 0.75f, 8.0f * std::sin(angle)});
        crate.addComponent<Primitive>(PrimitiveShape::Box, glm::vec3(1.5f), glm::vec4(0.55f, 0.4f, 0.2f, 1.0f));
    }
    SceneNode& fan = world.createNode("Fan", &root);
    fan.setLocalPosition({0.0f, 6.0f, -12.0f});
    fan.addComponent<Primitive>(PrimitiveShape::Box, glm::vec3(3.0f, 0.2f, 0.4f), glm::vec4(0.7f));
    auto& spin = fan.addComponent<WheelMover>();
    spin.Z = true;
    spin.turnSpeed = 2.0f;
    return root;
}

}  // namespace

void buildGamePlay(World& world) {
    addAdsFront(world);

    SceneNode& player = world.createNode("Player");
    player.setTag("Player");
    player.addComponent<Primitive>(PrimitiveShape::Capsule, glm::vec3(0.8f, 1.8f, 0.8f), glm::vec4(0.2f, 0.5f, 0.9f, 1.0f));
    SceneNode& eyes = world.createNode("MainCamera", &player);
    eyes.setLocalPosition({0.0f, 0.7f, 0.0f});
    auto& camera = eyes.addComponent<Camera>();
    camera.farClipPlane = kAuthoredFarClip;

    SceneNode& levels = world.createNode("Levels");
    SceneNode& spawns = world.createNode("Spawns");
    auto& manager = world.createNode("LevelManager").addComponent<LevelManager>();
    for (const LevelInfo& info : levelTable()) {
        manager.Levels.emplace_back(buildLevelRoot(world, levels, info));
        SceneNode& spawn = world.createNode(fmt::format("Spawn{}", info.number), &spawns);
        spawn.setPosition(info.spawn);
        spawn.setRotation(glm::angleAxis(glm::radians(info.spawnYawDegrees), glm::vec3(0.0f, 1.0f, 0.0f)));
        manager.playerSpawns.emplace_back(spawn);
    }
    manager.Player = player;
    manager.respawnPlayer = true;
    manager.cam = camera;

    world.createNode("TimeKeys").addComponent<KeyPressPaused>();
}

}  // namespace content
