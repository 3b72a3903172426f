/*
 * Steps a ClipPlayer through a bare World in fixed ticks and checks its clock, its wrap modes and
 * what play() picks up. The clip and the mode are plain fields that can change at any time, but
 * playback goes by the values they had at the last play(). So the tests set the fields, call
 * play(), run time and then read the state.
 */
#include "platform/animation/ClipPlayer.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr double kFrame = 0.05;

struct ClipPlayerTest : ::testing::Test {
    Log log;
    World world{log};
    // The member order matters: world is built on log, and player refers into world.
    ClipPlayer& player = world.createNode("Actor").addComponent<ClipPlayer>();

    void run(double seconds) {
        // Adding 0.5 rounds to the nearest tick, so 0.75 s gives 15 ticks even if the division
        // lands just under 15.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) world.tick(kFrame);
    }
};

TEST_F(ClipPlayerTest, OnceHoldsTheEndLoopStartsOver) {
    struct Case {
        WrapMode mode;
        bool playingAfter;
        float timeAfter;  // 1.25 s into a 1 s clip
    };
    for (const Case c : {Case{WrapMode::Once, false, 1.0f}, Case{WrapMode::Loop, true, 0.25f}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        player.clip = std::make_shared<AnimationClip>(AnimationClip{"Wave", 1.0f});
        player.wrapMode = c.mode;
        player.play();
        run(0.5);
        EXPECT_TRUE(player.isPlaying());
        EXPECT_NEAR(player.time(), 0.5f, 1e-4f);
        run(0.75);
        EXPECT_EQ(player.isPlaying(), c.playingAfter);
        EXPECT_NEAR(player.time(), c.timeAfter, 1e-4f);
    }
}

TEST_F(ClipPlayerTest, PlayRestartsWithTheClipAndModeSetThen) {
    player.play();
    EXPECT_FALSE(player.isPlaying()) << "no clip, nothing to play";
    auto walk = std::make_shared<AnimationClip>(AnimationClip{"Walk", 1.0f});
    player.clip = walk;
    player.wrapMode = WrapMode::Loop;
    player.play();
    run(0.5);
    player.clip = std::make_shared<AnimationClip>(AnimationClip{"Idle", 3.0f});
    player.wrapMode = WrapMode::Once;
    EXPECT_EQ(player.current(), walk.get()) << "a new clip waits for play()";
    // This brings Walk to 1.5 s, past its 1 s length. It still plays because Loop was in force at
    // its play().
    run(1.0);
    EXPECT_TRUE(player.isPlaying());
    player.play();
    EXPECT_EQ(player.current()->name, "Idle");
    EXPECT_EQ(player.time(), 0.0f);
    run(3.5);
    EXPECT_FALSE(player.isPlaying());
    // Walk and Idle count; the play() without a clip does not.
    EXPECT_EQ(player.timesStarted(), 2);
}

}  // namespace
