// The engine's mixer follows the world: its audio pause and a stopped clock
// reach it once a frame, and sounds placed in the world are heard from the listener.
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/VoiceMixer.h"

#include "SoundMeasures.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace testing_support;

namespace {

class EngineSoundTest : public EngineTest {
protected:
    EngineSoundTest() {
        std::vector<clips::Clip> bank;
        bank.push_back({"loop", std::vector<std::int16_t>(40000, 16000), true});
        bank.push_back({"bang", std::vector<std::int16_t>(40000, 16000), false});
        mixer().load(std::move(bank));
    }
    VoiceMixer& mixer() { return engine_->mixer(); }
    int loudness() {
        std::vector<std::int16_t> out(2 * clips::kSampleRate);
        mixer().render(out.data(), clips::kSampleRate);  // a second: past every fade
        return peakOf(out, out.size() - 200);
    }
};

TEST_F(EngineSoundTest, TheClockStoppedDucksTheMusicAndTheAudioPauseSilencesAll) {
    mixer().playMusic("loop");
    frames(1);
    const int playing = loudness();
    ASSERT_GT(playing, 0);
    world().setTimeScale(0.0);
    frames(1);
    const int paused = loudness();
    EXPECT_GT(paused, 0) << "ducked, not stopped";
    EXPECT_LT(paused, playing / 2);
    world().setAudioPaused(true);
    frames(1);
    EXPECT_EQ(loudness(), 0);
    world().setAudioPaused(false);
    world().setTimeScale(1.0);
    frames(1);
    EXPECT_EQ(loudness(), playing);
}

TEST_F(EngineSoundTest, APlacedSoundIsHeardFromTheListenersView) {
    SceneNode& eyes = world().createNode("Eyes");
    eyes.addComponent<AudioListener>();  // at the origin, looking down -z
    playSoundAt(world(), "bang", {-3.0f, 0.0f, 0.0f}, Priority::Blast, {1.0f, 50.0f});
    ASSERT_EQ(mixer().heard("bang"), 1);
    const HeardSound left = mixer().recent().back();
    EXPECT_GT(left.gains.left, 0.0f);
    EXPECT_EQ(left.gains.right, 0.0f);

    eyes.setRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f)));  // turned round
    playSoundAt(world(), "bang", {-3.0f, 0.0f, 0.0f}, Priority::Blast, {1.0f, 50.0f});
    EXPECT_GT(mixer().recent().back().gains.right, 0.0f);
    EXPECT_EQ(mixer().recent().back().gains.left, 0.0f);

    // Out of earshot: not even a voice is asked for.
    playSoundAt(world(), "bang", {0.0f, 0.0f, -80.0f}, Priority::Blast, {1.0f, 50.0f});
    EXPECT_EQ(mixer().heard("bang"), 2);
    // Gone with its node, the listener hears no more: centred, full.
    world().destroy(eyes);
    frames(1);
    playSoundAt(world(), "bang", {-3.0f, 0.0f, 0.0f}, Priority::Blast, {1.0f, 50.0f});
    EXPECT_EQ(mixer().recent().back().gains.left, 1.0f);
    EXPECT_EQ(mixer().recent().back().gains.right, 1.0f);
}

}  // namespace
