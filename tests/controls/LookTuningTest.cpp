// The player's look settings: stored with defaults, held to their ranges,
// and felt in a level: sensitivity, aim sensitivity, an inverted pitch and
// the slow-down on a target while aiming.

#include "content/DataFileError.h"
#include "content/scenes/ScreenFile.h"
#include "content/scenes/ScreenLibrary.h"
#include "controls/LookTuning.h"
#include "level/EnemyLeft.h"
#include "platform/audio/AudioOutput.h"
#include "platform/input/Input.h"
#include "platform/kits/KitFirstPersonController.h"
#include "platform/kits/KitWeapon.h"
#include "platform/kits/KitWeaponManager.h"
#include "platform/physics/Collider.h"
#include "platform/store/PrefsStore.h"
#include "progress/PlayerSettings.h"
#include "progress/StoreKeys.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

using namespace engine;

namespace {

using PlayerSettingsTest = testing_support::EngineTest;

// Each case fills an emptied store and reads the settings back. Look sensitivity is held to 0.2 to
// 3.0, so 40 becomes 3.0 and -1 becomes 0.2, while a missing value gives the default 1.0.
TEST_F(PlayerSettingsTest, ReadsDefaultsRangesAndFlags) {
    struct Case {
        const char* what;
        std::function<void(PrefsStore&)> store;
        float look;
        bool invert;
        bool assist;
    };
    // NaN compares false with both limits, so a plain clamp would hand it on unchanged; the reader
    // is expected to fall back to the default instead.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"a fresh store", [](PrefsStore&) {}, 1.0f, false, true},
        {"chosen values", [](PrefsStore& s) { s.setFloat(keys::lookSensitivity, 2.5f); s.setInt(keys::invertY, 1);
                                              s.setInt(keys::aimAssist, 0); }, 2.5f, true, false},
        {"too high", [](PrefsStore& s) { s.setFloat(keys::lookSensitivity, 40.0f); }, 3.0f, false, true},
        {"too low", [](PrefsStore& s) { s.setFloat(keys::lookSensitivity, -1.0f); }, 0.2f, false, true},
        {"not a number", [nan](PrefsStore& s) { s.setFloat(keys::lookSensitivity, nan); }, 1.0f, false, true},
        {"a flag other than 1 is off", [](PrefsStore& s) { s.setInt(keys::invertY, 2); s.setInt(keys::aimAssist, 7); },
         1.0f, false, false},
    };
    // The store is emptied before each case, otherwise a flag set by an earlier one would hide the
    // default. Assistance is on when nothing is stored, yet a stored 7 turns it off: the default
    // stands for a missing flag, not for an odd one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store().deleteAll();
        c.store(store());
        const PlayerSettings s = PlayerSettings::read(store());
        EXPECT_FLOAT_EQ(s.lookSensitivity, c.look);
        EXPECT_EQ(s.invertY, c.invert);
        EXPECT_EQ(s.aimAssist, c.assist);
    }
}

// The look sensitivity and both flags differ from what a fresh store gives, so a field that write
// left out would come back as its default and fail. The sound volume of 0 checks that silence is
// kept as a value and not taken for a missing one.
TEST_F(PlayerSettingsTest, WhatIsWrittenIsReadBack) {
    PlayerSettings chosen;
    chosen.lookSensitivity = 0.5f;
    chosen.aimSensitivity = 1.5f;
    chosen.invertY = true;
    chosen.aimAssist = false;
    chosen.musicVolume = 0.25f;
    chosen.soundVolume = 0.0f;
    chosen.write(store());
    const PlayerSettings back = PlayerSettings::read(store());
    EXPECT_FLOAT_EQ(back.lookSensitivity, 0.5f);
    EXPECT_FLOAT_EQ(back.aimSensitivity, 1.5f);
    EXPECT_TRUE(back.invertY);
    EXPECT_FALSE(back.aimAssist);
    EXPECT_FLOAT_EQ(back.musicVolume, 0.25f);
    EXPECT_FLOAT_EQ(back.soundVolume, 0.0f);
}

