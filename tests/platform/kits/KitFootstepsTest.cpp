// Footsteps: from the distance walked, with the sound of the ground under the feet.
#include "platform/kits/KitFootsteps.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/ClipSynth.h"
#include "platform/physics/Collider.h"
#include "platform/render/Primitive.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

constexpr float kWalk = 4.5f;  // the player's walking and running speeds, metres per second
constexpr float kRun = 7.0f;

// Counts the steps over a distance walked in equal slices, one per frame: 4.5 m/s at 60 frames a
// second is 0.075 m a call, about 400 calls for 30 m.
int stepsOver(float metres, float speed, double frame) {
    StepCounter counter;
    int steps = 0;
    const auto perFrame = static_cast<float>(speed * frame);
    for (float walked = 0.0f; walked < metres; walked += perFrame) steps += counter.advance(perFrame, static_cast<float>(frame));
    return steps;
}

TEST(StepCounter, StepsComeFromTheDistanceWalkedAtAPersonsCadence) {
    const struct Case {
        float speed;
        double frame;
    } cases[] = {{kWalk, 1.0 / 60.0}, {kWalk, 1.0 / 30.0}, {kRun, 1.0 / 60.0}, {kRun, 1.0 / 20.0}, {2.0f, 1.0 / 60.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " m/s at " << 1.0 / c.frame << " fps");
        const float metres = 30.0f;
        const float stride = StepCounter::strideAt(c.speed);
        // Within one step, since the distance seldom ends on a whole stride and the last slice can
        // carry it a little past 30 m.
        EXPECT_NEAR(stepsOver(metres, c.speed, c.frame), metres / stride, 1.0) << "the frame rate does not matter";
        // Speed over stride gives the beat; these bounds keep the strides that strideAt picks
        // within a human range at 2, 4.5 and 7 m/s alike.
        const float cadence = c.speed / stride;  // steps per second
        EXPECT_GT(cadence, 1.2f);
        EXPECT_LT(cadence, 3.2f);
    }
    EXPECT_GT(kRun / StepCounter::strideAt(kRun), kWalk / StepCounter::strideAt(kWalk)) << "a run beats faster";

    StepCounter still;
    int steps = 0;
    // 600 frames are ten seconds of standing still: the counter is given time but no distance.
    for (int i = 0; i < 600; ++i) steps += still.advance(0.0f, 1.0f / 60.0f);
    EXPECT_EQ(steps, 0) << "time alone takes no steps";
}

TEST(FootstepRules, TheGroundsOfTheLevelsAndPiecesSoundAsTheyLook) {
    const struct Case {
        glm::vec3 colour;
        Surface surface;
    } cases[] = {
        {{0.74f, 0.67f, 0.48f}, Surface::Sand},      // levels 1-10
        {{0.32f, 0.42f, 0.3f}, Surface::Grass},      // levels 11-20
        {{0.5f, 0.46f, 0.3f}, Surface::Sand},        // levels 21-30: dry earth
        {{0.5f, 0.5f, 0.5f}, Surface::Concrete},     // a grey slab
        {{0.55f, 0.5f, 0.38f}, Surface::Concrete},   // a stone building's roof
        {{0.4f, 0.45f, 0.55f}, Surface::Metal},      // blue-grey steel
        {{0.2f, 0.3f, 0.7f}, Surface::Metal},        // painted steel
        {{0.1f, 0.6f, 0.1f}, Surface::Grass},
        {{0.0f, 0.0f, 0.0f}, Surface::Concrete},
    };
    // Near neighbours pin the rule down: dry earth (0.5, 0.46, 0.3) is sand while the stone roof
    // (0.55, 0.5, 0.38), only a little greyer, is concrete. Black has no hue to go by and counts
    // as concrete too.
    for (const Case& c : cases) EXPECT_EQ(surfaceOfColour(c.colour), c.surface) << c.colour.r << " " << c.colour.g << " " << c.colour.b;
}

