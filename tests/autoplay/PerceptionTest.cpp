// What the bot may know of the enemies: sight through the camera and the
// physics world, and its memory of it.
#include "autoplay/Perception.h"

#include "level/EnemyLeft.h"
#include "platform/core/World.h"
#include "platform/kits/KitNpc.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/kits/KitTestSupport.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <optional>

using namespace engine;

namespace {

// Eyes 1.6 m up at the origin looking down -Z, a 60 degree camera with a 50 m far clip.
// The kit's hooks recorded, not the game's: an enemy can die with no level round it.
class PerceptionTest : public kit_testing::KitTest {
protected:
    // The eyes keep their default rotation, which looks down -Z, so a negative z in the tests is
    // ahead. The far clip is fixed at 50 m for the row that puts an enemy at 60 m.
    PerceptionTest() {
        eyes = &world().createNode("Eyes");
        eyes->setPosition({0.0f, 1.6f, 0.0f});
        camera = &eyes->addComponent<Camera>();
        camera->farClipPlane = 50.0f;
    }
    // The tag marks the node as an enemy and the capsule gives it a body. With the node at y = 0.9
    // the 1.8 m capsule reaches from the floor to 1.8 m, 0.2 m above the eyes.
    SceneNode& enemy(glm::vec3 at) {
        SceneNode& e = world().createNode("Enemy");
        e.setTag(std::string(EnemyLeft::kEnemyTag));
        e.setPosition(at);
        auto& body = e.addComponent<CapsuleCollider>();
        body.setRadius(0.4f);
        body.setHeight(1.8f);
        return e;
    }
    // Carries no enemy tag, so it can block a line of sight without being reported itself.
    void wall(glm::vec3 centre, glm::vec3 size) {
        SceneNode& w = world().createNode("Wall");
        w.setPosition(centre);
        w.addComponent<BoxCollider>().setSize(size);
    }

    SceneNode* eyes = nullptr;
    Camera* camera = nullptr;
};

TEST_F(PerceptionTest, AnEnemyCountsAsSeenOnlyInViewAndInSight) {
    struct Case {
        const char* name;
        glm::vec3 enemy;  // its node: the chest, 0.9 m above the feet
        std::optional<glm::vec3> wallCentre;
        glm::vec3 wallSize{0.0f};
        bool seen;
    };
    // Two rows in numbers. The post is 0.2 m wide at 5 m and hides about 0.2 m either side of the
    // centre at 10 m, less than the body's 0.4 m radius, so the shoulders show. At 0.85 m the
    // chest is 0.7 m below the eyes, some 39 degrees down, past the 30 degrees that half the view
    // covers, yet the enemy must be noticed.
    const Case cases[] = {
        {"ahead in the open", {0.0f, 0.9f, -10.0f}, std::nullopt, {}, true},
        {"behind the camera", {0.0f, 0.9f, 10.0f}, std::nullopt, {}, false},
        {"off to the side, outside the view", {10.0f, 0.9f, -2.0f}, std::nullopt, {}, false},
        {"past the far clip", {0.0f, 0.9f, -60.0f}, std::nullopt, {}, false},
        {"behind a wall", {0.0f, 0.9f, -10.0f}, glm::vec3(0.0f, 1.5f, -5.0f), {6.0f, 3.0f, 0.3f}, false},
        {"head over a low wall", {0.0f, 0.9f, -10.0f}, glm::vec3(0.0f, 0.6f, -5.0f), {6.0f, 1.2f, 0.3f}, true},
        {"shoulder past a post", {0.0f, 0.9f, -10.0f}, glm::vec3(0.0f, 1.5f, -5.0f), {0.2f, 3.0f, 0.2f}, true},
        {"at arm's length, its chest below the view", {0.0f, 0.9f, -0.85f}, std::nullopt, {}, true},
        {"at arm's length to one side", {0.5f, 0.9f, -0.7f}, std::nullopt, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneNode& e = enemy(c.enemy);
        if (c.wallCentre) wall(*c.wallCentre, c.wallSize);
        frames(1);
        const auto seen = autoplay::lookAround(world(), *eyes, *camera);
        ASSERT_EQ(seen.size(), c.seen ? 1u : 0u);
        if (c.seen) {
            EXPECT_EQ(seen.front().enemy.get(), &e);
        }
        // The rows share one world. Everything but the eyes is removed and a frame run, or a wall
        // or enemy left over would change the count in the next row.
        for (SceneNode* n : world().roots())
            if (n != eyes) n->destroy();
        frames(1);
    }
}

TEST_F(PerceptionTest, TheNearestSeenComesFirstAndTheFarOneStaysBehindItsCover) {
    enemy({3.0f, 0.9f, -20.0f});
    // Created second but expected first, so the result has to be sorted by distance rather than
    // follow the order of creation.
    SceneNode& near = enemy({-1.0f, 0.9f, -8.0f});
    SceneNode& hidden = enemy({0.0f, 0.9f, -30.0f});
    // The wall is 4 m wide and 4 m in front of the hidden enemy, so it covers that whole body,
    // while the other two stand nearer than the wall and are untouched by it.
    wall({0.0f, 1.5f, -26.0f}, {4.0f, 3.0f, 0.3f});
    frames(1);
    const auto seen = autoplay::lookAround(world(), *eyes, *camera);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].enemy.get(), &near);
    EXPECT_LT(seen[0].distance, seen[1].distance);
    for (const auto& s : seen) EXPECT_NE(s.enemy.get(), &hidden);
}

