/*
 * Drives an Animator through a three-state panel and checks what it does to the node's position
 * and scale and to the Image's alpha. SetUp registers a scene whose callback builds the node and
 * stores the pointers, and loading it there means they are set before a test body runs. The tests
 * change a parameter, let frames or seconds pass, then read the pose back.
 */
#include "platform/animation/Animator.h"
#include "platform/ui/Image.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct AnimatorTest : testing_support::EngineTest {
    Animator* anim = nullptr;
    SceneNode* panel = nullptr;
    Image* image = nullptr;
    void SetUp() override {
        world().registerScene("Panel", [this](World& w) {
            panel = &w.createNode("Panel");
            panel->setLocalPosition({100.0f, 50.0f, 0.0f});
            image = &panel->addComponent<Image>(glm::vec4(1.0f, 1.0f, 1.0f, 0.8f));
            anim = &panel->addComponent<Animator>();
            // Poses are relative to the node's own layout: Closed puts y at 50 - 200 = -150 and
            // alpha at 0.8 * 0 = 0. The number after the name is the tween time in seconds.
            anim->states = {{"Closed", 0.0, {{0.0f, -200.0f}, 0.5f, 0.0f}}, {"Open", 1.0, {{0.0f, 0.0f}, 1.0f, 1.0f}},
                            {"Flash", 0.5, {{0.0f, 0.0f}, 1.2f, 1.0f}}};
            // With no source state, Hit can lead out of Open. With no parameter, Flash moves on to
            // Open by itself.
            anim->transitions = {{"Closed", "Open", "IsOpen", true},
                                 {"Open", "Closed", "IsOpen", false},
                                 {"", "Flash", "Hit", true},
                                 {"Flash", "Open", "", true}};
        });
        world().loadSceneNow("Panel");
    }
};

TEST_F(AnimatorTest, StartsInItsEntryPoseAndTweensToTheNext) {
    EXPECT_EQ(anim->currentState(), "Closed");
    EXPECT_FLOAT_EQ(panel->localPosition().y, -150.0f);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    anim->SetBool("IsOpen", true);
    frames(1);
    EXPECT_EQ(anim->currentState(), "Open");
    runSeconds(0.5);
    // Half of Open's 1 s tween: y is -150 + 0.5 * 200 = -50 and alpha 0.5 * 0.8 = 0.4.
    EXPECT_NEAR(anim->progress(), 0.5f, 0.02f);
    EXPECT_NEAR(panel->localPosition().y, -50.0f, 5.0f);
    EXPECT_NEAR(image->color.a, 0.4f, 0.02f);
    runSeconds(0.6);
    EXPECT_FLOAT_EQ(panel->localPosition().y, 50.0f);
    EXPECT_FLOAT_EQ(panel->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(image->color.a, 0.8f);
}

TEST_F(AnimatorTest, TriggersAreUsedUpAndExitTransitionsWaitForThePose) {
    anim->SetBool("IsOpen", true);
    runSeconds(1.1);
    anim->SetTrigger("Hit");
    frames(1);
    EXPECT_EQ(anim->currentState(), "Flash");
    frames(1);
    EXPECT_EQ(anim->currentState(), "Flash");  // the trigger fired once
    // Longer than Flash's 0.5 s tween, so its exit transition has come due.
    runSeconds(0.6);
    EXPECT_EQ(anim->currentState(), "Open");
}

TEST_F(AnimatorTest, DisabledItFreezesWhereItIs) {
    anim->SetBool("IsOpen", true);
    // Stops in mid-tween, where an animator still running would go on moving y.
    runSeconds(0.3);
    const float y = panel->localPosition().y;
    anim->setEnabled(false);
    runSeconds(1.0);
    EXPECT_FLOAT_EQ(panel->localPosition().y, y);
    anim->SetBool("IsOpen", false);  // parameters still take values
    EXPECT_FALSE(anim->GetBool("IsOpen"));
}

}  // namespace
