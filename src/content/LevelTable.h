#pragma once
// The thirty levels: where the player starts and how many kills win each.
// Groups: 1-10 Elite Mission, 11-20 Royale Battle, 21-30 Combat Field.

#include <glm/vec3.hpp>

#include <array>
#include <string>

namespace content {

struct LevelInfo {
    int number;
    int killTarget;      // enemies to kill to complete the level
    glm::vec3 spawn;     // player start, metres
    float spawnYawDegrees;
};

inline constexpr int kLevelCount = 30;

const std::array<LevelInfo, kLevelCount>& levelTable();

// The group a level belongs to, as the menus name it.
const char* groupName(int level);
// The one-line briefing of a level, shown before it starts.
std::string briefingFor(int level);

}  // namespace content