TEST_F(PerceptionTest, MemoryKeepsTheLastSpotUntilItIsTooOld) {
    SceneNode& e = enemy({0.0f, 0.9f, -10.0f});
    frames(1);
    autoplay::Memory memory;
    memory.saw(autoplay::lookAround(world(), *eyes, *camera), 1.0);
    e.setPosition({5.0f, 0.9f, 10.0f});  // walked off behind the camera
    frames(1);
    // This look finds nobody, and an empty look must not wipe what was remembered at 1.0.
    memory.saw(autoplay::lookAround(world(), *eyes, *camera), 2.0);
    // Takes the time now and the greatest age allowed. At 3.0 the sighting is 2 s old and is kept;
    // at 7.0 it is 6 s old, over the limit of 5.
    const auto* spot = memory.latest(3.0, 5.0);
    ASSERT_NE(spot, nullptr);
    EXPECT_FLOAT_EQ(spot->where.z, -10.0f) << "where it was seen, not where it went";
    EXPECT_EQ(memory.latest(7.0, 5.0), nullptr);
}

TEST_F(PerceptionTest, AnEnemyThatDiesOutOfSightIsStillLookedFor) {
    SceneNode& e = enemy({0.0f, 0.9f, -10.0f});
    auto& npc = e.addComponent<KitNpc>();
    frames(1);
    autoplay::Memory memory;
    memory.saw(autoplay::lookAround(world(), *eyes, *camera), 1.0);
    eyes->setRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f)));  // looking away
    // Damage equal to its whole health kills it in one blow, and the eyes are turned away
    // beforehand so that the death goes unseen.
    npc.applyDamage(npc.health);
    frames(1);
    ASSERT_TRUE(npc.isDead());
    memory.forgetFallen(world(), *eyes, *camera);
    EXPECT_NE(memory.latest(2.0, 5.0), nullptr) << "nobody saw it fall";
    // The identity rotation, w first, faces the eyes down -Z again. The same forgetFallen call now
    // gives the other answer, and at 1 s old the sighting is not dropped for its age.
    eyes->setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    memory.forgetFallen(world(), *eyes, *camera);
    EXPECT_EQ(memory.latest(2.0, 5.0), nullptr) << "seen lying there";
}

// Seen falling with only its head over a low wall: as much of it as it was seen by standing.
TEST_F(PerceptionTest, AnEnemySeenFallingBehindALowWallIsForgotten) {
    SceneNode& e = enemy({0.0f, 0.9f, -10.0f});
    // The wall's top is at 1.4 m. Halfway to the enemy the line from the eyes at 1.6 m to the
    // chest at 0.9 m is at 1.25 m and is blocked; the line to the head at 1.8 m is at 1.7 m and
    // passes over.
    wall({0.0f, 0.7f, -5.0f}, {6.0f, 1.4f, 0.3f});  // over the line to the chest, under the one to the head
    auto& npc = e.addComponent<KitNpc>();
    frames(1);
    autoplay::Memory memory;
    memory.saw(autoplay::lookAround(world(), *eyes, *camera), 1.0);
    ASSERT_NE(memory.latest(1.0, 5.0), nullptr) << "its head is in sight";
    npc.applyDamage(npc.health);
    frames(1);
    ASSERT_TRUE(npc.isDead());
    // The eyes have not moved since the sighting, so a check of the chest alone would keep the
    // spot and leave the bot watching for a dead enemy.
    memory.forgetFallen(world(), *eyes, *camera);
    EXPECT_EQ(memory.latest(2.0, 5.0), nullptr) << "seen falling where it stood: nobody to watch for there";
}

}  // namespace
