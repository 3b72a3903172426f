#include "level/LevelManager.h"

#include "platform/core/World.h"
#include "progress/Preferences.h"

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
    // build the nearest real level instead.
    const int count = static_cast<int>(std::min(Levels.size(), playerSpawns.size()));
    if (count > 0 && (curLevel < 1 || curLevel > count)) {
        world().log().warning("level {} is out of range 1..{}; building level {}", curLevel, count,
                              std::clamp(curLevel, 1, count));
        curLevel = std::clamp(curLevel, 1, count);
    }

    if (curLevel >= 11 && curLevel <= 20) {
        cam->farClipPlane = kGroup2FarClip;
        world().sceneSettings().fog = true;
    }

    if (Player && respawnPlayer) {
        SceneNode& spawn = playerSpawns.at(static_cast<std::size_t>(curLevel - 1)).require();
        Player->setPosition(spawn.position());
        Player->setRotation(spawn.rotation());
    }

    Levels.at(static_cast<std::size_t>(curLevel - 1))->setActive(true);

    world().log().info("level {}", Preferences::Instance(store).Level());
}
