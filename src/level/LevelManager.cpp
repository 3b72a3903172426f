#include "level/LevelManager.h"

#include "platform/core/World.h"
#include "progress/Preferences.h"

#include <fmt/format.h>

#include <algorithm>

using namespace engine;

void LevelManager::start() {
    PrefsStore& store = world().store();
    if (testLevel) {
        curLevel = testLevelNum;
        Preferences::Instance(store).setLevel(testLevelNum);
    } else {
        curLevel = Preferences::Instance(store).Level();
    }

    // A stored level outside the scene's range would index past the arrays;
    // build the nearest real level instead. The level list alone sets the
    // range: the spawn list may be empty when the player is not respawned.
    const int count = static_cast<int>(Levels.size());
    if (count == 0) throw ContentError("Levels is empty");
    if (curLevel < 1 || curLevel > count) {
        world().log().warning("level {} is out of range 1..{}; building level {}", curLevel, count,
                              std::clamp(curLevel, 1, count));
        curLevel = std::clamp(curLevel, 1, count);
    }
    const auto index = static_cast<std::size_t>(curLevel - 1);

    if (curLevel >= 11 && curLevel <= 20) {
        cam->farClipPlane = kGroup2FarClip;
        world().sceneSettings().fog = true;
    }

    if (Player && respawnPlayer) {
        if (index >= playerSpawns.size())
            throw ContentError(fmt::format("playerSpawns has no element for level {} (holds {})", curLevel,
                                           playerSpawns.size()));
        SceneNode& spawn = playerSpawns[index].require();
        Player->setPosition(spawn.position());
        Player->setRotation(spawn.rotation());
    }

    Levels[index]->setActive(true);

    world().log().info("level {}", Preferences::Instance(store).Level());
}