// Level 2 as the game builds it; its fair start keeps the first 10 m ahead clear.
struct LookTuningTest : testing_support::EngineTest {
    // Starts the level afresh and looks up its objects again. Tests call it once per case before
    // touching the pointers, since those from an earlier start belong to the scene that was
    // replaced. It returns void because the ASSERT macros need that.
    void play() {
        // The level number has to be in the store before the scene starts, as the scene is built
        // for it.
        store().setInt(keys::level, 2);
        startScene("GamePlay");
        frames(2);
        player = world().findByTag("Player");
        ASSERT_NE(player, nullptr);
        controller = player->getComponent<KitFirstPersonController>();
        gun = player->getComponent<KitWeaponManager>()->activeWeapon();
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(gun, nullptr);
        eyes = world().findByPath("Player/MainCamera");
        ASSERT_NE(eyes, nullptr);
    }
    // Yaw and pitch turned by one look drag, degrees.
    glm::vec2 turnBy(glm::vec2 pixels) {
        // Yaw is the signed angle between the two forward vectors: atan2 of the cross product's
        // vertical part and the dot product, positive for a drag to the right. Pitch comes from
        // the controller instead, as the change between two readings. Both are differences, so the
        // direction the level starts in does not matter.
        const glm::vec3 before = player->forward();
        const float pitchBefore = controller->pitch();
        world().input().queueLook(pixels);
        frames(2);  // the look area hands the drag on; the body turns by it the frame after
        const glm::vec3 after = player->forward();
        const float yaw = glm::degrees(std::atan2(glm::cross(after, before).y, glm::dot(before, after)));
        return {yaw, controller->pitch() - pitchBefore};
    }
    // A stand-in enemy, `metres` straight ahead of the eyes, chest on the crosshair.
    SceneNode& targetAhead(float metres) {
        // The node is placed kChestLift below the line of sight, so the point that far above it,
        // the chest, lies exactly on the crosshair. The tag is what marks it as an enemy; it gets
        // no collider or other component.
        SceneNode& t = world().createNode("Target");
        t.setTag(std::string(EnemyLeft::kEnemyTag));
        t.setPosition(eyes->position() + eyes->forward() * metres - glm::vec3(0.0f, LookTuning::kChestLift, 0.0f));
        return t;
    }
    SceneNode* player = nullptr;
    SceneNode* eyes = nullptr;
    KitFirstPersonController* controller = nullptr;
    KitWeapon* gun = nullptr;
};