class KitFootstepsTest : public testing_support::EngineTest {
protected:
    // A slab 20 m square with its top at y = 0, centred on x. The collider makes it solid and the
    // primitive carries the colour from which its sound is told.
    void ground(const char* name, float x, glm::vec3 colour) {
        SceneNode& n = world().createNode(name);
        n.setPosition({x, -0.5f, 0.0f});
        n.addComponent<BoxCollider>().setSize({20.0f, 1.0f, 20.0f});
        n.addComponent<Primitive>(PrimitiveShape::Box, glm::vec3(20.0f, 1.0f, 20.0f), glm::vec4(colour, 1.0f));
    }
    // Moves the walker along x at `speed` for `seconds`.
    void walk(SceneNode& walker, float speed, double seconds) {
        for (double t = 0.0; t < seconds; t += kFrame) {
            walker.setPosition(walker.position() + glm::vec3(static_cast<float>(speed * kFrame), 0.0f, 0.0f));
            frames(1);
        }
    }
    VoiceMixer& mixer() { return engine_->mixer(); }
};

TEST_F(KitFootstepsTest, ThePlayersStepsSoundTheGroundUnderThem) {
    ground("Sand", -10.0f, {0.74f, 0.67f, 0.48f});
    ground("Deck", 10.0f, {0.4f, 0.45f, 0.55f});
    SceneNode& player = world().createNode("Player");
    player.setPosition({-9.0f, 0.9f, 0.0f});
    auto& feet = player.addComponent<KitFootsteps>();
    frames(1);
    // From x = -9, 2 s at 4.5 m/s is 9 m, which ends at the seam at x = 0; the second walk is on
    // the deck.
    walk(player, kWalk, 2.0);
    const int onSand = mixer().heard(clips::kStepSand);
    EXPECT_GT(onSand, 0);
    EXPECT_EQ(mixer().heard(clips::kStepMetal), 0);
    walk(player, kWalk, 2.0);  // over the edge onto the deck
    EXPECT_GT(mixer().heard(clips::kStepMetal), 0);
    EXPECT_EQ(feet.lastSurface(), Surface::Metal);
    // Both walks together: 4 s at walking speed, 18 m. One count runs on across the change of
    // ground.
    EXPECT_NEAR(feet.steps(), 4.0 * kWalk / StepCounter::strideAt(kWalk), 1.5);

    // Against a wall: the stick pushed, the body still. No steps.
    const int before = feet.steps();
    runSeconds(3.0);
    EXPECT_EQ(feet.steps(), before);
    // A respawn across the level is not a walk.
    player.setPosition({-9.0f, 0.9f, 0.0f});
    // The jump is 18 m in a single frame, from about x = 9 back to -9, and must not be counted as
    // distance walked.
    frames(1);
    EXPECT_EQ(feet.steps(), before);
}

TEST_F(KitFootstepsTest, AnEnemysStepsAreHeardFromWhereItWalksAndNotFromAfar) {
    ground("Sand", 0.0f, {0.74f, 0.67f, 0.48f});
    SceneNode& eyes = world().createNode("Eyes");
    eyes.setPosition({0.0f, 1.7f, 5.0f});  // looking down -z, the enemy walks on its right
    eyes.addComponent<AudioListener>();
    SceneNode& enemy = world().createNode("Enemy");
    enemy.setPosition({2.0f, 0.9f, 5.0f});
    enemy.addComponent<KitFootsteps>().placed = true;
    frames(1);
    walk(enemy, 3.0f, 1.5);
    ASSERT_GT(mixer().heard(clips::kStepSand), 0);
    const HeardSound step = mixer().recent().back();
    EXPECT_EQ(step.priority, Priority::DistantSteps);
    EXPECT_GT(step.gains.right, step.gains.left) << "on the right";

    // The listener moves some 400 m off while the enemy walks on at the same speed, so the count
    // has to stay as it was.
    eyes.setPosition({0.0f, 1.7f, -400.0f});
    const int heard = mixer().heard(clips::kStepSand);
    walk(enemy, 3.0f, 1.5);
    EXPECT_EQ(mixer().heard(clips::kStepSand), heard) << "out of earshot";
}

}  // namespace
