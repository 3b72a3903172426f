#include "platform/kits/EnemyMotion.h"

#include "platform/core/SceneNode.h"
#include "support/TestEngine.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <ostream>
#include <string>

using namespace engine;

namespace {

// An enemy at the origin facing -Z turns towards a point 10 m away, `offset`
// degrees round (positive: to its left), at 90 degrees a second for 0.1 s.
struct TurnCase {
    const char* name;
    float offset;    // degrees
    float yawAfter;  // degrees, where it faces afterwards
    float left;      // degrees still to go
    bool untouched;  // its transform not set at all

    friend void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }
};

class EnemyTurnTest : public testing_support::EngineTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(EnemyTurnTest, TurnsAtMostItsStepAndLeavesAFacingEnemyAlone) {
    const TurnCase& c = GetParam();
    SceneNode& enemy = world().createNode("Enemy");
    const glm::quat before = enemy.rotation();
    const float a = glm::radians(c.offset);
    const glm::vec3 target{-10.0f * std::sin(a), 0.0f, -10.0f * std::cos(a)};

    const float left = turnTowards(enemy, target, 90.0f, 0.1f);

    EXPECT_NEAR(left, c.left, 1e-4f);
    const glm::vec3 ahead = enemy.forward();
    EXPECT_NEAR(glm::degrees(std::atan2(-ahead.x, -ahead.z)), c.yawAfter, 1e-3f);
    if (c.untouched) {
        EXPECT_EQ(enemy.rotation(), before) << "a set would mark the node moved for the physics";
    }
}

INSTANTIATE_TEST_SUITE_P(Turns, EnemyTurnTest,
                         ::testing::Values(TurnCase{"facing it", 0.0f, 0.0f, 0.0f, true},
                                           TurnCase{"a hair off", 0.005f, 0.0f, 0.005f, true},
                                           TurnCase{"within a step, left", 5.0f, 5.0f, 0.0f, false},
                                           TurnCase{"beyond a step, left", 30.0f, 9.0f, 21.0f, false},
                                           TurnCase{"beyond a step, right", -30.0f, -9.0f, 21.0f, false},
                                           TurnCase{"behind, a little right", -170.0f, -9.0f, 161.0f, false}),
                         [](const auto& param) { return std::string("case") + std::to_string(param.index); });

}  // namespace