TEST_F(LookTuningTest, TheSettingsTurnTheViewAsChosen) {
    // Degrees turned per pixel at a gain of 1, so the drag of (20, 10) used below should give 20 *
    // 0.15 = 3 degrees of yaw and 1.5 of pitch.
    const float perPixel = 0.15f;
    struct Case {
        const char* what;
        float look;
        float aim;
        bool invert;
        bool aiming;
        float gain;
    };
    // The gain is the look sensitivity, multiplied by the aim sensitivity while aiming: 2.0 * 0.5
    // gives 1.0 in the fourth case. With 0.5 stored but no aiming the gain stays 1.0.
    const Case cases[] = {
        {"as it comes", 1.0f, 1.0f, false, false, 1.0f},
        {"twice as quick", 2.0f, 1.0f, false, false, 2.0f},
        {"aim sensitivity unused when not aiming", 1.0f, 0.5f, false, false, 1.0f},
        {"aim sensitivity while aiming", 2.0f, 0.5f, false, true, 1.0f},
        {"inverted", 1.0f, 1.0f, true, false, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play();
        // Settings are written after the level has started, so they must take effect in a running
        // level. The store keeps its values between cases, which is why each case writes all four.
        store().setFloat(keys::lookSensitivity, c.look);
        store().setFloat(keys::aimSensitivity, c.aim);
        store().setInt(keys::invertY, c.invert ? 1 : 0);
        // Assistance is off here so that an enemy under the crosshair cannot slow the view and
        // spoil the expected angles.
        store().setInt(keys::aimAssist, 0);
        gun->isAiming = c.aiming;
        const glm::vec2 turned = turnBy({20.0f, 10.0f});
        EXPECT_NEAR(turned.x, 20.0f * perPixel * c.gain, 0.05f);
        // Inverting flips the pitch alone: the same drag gives -1.5 degrees of pitch while the yaw
        // stays at 3.
        EXPECT_NEAR(turned.y, 10.0f * perPixel * c.gain * (c.invert ? -1.0f : 1.0f), 0.05f);
    }
}

TEST_F(LookTuningTest, AimAssistSlowsTheViewOnlyOnATargetInSight) {
    struct Case {
        const char* what;
        bool assist;
        bool aiming;
        bool target;
        bool wall;
        float gain;
    };
    // The first case meets every condition for the slow-down; each of the others breaks one of
    // them and must leave the gain at 1.
    const Case cases[] = {
        {"aimed at a target", true, true, true, false, LookTuning::kAssistSlowdown},
        {"not aiming", true, false, true, false, 1.0f},
        {"assistance off", false, true, true, false, 1.0f},
        {"nobody there", true, true, false, false, 1.0f},
        {"a wall between", true, true, true, true, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play();
        store().setInt(keys::aimAssist, c.assist ? 1 : 0);
        gun->isAiming = c.aiming;
        // 8 m lies within the 10 m the level keeps clear, so nothing but the wall of the last case
        // can come between.
        if (c.target) targetAhead(8.0f);
        if (c.wall) {
            SceneNode& wall = world().createNode("Wall");
            // Halfway to the target, 3 m wide and high, and turned with the player so that its
            // broad side crosses the line of sight.
            wall.setPosition(eyes->position() + eyes->forward() * 4.0f);
            wall.addComponent<BoxCollider>().setSize({3.0f, 3.0f, 0.3f});
            wall.setRotation(player->rotation());
        }
        frames(1);
        // This test stores no sensitivity, so with the defaults the gain is the slow-down alone.
        EXPECT_FLOAT_EQ(controller->lookGain.x, c.gain);
    }
}

}  // namespace

namespace {

// The stored volumes reach the mix's buses by the end of the frame, in any scene.
TEST_F(PlayerSettingsTest, TheStoredVolumesAreTheMixesBuses) {
    startScene("GamePlay");
    frames(1);
    ASSERT_NE(world().audio(), nullptr);
    EXPECT_FLOAT_EQ(world().audio()->busVolume(engine::Bus::Music), PlayerSettings::kMusicVolume.byDefault);
    EXPECT_FLOAT_EQ(world().audio()->busVolume(engine::Bus::Effects), 1.0f);
    store().setFloat(keys::musicVolume, 0.25f);
    store().setFloat(keys::soundVolume, 0.0f);
    // Nothing is called to apply the new volumes: writing them to the store and letting one frame
    // pass must be enough, in a scene that is already running.
    frames(1);
    EXPECT_FLOAT_EQ(world().audio()->busVolume(engine::Bus::Music), 0.25f);
    EXPECT_FLOAT_EQ(world().audio()->busVolume(engine::Bus::Effects), 0.0f);
}

}  // namespace

namespace {

// A settings control bound to a key that is not a setting of its kind is
// refused when the screen file is read, naming the field and the key.
TEST_F(PlayerSettingsTest, AScreenMayBindOnlySettingsOfTheControlsKind) {
    struct Case {
        const char* component;
        const char* setting;
        bool refused;
    };
    // Being a setting is not enough, the kind must match: invertY is a flag and so refused by a
    // slider, musicVolume is a number and so refused by a toggle, and score is no setting at all.
    for (const Case c : {Case{"SettingSlider", "lookSensitivity", false}, Case{"SettingSlider", "invertY", true},
                         Case{"SettingSlider", "score", true}, Case{"SettingToggle", "aimAssist", false},
                         Case{"SettingToggle", "musicVolume", true}}) {
        SCOPED_TRACE(std::string(c.component) + " " + c.setting);
        const std::filesystem::path file = dir_.path() / "Probe.json";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before it is read below. Each case overwrites the same file with the
        // component and setting spliced into the JSON.
        std::ofstream(file) << R"({"scene": "Probe", "nodes": [{"name": "Canvas", "canvas": {"sortOrder": 0}, "children": [
            {"name": "Control", "rect": {"at": [640, 360], "size": [200, 40]}, "components": [
              {"type": ")" << c.component << R"(", "fields": {"setting": ")" << c.setting << R"("}}]}]}]})";
        try {
            // Reading either returns, which is right for the accepted bindings alone, or throws.
            // Another exception type is not caught here and fails the test.
            content::readScreenFile(file, content::screenComponents());
            EXPECT_FALSE(c.refused) << "read without complaint";
        } catch (const content::DataFileError& e) {
            EXPECT_TRUE(c.refused) << e.what();
            // For a slider bound to invertY the message must contain: setting: is "invertY", not
            // one of. The list of allowed names after it is left open.
            EXPECT_NE(std::string(e.what()).find(std::string("setting: is \"") + c.setting + "\", not one of"),
                      std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
