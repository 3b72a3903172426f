// The bot's touches reach the level's controls as a player's do.
#include "autoplay/Fingers.h"

#include "controls/MobileInputRig.h"
#include "platform/core/World.h"
#include "platform/kits/KitInput.h"
#include "platform/kits/KitPlayer.h"
#include "platform/store/PrefsStore.h"
#include "progress/StoreKeys.h"
#include "support/TestEngine.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// Runs the real GamePlay scene at level 1. The store is filled before the scene starts, with two
// health kits and two grenades, so that one use shows as a count of 1.
class FingersTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        store().setInt(keys::level, 1);
        store().setInt(keys::healthKits, 2);
        store().setInt(keys::grenade, 2);
        startScene("GamePlay");
        frames(2);
    }
    autoplay::Fingers fingers() { return autoplay::Fingers(world(), engine_->ui()); }
};

TEST_F(FingersTest, TheStickFollowsThePushAndLetsGo) {
    auto hand = fingers();
    ASSERT_TRUE(hand.steer({0.0f, 1.0f}));
    // A touch is read back after a frame has run, so each change of the thumb is followed by one
    // before its check.
    frames(1);
    EXPECT_NEAR(KitInputSettings::joystickInputVector.y, 1.0f, 1e-4f);
    EXPECT_NEAR(KitInputSettings::joystickInputVector.x, 0.0f, 1e-4f);
    // The same hand moves the thumb without letting go first; half a push must arrive as half the
    // value, not as a full one.
    hand.steer({-0.5f, 0.0f});
    frames(1);
    EXPECT_NEAR(KitInputSettings::joystickInputVector.x, -0.5f, 1e-4f);
    // A zero push lets the stick go, and the vector must return to exactly zero, hence no
    // tolerance in the check.
    hand.steer({0.0f, 0.0f});
    frames(1);
    EXPECT_EQ(KitInputSettings::joystickInputVector, glm::vec2(0.0f));
}

TEST_F(FingersTest, AHiddenStickCannotBePushed) {
    world().findByPath(autoplay::kStickPath)->setActive(false);
    auto hand = fingers();
    EXPECT_FALSE(hand.canTouch(autoplay::kStickPath));
    EXPECT_FALSE(hand.steer({0.0f, 1.0f}));
    // A look drag turns the view a frame after it comes in, so two frames give a stray press time
    // to show.
    frames(2);
    EXPECT_EQ(KitInputSettings::joystickInputVector, glm::vec2(0.0f));
    EXPECT_EQ(KitInputSettings::touchPanelLook, glm::vec2(0.0f)) << "nor did the press turn the view";
}

TEST_F(FingersTest, TapsPressTheButtonsAndTheFireButtonIsHeld) {
    auto hand = fingers();
    auto* kit = world().findByTag("Player")->getComponent<KitPlayer>();
    // Leaves something to heal. The check for more than 50 proves a heal as long as the player
    // starts with 100 hit points or fewer.
    kit->applyDamage(50.0f);
    ASSERT_TRUE(hand.tap(autoplay::kHealthPath));
    frames(1);
    EXPECT_GT(kit->hitPoints, 50.0f) << "the health button used a kit";
    EXPECT_EQ(store().getInt(keys::healthKits), 1);

    ASSERT_TRUE(hand.tap(autoplay::kGrenadePath));
    frames(1);
    EXPECT_EQ(store().getInt(keys::grenade), 1) << "the grenade button threw one";

    auto* rig = world().findByTag("Player")->getComponent<MobileInputRig>();
    // Unlike a tap, this press lasts until holdFire(false), so both ends are checked on the rig's
    // flag.
    hand.holdFire(true);
    frames(1);
    EXPECT_TRUE(rig->setFire);
    hand.holdFire(false);
    frames(1);
    EXPECT_FALSE(rig->setFire);
}

TEST_F(FingersTest, LookDragsTurnTheView) {
    auto hand = fingers();
    SceneNode& player = *world().findByTag("Player");
    const glm::vec3 before = player.forward();
    hand.look({600.0f, 0.0f});  // a quarter turn to the right
    frames(1);
    EXPECT_EQ(player.forward(), before) << "the drag turns the view in the frame after the one it came in";
    frames(1);
    const glm::vec3 after = player.forward();
    // A dot product near 0 means a quarter turn but not to which side. The cross product tells
    // that: from north (0, 0, -1) to east (1, 0, 0) its y is -1, and a left turn would give +1.
    EXPECT_NEAR(glm::dot(before, after), 0.0f, 1e-3f);
    EXPECT_LT(glm::cross(before, after).y, -0.99f) << "turned right, seen from above";
}

}  // namespace
