// The player's own look of the level's touch controls, set in the layout
// editor as a player does it (presses on the editor's copies, sliders and
// buttons) and found again in the level, after a restart too.
#include "content/ControlPlaces.h"
#include "content/scenes/ScreenLibrary.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/kits/KitInput.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

using namespace engine;

namespace {

constexpr float kScreenWidth = 1280.0f;
constexpr const char* kEditor = "HUD/CustomizationPanel/";
constexpr const char* kPlay = "HUD/GamePlayPanel/";

// The control as the level's screen file authors it.
const content::NodeSpec& authored(std::size_t control) {
    return content::controlSpec(content::screen("GamePlay"), content::kLayoutControls[control]);
}
const content::NodeSpec& healthButton() {
    return content::controlSpec(content::screen("GamePlay"), {"HealthButton", "HealthButton", ""});
}
std::string controlPath(std::size_t control) {
    return std::string(kPlay) + std::string(content::kLayoutControls[control].path);
}
constexpr std::size_t kFire = 0, kZoom = 1, kGunDrop = 4, kMovement = 6;

class HudLookInTheLevelTest : public testing_support::EngineTest {
protected:
    static glm::vec2 centreOf(const SceneNode& n) { return glm::vec2(n.position()); }
    static glm::vec2 sizeOf(const SceneNode& n) { return n.getComponent<UiRect>()->worldSize(); }
    static float alphaOf(const SceneNode& n) { return n.getComponent<Image>()->color.a; }

