// The shipped levels' enemies walking their real geometry: alarmed soldiers
// searching towards the player, raiders patrolling or wandering, for some
// seconds, none of them ever inside a solid piece.

#include "content/levels/LevelLibrary.h"
#include "content/levels/LevelNavigation.h"
#include "level/EnemyLeft.h"
#include "platform/kits/KitNpc.h"
#include "platform/store/PrefsStore.h"
#include "progress/StoreKeys.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <map>

using namespace engine;

namespace {

// The offset from the centre is turned back by the box's rotation, so turned and upright boxes are
// tested alike. Strict comparisons leave a point on a face outside: in a box 4 m wide, 1.9 m from
// the centre gives -0.1 and counts, 2.0 m gives 0 and does not, so feet resting on a top face are
// no hit.
bool inside(const glm::vec3& point, const NavBox& b) {
    const glm::vec3 local = glm::inverse(b.rotation) * (point - b.centre);
    const glm::vec3 d = glm::abs(local) - b.size * 0.5f;
    return d.x < 0.0f && d.y < 0.0f && d.z < 0.0f;
}

// The walk takes the node itself and then its whole subtree, so an enemy nested under another node
// is still found.
void collectEnemies(SceneNode& node, std::vector<SceneNode*>& out) {
    if (node.tag() == EnemyLeft::kEnemyTag) out.push_back(&node);
    for (auto* child : node.children()) collectEnemies(*child, out);
}

struct LevelEnemyWalkTest : testing_support::EngineTest {};

TEST_F(LevelEnemyWalkTest, AlarmedAndPatrollingEnemiesNeverEnterTheLevelsSolids) {
    constexpr double kSeconds = 8.0;
    for (int number : {1, 15, 30}) {
        const content::LevelData& level = content::levelLibrary()[static_cast<std::size_t>(number - 1)];
        SCOPED_TRACE(level.file);
        store().setInt(keys::level, number);
        store().setInt(keys::levelUnlock, number);
        startScene("GamePlay");
        frames(2);
        SceneNode* root = world().findByPath(fmt::format("Levels/Level{}", number));
        ASSERT_NE(root, nullptr);
        std::vector<SceneNode*> enemies;
        collectEnemies(*root, enemies);
        ASSERT_FALSE(enemies.empty());
        // Every soldier hears where the player is: they all set off round whatever is in the way.
        const glm::vec3 player = world().findByTag("Player")->position();
        for (SceneNode* e : enemies)
            if (auto* soldier = e->getComponent<KitNpc>()) soldier->Alert(player);
        // Taken before the next frame runs, so the distance measured at the end covers the whole
        // walk.
        std::map<SceneNode*, glm::vec3> start;
        for (SceneNode* e : enemies) start[e] = e->position();

        const std::vector<NavBox> solids = content::levelNavInput(level).solids;
        int framesInside = 0;
        // Positions are tested after each frame, not just at the end, so an enemy that cuts
        // through a corner and comes out again is caught.
        for (double t = 0.0; t < kSeconds; t += kFrame) {
            frames(1);
            for (SceneNode* e : enemies)
                if (e->activeInHierarchy())
                    for (const NavBox& s : solids)
                        if (inside(e->position(), s)) {
                            ADD_FAILURE() << e->name() << " inside a solid at " << e->position().x << ", "
                                          << e->position().y << ", " << e->position().z;
                            ++framesInside;
                        }
            // The whole frame is reported first; walking on would repeat the same failure frame
            // after frame.
            if (framesInside > 0) break;
        }
        float moved = 0.0f;
        // Straight-line distance from the start, so a patroller back where it began adds little;
        // one enemy past 3 m is enough.
        for (SceneNode* e : enemies) moved = std::max(moved, glm::distance(start[e], e->position()));
        EXPECT_GT(moved, 3.0f) << "somebody walked";
    }
}

}  // namespace
