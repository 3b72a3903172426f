// Where a player is out of an enemy's line of fire.
#include "autoplay/Cover.h"

#include "autoplay/Route.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/Collider.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace engine;

namespace {

// A 40 m floor; the enemy stands 15 m north of the player.
class CoverTest : public testing_support::EngineTest {
protected:
    // Puts the same box into the physics world and into the list the nav mesh is built from, so
    // that what blocks a shot and what blocks a path agree.
    void solid(const glm::vec3& centre, const glm::vec3& size) {
        SceneNode& n = world().createNode("Solid");
        n.setPosition(centre);
        n.addComponent<BoxCollider>().setSize(size);
        boxes.push_back(NavBox{centre, size});
    }
    // Builds from the boxes gathered so far, so each solid() a test needs has to come before it.
    // The frame run here steps the engine once before a test asks about lines of fire.
    std::unique_ptr<NavMesh> mesh() {
        std::string error;
        auto m = NavMesh::build(boxes, {}, NavSettings{}, error);
        EXPECT_TRUE(m) << error;
        frames(1);
        return m;
    }
    // Centre at -0.1 and 0.2 thick puts the floor's top at y = 0, the height of the player's and
    // the enemy's points.
    void SetUp() override { solid({0.0f, -0.1f, 0.0f}, {40.0f, 0.2f, 40.0f}); }

    std::vector<NavBox> boxes;
    const glm::vec3 player{0.0f, 0.0f, 0.0f};
    const glm::vec3 enemy{0.0f, 0.0f, -15.0f};
};

TEST_F(CoverTest, OpenGroundOffersNone) {
    const auto m = mesh();
    EXPECT_TRUE(autoplay::inLineOfFire(world(), player, enemy));
    EXPECT_FALSE(autoplay::coverFrom(world(), *m, player, enemy));
}

TEST_F(CoverTest, TheNearestSpotBehindAWallIsChosen) {
    // A wall 2 m tall and 4 m wide, 4 m to the player's east, facing the enemy.
    solid({4.0f, 1.0f, -1.5f}, {4.0f, 2.0f, 0.4f});
    const auto m = mesh();
    // The wall runs from x = 2 to x = 6, so the line along x = 0 passes its west end and the
    // player starts exposed.
    EXPECT_TRUE(autoplay::inLineOfFire(world(), player, enemy));
    const auto cover = autoplay::coverFrom(world(), *m, player, enemy);
    ASSERT_TRUE(cover);
    EXPECT_FALSE(autoplay::inLineOfFire(world(), *cover, enemy));
    EXPECT_GT(cover->z, -1.5f) << "on the player's side of the wall";
    EXPECT_LE(engine::planeDistance(*cover, player), autoplay::kCoverSearch + 1.0f);
    // The enemy is given as level x and z, 15 m off: inside the 45 m reach it would count, so the
    // 0 here comes from the wall.
    EXPECT_EQ(autoplay::exposure(world(), *cover, {{enemy.x, enemy.z}}, 45.0f), 0);
    EXPECT_EQ(autoplay::exposure(world(), player, {{enemy.x, enemy.z}}, 45.0f), 1);
    EXPECT_EQ(autoplay::exposure(world(), player, {{enemy.x, enemy.z}}, 10.0f), 0) << "too far off to count";
}

}  // namespace
