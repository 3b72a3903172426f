// The Animator posing a rig: states pick clips, speed blends two of them,
// one-shot clips hand back when done, the node itself is never moved.

#include "platform/animation/Animator.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr float kPi = 3.14159265f;

// One joint turning about z: each clip takes it from 0 to its own angle.
ClipChannel turnTo(float degrees, float seconds) {
    const glm::quat end = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
    return {0, ChannelPath::Rotation, false, {0.0f, seconds}, {{0, 0, 0, 1}, {end.x, end.y, end.z, end.w}}};
}

std::shared_ptr<const Rig> makeRig() {
    auto rig = std::make_shared<Rig>();
    rig->joints = {{"Arm", -1, {}, glm::mat4(1.0f)}};
    rig->clips = {{"Stand", 1.0f, {turnTo(0.0f, 1.0f)}},
                  {"Walk", 1.0f, {turnTo(40.0f, 1.0f)}},
                  {"Run", 0.5f, {turnTo(80.0f, 0.5f)}},
                  {"Hit", 0.5f, {turnTo(-30.0f, 0.5f)}},
                  {"Death", 1.0f, {turnTo(90.0f, 1.0f)}}};
    return rig;
}

struct AnimatorRigTest : testing_support::EngineTest {
    Animator* anim = nullptr;
    SceneNode* body = nullptr;
    void SetUp() override {
        world().registerScene("Body", [this](World& w) {
            body = &w.createNode("Body");
            body->setLocalPosition({3.0f, 0.0f, 4.0f});
            anim = &body->addComponent<Animator>();
            anim->rig = makeRig();
            anim->states = {{"Idle", 0.0, {}}, {"Move", 0.0, {}}, {"Hurt", 0.0, {}}, {"Dead", 0.5, {}}};
            anim->motions = {{"Idle", "Stand", true, "", "", 0.0f, 1.0f},
                             {"Move", "Walk", true, "Run", "Speed", 1.0f, 3.0f},
                             {"Hurt", "Hit", false, "", "", 0.0f, 1.0f},
                             {"Dead", "Death", false, "", "", 0.0f, 1.0f}};
            anim->transitions = {{"", "Dead", "Dead", true},
                                 {"", "Hurt", "Hit", true},
                                 {"Hurt", "Idle", "", true},
                                 {"Idle", "Move", "Moving", true},
                                 {"Move", "Idle", "Moving", false}};
        });
        world().loadSceneNow("Body");
    }
    // The joint's turn about z, in degrees, as the renderer would skin it.
    float angle() const {
        const glm::mat4& m = anim->skin().at(0);
        return glm::degrees(std::atan2(m[0][1], m[0][0]));
    }
};

TEST_F(AnimatorRigTest, PosesTheJointsAndNeverTheNode) {
    ASSERT_EQ(anim->skin().size(), 1u);  // posed from awake on
    body->setLocalPosition({10.0f, 0.0f, -2.0f});  // the game walks it
    anim->SetBool("Moving", true);
    anim->SetFloat("Speed", 1.0f);
    runSeconds(0.5);
    EXPECT_EQ(anim->currentState(), "Move");
    EXPECT_EQ(body->localPosition(), glm::vec3(10.0f, 0.0f, -2.0f));
    EXPECT_EQ(body->localScale(), glm::vec3(1.0f));
    EXPECT_NEAR(angle(), 20.0f, 1.5f);  // halfway through Walk
}

TEST_F(AnimatorRigTest, SpeedBlendsWalkIntoRunInOnePhase) {
    anim->SetBool("Moving", true);
    struct Case {
        float speed;
        float expected;  // degrees a quarter through the cycle
    };
    // A quarter of the way: Walk is at 10 degrees, Run at 20.
    for (const Case c : {Case{0.5f, 10.0f}, Case{1.0f, 10.0f}, Case{2.0f, 15.0f}, Case{3.0f, 20.0f}, Case{9.0f, 20.0f}}) {
        anim->SetBool("Moving", false);
        frames(1);
        anim->SetBool("Moving", true);
        anim->SetFloat("Speed", c.speed);
        frames(1);  // enters Move
        ASSERT_EQ(anim->currentState(), "Move");
        // The blended cycle lasts between the clips' lengths: 1 s at walk, 0.5 s at run.
        const float weight = std::clamp((c.speed - 1.0f) / 2.0f, 0.0f, 1.0f);
        const double cycle = 1.0 + (0.5 - 1.0) * weight;
        const double quarter = cycle / 4.0;
        const double start = anim->clipTime();
        while (anim->clipTime() - start < quarter - kFrame / 2) frames(1);
        EXPECT_NEAR(angle(), c.expected, 1.5f) << "speed " << c.speed;
    }
}

TEST_F(AnimatorRigTest, AOnceClipPlaysToItsEndBeforeHandingBack) {
    runSeconds(0.2);
    anim->SetTrigger("Hit");
    frames(1);
    EXPECT_EQ(anim->currentState(), "Hurt");
    runSeconds(0.3);  // the cross-fade is long over, the clip is not
    EXPECT_EQ(anim->currentState(), "Hurt");
    EXPECT_LT(angle(), -10.0f);
    runSeconds(0.3);
    EXPECT_EQ(anim->currentState(), "Idle");
}

TEST_F(AnimatorRigTest, DeathFadesInAndHoldsItsLastPose) {
    anim->SetBool("Dead", true);
    anim->SetTrigger("Hit");  // the same frame's hit loses to the death
    frames(1);
    EXPECT_EQ(anim->currentState(), "Dead");
    runSeconds(0.25);
    // Half faded in from the standing pose, a quarter into the clip.
    EXPECT_LT(angle(), 22.5f);
    EXPECT_GT(angle(), 5.0f);
    runSeconds(5.0);
    EXPECT_EQ(anim->currentState(), "Dead");
    EXPECT_NEAR(angle(), 90.0f, 0.1f);
    EXPECT_NEAR(anim->jointsInModel().at(0)[1][0], -1.0f, 1e-3f);  // the arm's up axis points along -x
    (void)kPi;
}

TEST_F(AnimatorRigTest, AMotionNamingAMissingClipIsBadContent) {
    anim->motions[1].fastClip = "Sprint";
    anim->SetBool("Moving", true);
    EXPECT_THROW(anim->update(), ContentError);
}

}  // namespace
