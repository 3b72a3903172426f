/*
 * Checks a turntable that spins by itself until a pointer drags it, and the drag axis behind it.
 * Each rotator test loads a one-node scene, queues pointer events and runs frames, since queued
 * events take effect when a frame runs. The pivot's rotation and the rotator's yaw are then
 * compared with angles worked out from pixels and frame time.
 */
#include "frontend/CameraRotator.h"
#include "platform/input/Input.h"
#include "platform/kits/TouchAxisInput.h"
#include "support/TestEngine.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

using namespace engine;

namespace {

struct CameraRotatorTest : testing_support::EngineTest {
    CameraRotator* rotator = nullptr;
    SceneNode* pivot = nullptr;
    void SetUp() override {
        // The pointers are filled when the scene is loaded, not when it is registered.
        world().registerScene("Turntable", [this](World& w) {
            pivot = &w.createNode("Pivot");
            rotator = &pivot->addComponent<CameraRotator>();
            rotator->speedRotator = 30.0f;
        });
        world().loadSceneNow("Turntable");
        frames(1);
    }
    float yawDegrees() const { return glm::degrees(glm::yaw(pivot->rotation())); }
    Input& input() { return engine_->input(); }
};

TEST_F(CameraRotatorTest, TurnsOnItsOwnWhileNobodyDrags) {
    const glm::quat before = pivot->rotation();
    frames(30);  // half a second at 30 degrees a second
    const float turned = glm::degrees(glm::angle(glm::inverse(before) * pivot->rotation()));
    EXPECT_NEAR(turned, 15.0f, 0.01f);
}

// The drag replaces the 30 degrees already turned instead of adding to them: the node goes to -2,
// not 28.
TEST_F(CameraRotatorTest, ADragSetsTheAngleFromYawAlone) {
    frames(60);  // 30 degrees on its own
    input().queuePointer(PointerPhase::Down, {100.0f, 100.0f});
    frames(1);
    // 10 pixels to the right: axis 1, so yaw 2 and the node at -2 degrees.
    input().queuePointer(PointerPhase::Move, {110.0f, 100.0f});
    frames(1);
    EXPECT_FLOAT_EQ(rotator->yaw, 2.0f);
    EXPECT_NEAR(yawDegrees(), -2.0f, 1e-3f);
    // 20 pixels back to the left is axis -2, so yaw falls by 4, from 2 to -2, and the node stands
    // at +2.
    input().queuePointer(PointerPhase::Move, {90.0f, 100.0f});
    frames(1);
    EXPECT_NEAR(rotator->yaw, -2.0f, 1e-4f);
    input().queuePointer(PointerPhase::Up, {90.0f, 100.0f});
    frames(1);
    // Lifted: it turns on its own again, on top of the drag's angle.
    EXPECT_NEAR(yawDegrees(), 2.0f + 0.5f, 1e-2f);
}

TEST_F(CameraRotatorTest, TheTouchAxisReadsOnlyAHeldDrag) {
    input().queuePointer(PointerPhase::Move, {50.0f, 50.0f});  // hovering, not pressed
    frames(1);
    EXPECT_EQ(TouchAxisInput::GetAxis(input(), "Mouse X"), 0.0f);
    // Moves within one frame add up: from (50, 50) to (70, 40) is (20, -10) pixels, read as 2 and
    // -1 at a tenth per pixel.
    input().queuePointer(PointerPhase::Down, {50.0f, 50.0f});
    input().queuePointer(PointerPhase::Move, {80.0f, 60.0f});
    input().queuePointer(PointerPhase::Move, {70.0f, 40.0f});
    frames(1);
    EXPECT_FLOAT_EQ(TouchAxisInput::GetAxis(input(), "Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(TouchAxisInput::GetAxis(input(), "Mouse Y"), -1.0f);
    EXPECT_EQ(TouchAxisInput::GetAxis(input(), "Horizontal"), 0.0f);
    frames(1);  // held still
    EXPECT_EQ(TouchAxisInput::GetAxis(input(), "Mouse X"), 0.0f);
}

}  // namespace
