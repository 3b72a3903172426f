/*
 * Checks eulerDegrees, slerpClamped and angleDegrees against rotations and angles worked out by
 * hand.
 */
#include "platform/math/Rotation.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// q and -q are the same rotation, so the dot product may be 1 or -1 and its size is compared.
void expectSameRotation(const glm::quat& a, const glm::quat& b) {
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-6f);
}

TEST(RotationTest, EulerAnglesTurnAboutZThenXThenY) {
    const glm::quat x = glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0));
    const glm::quat y = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    const glm::quat z = glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 0, 1));
    // In a quaternion product the right-hand factor turns first, so y * x * z starts with Z.
    expectSameRotation(eulerDegrees({20.0f, 30.0f, 40.0f}), y * x * z);
    // Not the other orders.
    EXPECT_LT(std::abs(glm::dot(eulerDegrees({20.0f, 30.0f, 40.0f}), z * x * y)), 0.9999f);
}

TEST(RotationTest, SlerpClampsItsFactorAndTakesTheShorterArc) {
    const glm::quat a = eulerDegrees({0.0f, 10.0f, 0.0f});
    const glm::quat b = eulerDegrees({0.0f, 50.0f, 0.0f});
    expectSameRotation(slerpClamped(a, b, -1.0f), a);
    expectSameRotation(slerpClamped(a, b, 2.0f), b);
    expectSameRotation(slerpClamped(a, b, 0.5f), eulerDegrees({0.0f, 30.0f, 0.0f}));
    // -b turns as b does, but its dot product with a is negative; without a change of sign the
    // blend would take the long way round and miss 30 degrees.
    expectSameRotation(slerpClamped(a, -b, 0.5f), eulerDegrees({0.0f, 30.0f, 0.0f}));
}

TEST(RotationTest, AnglesBetweenDirections) {
    EXPECT_FLOAT_EQ(angleDegrees({0, 0, -1}, {0, 0, -1}), 0.0f);
    EXPECT_FLOAT_EQ(angleDegrees({0, 0, -1}, {0, 0, 1}), 180.0f);
    EXPECT_FLOAT_EQ(angleDegrees({0, 0, -1}, {3, 0, 0}), 90.0f);
    // A zero vector has no direction; the answer is 0, not NaN.
    EXPECT_FLOAT_EQ(angleDegrees({0, 0, 0}, {1, 0, 0}), 0.0f);
}

}  // namespace
