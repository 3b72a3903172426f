// The thirty levels as authored in the level scene.

#include "content/LevelTable.h"
#include "level/EnemyLeft.h"
#include "support/TestEngine.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <vector>

using namespace engine;

namespace {

constexpr float kMinEnemySpacing = 2.0f;  // metres

struct LevelContentTest : testing_support::EngineTest {};

void collectEnemies(SceneNode& node, std::vector<SceneNode*>& out) {
    if (node.tag() == EnemyLeft::kEnemyTag) out.push_back(&node);
    for (auto* child : node.children()) collectEnemies(*child, out);
}

TEST_F(LevelContentTest, NoTwoEnemiesOfALevelStandWithinTwoMetres) {
    startScene("GamePlay");
    for (const content::LevelInfo& info : content::levelTable()) {
        SCOPED_TRACE(info.number);
        SceneNode* root = world().findByPath(fmt::format("Levels/Level{}", info.number));
        ASSERT_NE(root, nullptr);
        std::vector<SceneNode*> enemies;
        collectEnemies(*root, enemies);
        EXPECT_GT(static_cast<int>(enemies.size()), info.killTarget) << "enough enemies to win";
        for (std::size_t a = 0; a < enemies.size(); ++a)
            for (std::size_t b = a + 1; b < enemies.size(); ++b)
                EXPECT_GE(glm::distance(enemies[a]->position(), enemies[b]->position()), kMinEnemySpacing)
                    << enemies[a]->name() << " and " << enemies[b]->name();
    }
}

}  // namespace