    void press(glm::vec2 p) {
        engine_->input().queuePointer(PointerPhase::Down, p);
        engine_->input().queuePointer(PointerPhase::Up, p);
        frames(1);
    }
    void pressOn(const std::string& path) { press(centreOf(at(path))); }
    // Along a track: 0 its left end, 1 its right.
    void pressTrack(const std::string& path, float fraction) {
        const SceneNode& track = at(path);
        const float width = sizeOf(track).x;
        press({centreOf(track).x - width / 2.0f + fraction * width, centreOf(track).y});
    }
    void openEditor() {
        pressOn(std::string(kPlay) + "SettingsButton");
        pressOn("HUD/SettingsPanel/Customize");
        ASSERT_TRUE(at("HUD/CustomizationPanel").activeInHierarchy());
        frames(1);  // the copies start, and stand where they are stored
    }
    void closeEditor() {
        pressOn(std::string(kEditor) + "Save");
        at("HUD/SettingsPanel").setActive(false);
        frames(1);
    }
    std::string text(const std::string& path) { return at(path).getComponent<Text>()->text; }
};

// Fire made large and faint on the sliders, the layout mirrored: the level's
// fire control is drawn so, where the mirror puts it, and so it is again in
// the level after the game is started anew.
TEST_F(HudLookInTheLevelTest, TheEditorsChoicesShowInTheLevelAndSurviveARestart) {
    startScene("GamePlay");
    frames(2);
    openEditor();
    EXPECT_FALSE(at(std::string(kEditor) + "Tuning/Sliders").activeInHierarchy()) << "nothing picked yet";
    pressOn(std::string(kEditor) + "Fire");
    EXPECT_EQ(text(std::string(kEditor) + "Tuning/Picked"), "Fire");
    pressTrack(std::string(kEditor) + "Tuning/Sliders/Size", 1.0f);
    pressTrack(std::string(kEditor) + "Tuning/Sliders/Opacity", 0.0f);
    EXPECT_EQ(text(std::string(kEditor) + "Tuning/Sliders/SizeValue"), "1.60x");
    EXPECT_EQ(text(std::string(kEditor) + "Tuning/Sliders/OpacityValue"), "30%");
    pressOn(std::string(kEditor) + "LeftHanded");
    EXPECT_EQ(text(std::string(kEditor) + "LeftHanded/Caption"), "Left-handed: On");
    closeEditor();

    const content::NodeSpec& fire = authored(kFire);
    const content::NodeSpec& health = healthButton();
    const auto shownAsChosen = [&] {
        SceneNode& level = at(controlPath(kFire));
        EXPECT_NEAR(sizeOf(level).x, fire.rect->size.x * 1.6f, 1e-3f);
        EXPECT_NEAR(alphaOf(level), fire.image->color.a * 0.3f, 1e-5f);
        EXPECT_NEAR(alphaOf(*level.find("Icon")), fire.children[0].image->color.a * 0.3f, 1e-5f);
        EXPECT_EQ(centreOf(level), glm::vec2(kScreenWidth - fire.rect->at.x, fire.rect->at.y));
        // The stick crossed over too, and the health button with it.
        const content::NodeSpec& stick = authored(kMovement);
        EXPECT_EQ(centreOf(at(controlPath(kMovement))), glm::vec2(kScreenWidth - stick.rect->at.x, stick.rect->at.y));
        EXPECT_EQ(centreOf(at(std::string(kPlay) + "HealthButton")),
                  glm::vec2(kScreenWidth - health.rect->at.x, health.rect->at.y));
    };
    {
        SCOPED_TRACE("in the level played");
        shownAsChosen();
    }
    restart();
    startScene("GamePlay");
    frames(2);
    {
        SCOPED_TRACE("after a restart");
        shownAsChosen();
    }
    openEditor();
    EXPECT_EQ(text(std::string(kEditor) + "LeftHanded/Caption"), "Left-handed: On");
    pressOn(std::string(kEditor) + "Fire");
    EXPECT_EQ(text(std::string(kEditor) + "Tuning/Sliders/SizeValue"), "1.60x") << "the sliders show what is stored";
}

// A save made before there was a look or a preset: every control as the
// screen authors it (a dragged one where it was dragged), and merely playing
// adds no key.
TEST_F(HudLookInTheLevelTest, AnOldSaveLoadsTheScenesLookAndGainsNoKeys) {
    store().setString("Customized1", "true");
    store().setFloat("FireX", 300.0f);
    store().setFloat("FireY", 200.0f);
    store().setFloat("FireZ", 0.0f);
    store().setInt("level", 2);
    startScene("GamePlay");
    frames(3);
    for (std::size_t i = 0; i < content::kLayoutControls.size(); ++i) {
        SCOPED_TRACE(content::kLayoutControls[i].key);
        const content::NodeSpec& spec = authored(i);
        SceneNode& level = at(controlPath(i));
        EXPECT_EQ(sizeOf(level), spec.rect->size);
        EXPECT_FLOAT_EQ(alphaOf(level), spec.image->color.a);
        if (i != kFire) {
            EXPECT_EQ(centreOf(level), spec.rect->at);
        }
    }
    EXPECT_EQ(centreOf(at(controlPath(kFire))), glm::vec2(300.0f, 200.0f));
    EXPECT_EQ(centreOf(at(std::string(kPlay) + "HealthButton")), healthButton().rect->at);
    EXPECT_FALSE(store().hasKey("leftHanded"));
    for (const content::LayoutControl& c : content::kLayoutControls) {
        for (const std::string& key : {std::string(c.key) + "Size", std::string(c.key) + "Opacity"}) {
            EXPECT_FALSE(store().hasKey(key)) << key;
        }
    }
}

// Values no slider can store (an edited or damaged save) are held to the
// usable range in the level; a preset flag other than 1 is off.
TEST_F(HudLookInTheLevelTest, StoredLooksOutOfRangeAreHeldToTheUsableRange) {
    store().setFloat("GunDropSize", 40.0f);
    store().setFloat("GunDropOpacity", -3.0f);
    store().setFloat("ZoomSize", std::numeric_limits<float>::quiet_NaN());
    store().setFloat("ZoomOpacity", 0.05f);
    store().setInt("leftHanded", 7);
    startScene("GamePlay");
    frames(2);
    EXPECT_NEAR(sizeOf(at(controlPath(kGunDrop))).x, authored(kGunDrop).rect->size.x * 1.6f, 1e-3f);
    EXPECT_NEAR(alphaOf(at(controlPath(kGunDrop))), authored(kGunDrop).image->color.a * 0.3f, 1e-5f);
    EXPECT_NEAR(sizeOf(at(controlPath(kZoom))).x, authored(kZoom).rect->size.x, 1e-3f);
    EXPECT_NEAR(alphaOf(at(controlPath(kZoom))), authored(kZoom).image->color.a * 0.3f, 1e-5f);
    EXPECT_EQ(centreOf(at(controlPath(kMovement))), authored(kMovement).rect->at) << "not left-handed";
    EXPECT_EQ(centreOf(at(std::string(kPlay) + "HealthButton")), healthButton().rect->at);
}

// Each copy in the editor is drawn as its control in the level: the same
// pictures, colours and sizes, all the way down, with a stored look too.
TEST_F(HudLookInTheLevelTest, EveryEditorCopyIsDrawnAsTheControlItStandsFor) {
    for (std::size_t i = 0; i < content::kLayoutControls.size(); ++i) {
        const std::string w(content::kLayoutControls[i].key);
        store().setFloat(w + "Size", 0.6f + 0.1f * static_cast<float>(i));
        store().setFloat(w + "Opacity", 1.0f - 0.06f * static_cast<float>(i));
    }
    startScene("GamePlay");
    frames(2);
    openEditor();
    std::function<void(const SceneNode&, const SceneNode&, bool)> same = [&](const SceneNode& copy,
                                                                           const SceneNode& real, bool top) {
        SCOPED_TRACE(real.path());
        if (!top) {
            EXPECT_EQ(copy.name(), real.name());
        }
        EXPECT_NEAR(glm::length(sizeOf(copy) - sizeOf(real)), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::length(centreOf(copy) - centreOf(real)), 0.0f, 1e-3f);
        const Image* a = copy.getComponent<Image>();
        const Image* b = real.getComponent<Image>();
        ASSERT_EQ(a != nullptr, b != nullptr);
        if (a) {
            EXPECT_EQ(a->picture, b->picture);
            EXPECT_NEAR(glm::length(a->color - b->color), 0.0f, 1e-5f);
        }
        ASSERT_EQ(copy.children().size(), real.children().size());
        for (std::size_t c = 0; c < copy.children().size(); ++c) same(*copy.children()[c], *real.children()[c], false);
    };
    for (std::size_t i = 0; i < content::kLayoutControls.size(); ++i) {
        same(at(std::string(kEditor) + std::string(content::kLayoutControls[i].key)), at(controlPath(i)), true);
    }
}

// A press just inside the drawn edge of the enlarged drop button drops the
// weapon in hand; one just outside it does not.
TEST_F(HudLookInTheLevelTest, APressAtTheDrawnEdgeOfAnEnlargedControlLandsOnIt) {
    store().setFloat("GunDropSize", 1.6f);
    startScene("GamePlay");
    frames(2);
    SceneNode& drop = at(controlPath(kGunDrop));
    SceneNode& marked = at(std::string(kPlay) + "Slots/Slot1/ActiveMark");
    ASSERT_TRUE(marked.activeSelf()) << "the first gun is in hand";
    const float half = authored(kGunDrop).rect->size.x * 1.6f / 2.0f;
    press(centreOf(drop) + glm::vec2(half + 2.0f, 0.0f));
    frames(2);
    EXPECT_TRUE(marked.activeSelf()) << "outside the drawn edge";
    press(centreOf(drop) + glm::vec2(half - 2.0f, 0.0f));
    frames(2);
    EXPECT_FALSE(marked.activeSelf()) << "inside the drawn edge";
}

// An enlarged stick travels as much farther: its knob stays under the finger
// over the larger face, and a full push needs the longer reach.
TEST_F(HudLookInTheLevelTest, AnEnlargedSticksKnobFollowsTheFingerOverItsWholeFace) {
    const float scale = 1.5f;
    store().setFloat("MovementSize", scale);
    startScene("GamePlay");
    frames(2);
    SceneNode& stick = at(controlPath(kMovement));
    SceneNode& knob = *stick.find("Knob");
    const glm::vec2 centre = centreOf(stick);
    // The stick's travel at its scene's size.
    constexpr float kTravel = 80.0f;
    const float reach = kTravel * scale;
    engine_->input().queuePointer(PointerPhase::Down, centre);
    engine_->input().queuePointer(PointerPhase::Move, centre + glm::vec2(100.0f, 0.0f));
    frames(1);
    EXPECT_NEAR(centreOf(knob).x - centre.x, 100.0f, 1e-3f);
    EXPECT_NEAR(KitInputSettings::joystickInputVector.x, 100.0f / reach, 1e-4f);
    engine_->input().queuePointer(PointerPhase::Move, centre + glm::vec2(300.0f, 0.0f));
    frames(1);
    EXPECT_NEAR(centreOf(knob).x - centre.x, reach, 1e-3f);
    EXPECT_NEAR(KitInputSettings::joystickInputVector.x, 1.0f, 1e-4f);
    engine_->input().queuePointer(PointerPhase::Up, centre + glm::vec2(300.0f, 0.0f));
    frames(1);
}

}  // namespace
