/*
 * Checks components that show or hide nodes after a wait, by stepping time to just before and just
 * after each deadline. Each fixture or test builds its own scene, loads it, and then advances time
 * and reads which nodes are active. Scaled time is what drives the voice chain and the text, so
 * some tests freeze it and expect nothing to change. Deactivating a node matters as well: it ends
 * a running chain and restarts a popup's wait.
 */
#include "frontend/PlayVoice.h"
#include "frontend/textoffscript.h"
#include "frontend/textscript.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <array>

using namespace engine;

namespace {

struct PlayVoiceTest : testing_support::EngineTest {
    PlayVoice* voice = nullptr;
    std::array<SceneNode*, 7> lines{};
    // Wires seven hidden nodes to the seven sound slots. The first two waits, 2 and 3, differ from
    // each other and from the rest, so a swapped or skipped wait moves a deadline.
    void SetUp() override {
        world().registerScene("Voices", [this](World& w) {
            voice = &w.createNode("Voice").addComponent<PlayVoice>();
            const std::array<Ref<SceneNode>*, 7> sounds = {&voice->Sound1, &voice->Sound2, &voice->Sound3,
                                                           &voice->Sound4, &voice->Sound5, &voice->Sound6,
                                                           &voice->Sound7};
            const std::array<float*, 7> waits = {&voice->waitForSound1, &voice->waitForSound2, &voice->waitForSound3,
                                                 &voice->waitForSound4, &voice->waitForSound5, &voice->waitForSound6,
                                                 &voice->waitForSound7};
            const float delays[] = {2, 3, 1, 1, 1, 1, 1};
            for (std::size_t k = 0; k < 7; ++k) {
                lines[k] = &w.createNode("Line" + std::to_string(k + 1));
                lines[k]->setActive(false);
                *sounds[k] = *lines[k];
                *waits[k] = delays[k];
            }
        });
        world().loadSceneNow("Voices");
    }
    // Counts active lines; nothing hides a line again, so the number only grows along the chain.
    int shown() const {
        int n = 0;
        for (auto* l : lines) n += l->activeSelf();
        return n;
    }
};

TEST_F(PlayVoiceTest, EachLineAfterTheSumOfTheWaitsBeforeIt) {
    struct Check {
        double at;  // seconds after start
        int shown;
    };
    // The waits 2, 3, 1, 1, 1, 1, 1 add up to deadlines at 2, 5, 6, 7, 8, 9 and 10 s. The checks
    // sit 0.05 s to either side of the first three, then after the last.
    const Check checks[] = {{1.95, 0}, {2.05, 1}, {4.95, 1}, {5.05, 2}, {5.95, 2}, {6.05, 3}, {10.05, 7}, {20.0, 7}};
    double now = 0.0;
    for (const Check& c : checks) {
        // Check times are absolute, so only the difference from the previous check is run.
        runSeconds(c.at - now);
        now = c.at;
        EXPECT_EQ(shown(), c.shown) << "at " << c.at;
    }
}

TEST_F(PlayVoiceTest, PausedTimeHoldsTheChain) {
    world().setTimeScale(0.0);
    runSeconds(5.0);
    EXPECT_EQ(shown(), 0);
    world().setTimeScale(1.0);
    runSeconds(2.1);
    EXPECT_EQ(shown(), 1);
}

// The first line came at 2 s and the second was due at 5 s. Switching the node off and on neither
// resumes nor restarts the chain, so the count stays at 1 even 20 s later.
TEST_F(PlayVoiceTest, DeactivatingEndsTheChainForGood) {
    runSeconds(2.1);
    voice->node().setActive(false);
    voice->node().setActive(true);
    runSeconds(20.0);
    EXPECT_EQ(shown(), 1);
}

struct PopupTest : testing_support::EngineTest {
    SceneNode* parent = nullptr;
    SceneNode* picture = nullptr;
    SceneNode* keeper = nullptr;
    // The component on the popup's picture, or on a node that stays active.
    void build(bool onPicture) {
        world().registerScene(onPicture ? "OnPicture" : "OnKeeper", [this, onPicture](World& w) {
            parent = &w.createNode("Popup");
            picture = &w.createNode("Picture", parent);
            keeper = &w.createNode("Keeper");
            auto& t = (onPicture ? *picture : *keeper).addComponent<textscript>();
            t.txtimage = *picture;
            t.parent = *parent;
            t.timew8 = 3.0f;
        });
        world().loadSceneNow(onPicture ? "OnPicture" : "OnKeeper");
    }
};

TEST_F(PopupTest, HidesThePopupItsWaitAfterItsFirstFrame) {
    build(true);
    // The wait is 3 s: still up at 2.95 s, gone at 3.05 s.
    runSeconds(2.95);
    EXPECT_TRUE(parent->activeSelf());
    runSeconds(0.1);
    EXPECT_FALSE(parent->activeSelf());
    EXPECT_FALSE(picture->activeSelf());
    // Shown again: the hidden picture cancelled the pile, so a full wait again.
    picture->setActive(true);
    // The picture is a child of the popup, and hiding switched both off, so both must be switched
    // on to show it again.
    parent->setActive(true);
    runSeconds(2.9);
    EXPECT_TRUE(parent->activeSelf());
    runSeconds(0.2);
    EXPECT_FALSE(parent->activeSelf());
}

// The keeper never goes inactive, so the time it has gathered is not reset. It is already past 3 s
// when the popup returns, and one frame is enough to hide it.
TEST_F(PopupTest, OnANodeThatStaysActiveAPopupShownAgainGoesAtTheNextFrame) {
    build(false);
    runSeconds(3.1);
    EXPECT_FALSE(parent->activeSelf());
    picture->setActive(true);
    parent->setActive(true);
    frames(1);
    EXPECT_FALSE(parent->activeSelf());
}

TEST_F(PopupTest, TextOffHidesAfterEightTenthsAndHoldsWhilePaused) {
    SceneNode* text = nullptr;
    world().registerScene("Text", [&](World& w) {
        text = &w.createNode("Text");
        w.createNode("Off").addComponent<textoffscript>().txt = *text;
    });
    world().loadSceneNow("Text");
    frames(1);
    world().setTimeScale(0.0);
    runSeconds(2.0);
    EXPECT_TRUE(text->activeSelf());
    world().setTimeScale(1.0);
    // The frozen 2 s do not count towards the 0.8 s wait, so the text is still up after 0.75 s and
    // gone after 0.85 s.
    runSeconds(0.75);
    EXPECT_TRUE(text->activeSelf());
    runSeconds(0.1);
    EXPECT_FALSE(text->activeSelf());
    EXPECT_TRUE(textoffscript::instance);
}

}  // namespace
