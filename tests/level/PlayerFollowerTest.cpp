/*
 * Places a companion and a player a chosen distance apart on a flat floor and watches the
 * companion follow. build() makes the scene, then the tests let frames pass and read the
 * follower's state, the current clip and the log. The follower acts in physics steps, so a test
 * waits for a step, not just a frame, before expecting movement.
 */
#include "level/PlayerFollower.h"
#include "platform/physics/Collider.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

using namespace engine;

namespace {

// A floor, a player marker and a companion standing on the floor at the origin.
struct PlayerFollowerTest : testing_support::EngineTest {
    SceneNode* player = nullptr;
    PlayerFollower* follower = nullptr;
    ClipPlayer* clips = nullptr;
    // Two seconds long, so that a clip still playing after three must be looping.
    std::shared_ptr<const AnimationClip> idle = std::make_shared<AnimationClip>(AnimationClip{"Idle", 2.0f});
    std::shared_ptr<const AnimationClip> walk = std::make_shared<AnimationClip>(AnimationClip{"Walk", 1.0f});

    void build(float playerDistance) {
        world().registerScene("Companion", [&](World& w) {
            auto& floor = w.createNode("Floor").addComponent<BoxCollider>();
            floor.setSize({200.0f, 1.0f, 200.0f});
            // A box one unit high centred at -0.5 has its top at y = 0.
            floor.setCenter({0.0f, -0.5f, 0.0f});
            player = &w.createNode("Player");
            // Same height as the companion, so the starting distance is exactly playerDistance.
            player->setPosition({playerDistance, 1.0f, 0.0f});
            SceneNode& mate = w.createNode("Companion");
            // A little above its standing height of 0.9, so it begins off the ground and has to
            // fall first.
            mate.setPosition({0.0f, 1.0f, 0.0f});
            auto& body = mate.addComponent<CharacterController>();
            body.setRadius(0.4f);
            body.setHeight(1.8f);
            clips = &mate.addComponent<ClipPlayer>();
            follower = &mate.addComponent<PlayerFollower>();
            follower->Idle = idle;
            follower->Walk = walk;
            follower->targetPlayer = *player;
        });
        world().loadSceneNow("Companion");
    }
    glm::vec3 at() { return follower->node().position(); }
    float distance() { return glm::distance(at(), player->position()); }
};

TEST_F(PlayerFollowerTest, StartsIdleOnLoop) {
    build(50.0f);
    frames(1);
    ASSERT_NE(clips->current(), nullptr);
    EXPECT_EQ(clips->current()->name, "Idle");
    runSeconds(3.0);
    EXPECT_TRUE(clips->isPlaying()) << "looping past its 2 s";
    EXPECT_EQ(follower->controller.get(), follower->node().getComponent<CharacterController>());
}

TEST_F(PlayerFollowerTest, WithinRangeItTurnsWalksAndArrivesForGood) {
    build(10.0f);
    frames(2);  // one physics step: not yet grounded, so gravity alone, over the step's 0.02 s
    EXPECT_FLOAT_EQ(follower->moveDirection.y, -follower->gravity * 0.02f);
    EXPECT_TRUE(logged().contains("Distance: 10"));
    EXPECT_TRUE(logged().contains("InSide Outer IF"));
    EXPECT_EQ(clips->current()->name, "Walk");
    runSeconds(2.0);
    EXPECT_TRUE(logged().contains("Inside Inner IF"));
    EXPECT_TRUE(follower->isNear);
    EXPECT_LE(distance(), PlayerFollower::kArriveDistance);
    EXPECT_EQ(clips->current()->name, "Idle");
    EXPECT_GT(glm::dot(follower->node().forward(), glm::vec3(1.0f, 0.0f, 0.0f)), 0.99f) << "faces the player";
    EXPECT_NEAR(at().y, 0.9f, 0.02f) << "walks on the floor (half its 1.8 m height above it)";

    player->setPosition(player->position() + glm::vec3(15.0f, 0.0f, 0.0f));
    const glm::vec3 arrivedAt = at();
    // Cleared so that the check below sees only what is logged after arrival.
    logged().clear();
    runSeconds(2.0);
    EXPECT_EQ(at(), arrivedAt) << "an arrived companion never follows again";
    EXPECT_FALSE(logged().contains("InSide Outer IF"));
    EXPECT_TRUE(follower->isNear);
}

TEST_F(PlayerFollowerTest, BeyondItsRangeItOnlyLogs) {
    build(30.0f);
    frames(1);
    // Taken after the first frame, so it already includes the Idle played at the start.
    const int idleStarts = clips->timesStarted();
    runSeconds(1.0);
    EXPECT_TRUE(logged().contains("Distance: 30"));
    EXPECT_FALSE(logged().contains("InSide Outer IF"));
    // The height is compared too: the companion still hangs 0.1 above its standing height, so out
    // of range it is not moved at all, not even by gravity.
    EXPECT_EQ(at(), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_FALSE(follower->isNear);
    EXPECT_EQ(clips->timesStarted(), idleStarts);
}

TEST_F(PlayerFollowerTest, CloseByItArrivesAtOnceAndReplaysIdle) {
    build(2.9f);
    frames(2);  // the first physics step
    EXPECT_TRUE(follower->isNear);
    EXPECT_EQ(clips->current()->name, "Idle");
    // The starting Idle loops, while the one played on arrival runs once, which tells the two
    // apart.
    EXPECT_EQ(clips->wrapMode, WrapMode::Once);
    const int starts = clips->timesStarted();
    // Enough frames for at least one more physics step.
    frames(3);
    EXPECT_GT(clips->timesStarted(), starts) << "idle again every physics step";
    EXPECT_EQ(at(), glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace
