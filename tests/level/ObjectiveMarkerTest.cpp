// The HUD's pointer to the mission's place: it turns with the view, tells the
// distance, and is hidden where there is no place to go.

#include "level/MissionAI.h"
#include "level/ObjectiveMarker.h"
#include "platform/store/PrefsStore.h"
#include "progress/StoreKeys.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>

using namespace engine;

namespace {

struct ObjectiveMarkerTest : testing_support::EngineTest {
    void play(int level) {
        store().setInt(keys::level, level);
        store().setInt(keys::privacyAccepted, 1);
        startScene("GamePlay");
        frames(2);
    }
    Image& pointer() { return *at("HUD/GamePlayPanel/Objective/Pointer").getComponent<Image>(); }
    std::string distance() { return at("HUD/GamePlayPanel/Objective/Distance").getComponent<Text>()->text; }
    bool shown() { return at("HUD/GamePlayPanel/Objective/Pointer").activeInHierarchy(); }
};

TEST_F(ObjectiveMarkerTest, PointsAtTheGoalAsTheViewTurnsAndTellsHowFar) {
    play(4);  // the dockyard: a goal against the clock
    ASSERT_TRUE(shown());
    SceneNode& player = *world().findByTag("Player");
    const SceneNode& goal = *world().findByTag(ObjectiveMarker::kObjectiveTag);
    struct Case {
        const char* what;
        float offDegrees;  // the goal this far to the right of straight ahead
    };
    for (const Case c : {Case{"ahead", 0.0f}, Case{"on the right", 90.0f}, Case{"on the left", -90.0f},
                         Case{"behind and to the right", 150.0f}}) {
        SCOPED_TRACE(c.what);
        // Face the goal, then turn away from it by offDegrees (a turn to the left puts it on the right).
        glm::vec3 to = goal.position() - player.position();
        to.y = 0.0f;
        const float facing = std::atan2(-to.x, -to.z);  // yaw of the way to the goal, -z ahead
        player.setRotation(glm::angleAxis(facing + glm::radians(c.offDegrees), glm::vec3(0.0f, 1.0f, 0.0f)));
        frames(1);
        // The picture turns anticlockwise: a goal on the right points it clockwise.
        EXPECT_NEAR(pointer().rotation, -c.offDegrees, 1.0f);
    }
    const glm::vec3 eyes = world().findByPath("Player/MainCamera")->position();
    const float metres = glm::length(glm::vec2(goal.position().x - eyes.x, goal.position().z - eyes.z));
    EXPECT_EQ(distance(), std::to_string(static_cast<int>(std::lround(metres))) + " m");
}

TEST_F(ObjectiveMarkerTest, HiddenWithNoPlaceToGoAndOnceTheBombIsPlanted) {
    play(3);  // the forest clearing: marked men to shoot, no place to reach
    EXPECT_FALSE(shown());
    play(5);  // the airfield: the bomb's square
    EXPECT_TRUE(shown());
    SceneNode* carried = world().findByName(MissionAI::kCarriedBombName);
    ASSERT_NE(carried, nullptr);
    carried->setActive(false);  // as planting it takes it from the square's edge
    frames(1);
    EXPECT_FALSE(shown());
}

}  // namespace
