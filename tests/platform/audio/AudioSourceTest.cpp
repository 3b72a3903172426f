/*
 * Checks which sounds an AudioSource asks for, using an AudioOutput that writes requests down
 * instead of making sound. The fixture hands that recorder to the world, sources and buttons reach
 * it from there, and the tests read its lists. They cover looping and one-shot sounds, the stop
 * when a node goes inactive, the world's audio pause and button clicks.
 */
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"

#include "platform/ui/Button.h"
#include "platform/ui/UiRect.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Remembers what was asked of the sound device.
class RecordingOutput final : public AudioOutput {
public:
    struct Played {
        std::string clip;
        float volume;
        bool loop;
    };
    std::vector<Played> played;
    std::vector<int> stopped;  // channels
    bool paused = false;

    Voice play(std::string_view clip, float volume, bool loop) override {
        played.push_back({std::string(clip), volume, loop});
        // Channels count up from 1 in order of play, so channel n belongs to played[n - 1].
        return {static_cast<int>(played.size()), 1};
    }
    void stop(Voice v) override {
        // Stops on an invalid voice are left out, so the list holds just the stops that name a
        // voice.
        if (v.valid()) stopped.push_back(v.channel);
    }
    void setVolume(Voice, float) override {}
    bool playing(Voice v) const override { return v.valid(); }
    void setPaused(bool p) override { paused = p; }
};

class AudioSourceTest : public testing_support::EngineTest {
protected:
    AudioSourceTest() { world().setAudio(&output); }
    void TearDown() override {
        // The recorder is a member of this class and is destroyed before the base fixture, so the
        // world has to let go of it first, while the base is still set up.
        world().setAudio(nullptr);
        EngineTest::TearDown();
    }
    RecordingOutput output;
};

TEST_F(AudioSourceTest, PlaysLoopsAndStopsWithItsNode) {
    SceneNode& node = world().createNode("Music");
    auto& source = node.addComponent<AudioSource>(clips::kVoice, 0.5f);
    source.loop = true;
    source.play();
    source.playOneShot(clips::kPickup);
    ASSERT_EQ(output.played.size(), 2u);
    EXPECT_EQ(output.played[0].clip, clips::kVoice);
    EXPECT_FLOAT_EQ(output.played[0].volume, 0.5f);
    EXPECT_TRUE(output.played[0].loop);
    EXPECT_EQ(output.played[1].clip, clips::kPickup);
    EXPECT_FALSE(output.played[1].loop);

    // The loop's voice ends with its node; nothing else is stopped.
    node.setActive(false);
    // Channel 1 is the loop, the first sound played. The one-shot on channel 2 must not appear
    // here.
    EXPECT_EQ(output.stopped, std::vector<int>{1});
}

TEST_F(AudioSourceTest, NothingStartsWhileTheWorldsAudioIsPaused) {
    auto& source = world().createNode("Gun").addComponent<AudioSource>(clips::kShotPistol);
    world().setAudioPaused(true);
    source.play();
    source.playOneShot();
    EXPECT_TRUE(output.played.empty());
    world().setAudioPaused(false);
    source.playOneShot();
    // One entry, not three: requests made during the pause are dropped, not kept for later.
    EXPECT_EQ(output.played.size(), 1u);
}

TEST_F(AudioSourceTest, AClickedButtonPlaysItsClickAndADisabledOneDoesNot) {
    SceneNode& node = world().createNode("Ok");
    node.addComponent<UiRect>();
    auto& button = node.addComponent<Button>();
    node.addComponent<AudioSource>(clips::kClick);
    button.click();
    button.interactable = false;
    button.click();
    // Two clicks but one entry, as the second came with interactable off. The assert also guards
    // the index below.
    ASSERT_EQ(output.played.size(), 1u);
    EXPECT_EQ(output.played[0].clip, clips::kClick);
}

}  // namespace
