// The runner's drag and button expectations against a small scene.
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "frontend/CameraRotator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <variant>

using namespace engine;

namespace {

// Registers a scene with a drag pad, a turntable and a locked button, then runs short scripts
// against it. Each call to play parses its text and uses a new player, and an empty result means
// that the script passed.
struct ScriptDragTest : testing_support::EngineTest {
    // Null until the scene is built, so read it only after a play. The component belongs to the
    // scene's node.
    CameraRotator* rotator = nullptr;
    void SetUp() override {
        world().registerScene("Pad", [this](World& w) {
            SceneNode& pad = w.createNode("Pad");
            pad.setPosition({640.0f, 360.0f, 0.0f});
            pad.addComponent<UiRect>(glm::vec2(400.0f, 300.0f));
            rotator = &w.createNode("Model").addComponent<CameraRotator>();
            SceneNode& locked = w.createNode("Locked");
            locked.setPosition({100.0f, 100.0f, 0.0f});
            locked.addComponent<UiRect>();
            locked.addComponent<Button>().interactable = false;
            w.createNode("lock", &locked).addComponent<Image>().picture = "lock";
        });
    }
    std::optional<app::ScriptFailure> play(const std::string& text) {
        std::istringstream in(text);
        auto parsed = app::parseScript(in);
        // A script that does not parse is reported here, and the std::get below then throws.
        EXPECT_TRUE(std::holds_alternative<std::vector<app::ScriptCommand>>(parsed));
        app::ScriptPlayer player(*engine_, kFrame, "Pad");
        return player.play(std::get<std::vector<app::ScriptCommand>>(parsed), [] { return false; });
    }
};

TEST_F(ScriptDragTest, ADragTurnsTheTurntableByItsPixels) {
    // 50 pixels right, in steps: 5 axis units at 2 degrees each.
    EXPECT_FALSE(play("frames 1\ndrag Pad 50 0\nframes 1\n"));
    // The turn is added up over the steps of the drag, so a small rounding error is allowed.
    EXPECT_NEAR(rotator->yaw, 10.0f, 1e-4f);
}

// Failures are compared as whole messages, since they must name both the wanted and the seen
// value.
TEST_F(ScriptDragTest, ButtonAndPictureExpectationsSayWhatTheySaw) {
    EXPECT_FALSE(play("frames 1\nexpect enabled Locked false\nexpect picture Locked/lock lock\n"));
    auto failed = play("frames 1\nexpect enabled Locked true\n");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->message, "expected Locked enabled true, saw false");
    failed = play("frames 1\nexpect picture Locked/lock chest\n");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->message, "expected picture chest at Locked/lock, saw \"lock\"");
    // Pad exists but has no Button, which must be reported as such and not as a button that is
    // disabled.
    failed = play("frames 1\nexpect enabled Pad true\n");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->message, "no button at Pad");
}

}  // namespace
