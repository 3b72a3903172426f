// The level scene's touch controls and layout editor, as the player meets them.
#include "content/ControlPlaces.h"
#include "content/scenes/ScreenLibrary.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/store/PrefsStore.h"
#include "platform/store/PrefsValue.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace engine;

namespace {

// Drives the GamePlay scene through queued pointer events and checks what the player would see:
// where controls stand, what the layout editor saves and which weapon slot is marked. The helpers
// find nodes by path, swap the playing panel for the customization panel, drag an editor and
// snapshot the preferences store. The store links the two panels: a drag writes a control's flag
// and coordinates there, and the level's control takes its place from them. Queued input and panel
// swaps need a frame to run before their results are checked.
class TouchControlsInTheLevelTest : public testing_support::EngineTest {
protected:
    SceneNode& node(const std::string& path) {
        SceneNode* n = world().findByPath(path);
        EXPECT_NE(n, nullptr) << path;
        return *n;
    }
    // Flattens the whole store to key and formatted text, so two snapshots compare with a single
    // ==.
    std::map<std::string, std::string> stored() {
        std::map<std::string, std::string> out;
        for (const auto& e : store().entries()) out[e.key] = formatValue(e.value);
        return out;
    }
    // `to` is an absolute screen point, not an offset. The whole gesture is queued before one
    // frame runs, and the customization panel must already be open.
    void dragEditor(const char* control, glm::vec2 to) {
        const glm::vec3 from = node(std::string("HUD/CustomizationPanel/") + control).position();
        engine_->input().queuePointer(PointerPhase::Down, {from.x, from.y});
        engine_->input().queuePointer(PointerPhase::Move, to);
        engine_->input().queuePointer(PointerPhase::Up, to);
        frames(1);
    }
    void openCustomization() {
        node("HUD/GamePlayPanel").setActive(false);
        node("HUD/CustomizationPanel").setActive(true);
        frames(1);
    }
};

TEST_F(TouchControlsInTheLevelTest, DraggingTheFireEditorMovesTheLevelsFireControlOnTheNextFrame) {
    startScene("GamePlay");
    frames(2);
    SceneNode& fire = node("HUD/GamePlayPanel/Controls/Fire");
    const glm::vec2 authored = content::authoredPlace(content::screen("GamePlay"), content::kLayoutControls[0]).centre;
    EXPECT_EQ(fire.position(), glm::vec3(authored, 0.0f));
    openCustomization();
    dragEditor("Fire", {300.0f, 200.0f});
    // The flag is stored as the string "true", not as a bool, and its exact spelling matters: see
    // the capitalised case below.
    EXPECT_EQ(store().getString("Customized1"), "true");
    EXPECT_EQ(glm::vec3(store().getFloat("FireX"), store().getFloat("FireY"), store().getFloat("FireZ")),
              glm::vec3(300.0f, 200.0f, 0.0f));
    node("HUD/CustomizationPanel").setActive(false);
    node("HUD/GamePlayPanel").setActive(true);
    frames(1);
    EXPECT_EQ(fire.position(), glm::vec3(300.0f, 200.0f, 0.0f));
}

TEST_F(TouchControlsInTheLevelTest, ACapitalisedFlagLeavesTheControlWhereTheScenePutIt) {
    // Saved before the scene starts, so the level finds these values while it loads. Only the
    // flag's case differs from what the editor writes, yet (300, 200) must be ignored.
    store().setString("Customized1", "True");
    store().setFloat("FireX", 300.0f);
    store().setFloat("FireY", 200.0f);
    startScene("GamePlay");
    frames(3);
    EXPECT_EQ(node("HUD/GamePlayPanel/Controls/Fire").position(),
              glm::vec3(content::authoredPlace(content::screen("GamePlay"), content::kLayoutControls[0]).centre, 0.0f));
}

TEST_F(TouchControlsInTheLevelTest, TheSticksEditorWritesItsFamilyOfKeysAndNothingMore) {
    startScene("GamePlay");
    frames(2);
    openCustomization();
    frames(1);
    // Taken once the panel has opened and settled, so anything opening it writes is not blamed on
    // the drag.
    auto before = stored();
    dragEditor("Movement", {400.0f, 300.0f});
    auto after = stored();
    for (const char* key : {"Customized7", "MovementX", "MovementY", "MovementZ"}) {
        EXPECT_EQ(before.count(key), 0u) << key;
        EXPECT_EQ(after.count(key), 1u) << key;
        // Erasing each expected key leaves a remainder that must equal the earlier snapshot, which
        // catches both extra keys and changed values.
        after.erase(key);
    }
    EXPECT_EQ(after, before);
    EXPECT_EQ(after.count("Customized1"), 0u);
}

}  // namespace

namespace {

// The stick's knob sits under the finger as far as the stick's travel
// reaches, at the rim beyond it, and back at the centre once the finger lifts.
TEST_F(TouchControlsInTheLevelTest, TheSticksKnobFollowsItsFingerAndComesBack) {
    startScene("GamePlay");
    frames(2);
    SceneNode& stick = node("HUD/GamePlayPanel/Controls/Movement");
    SceneNode& knob = node("HUD/GamePlayPanel/Controls/Movement/Knob");
    const glm::vec2 centre(stick.position());
    // Offset from the stick's centre, read afresh on each call; `centre` was captured before any
    // press.
    const auto knobAt = [&] { return glm::vec2(knob.position()) - centre; };
    engine_->input().queuePointer(PointerPhase::Down, centre);
    // This offset is about 36 units long, within the stick's travel, so the knob must match it
    // exactly.
    engine_->input().queuePointer(PointerPhase::Move, centre + glm::vec2(30.0f, -20.0f));
    frames(1);
    EXPECT_LT(glm::length(knobAt() - glm::vec2(30.0f, -20.0f)), 1e-3f);
    // Far past the rim: the knob stops on it, in the finger's direction.
    engine_->input().queuePointer(PointerPhase::Move, centre + glm::vec2(0.0f, 400.0f));
    frames(1);
    // The bounds bracket the rim without fixing its radius: the knob must move well out, but
    // nowhere near the finger's 400.
    EXPECT_GT(knobAt().y, 30.0f);
    EXPECT_LT(knobAt().y, 200.0f) << "the knob stays on its stick";
    EXPECT_NEAR(knobAt().x, 0.0f, 1e-3f);
    engine_->input().queuePointer(PointerPhase::Up, centre + glm::vec2(0.0f, 400.0f));
    frames(1);
    EXPECT_LT(glm::length(knobAt()), 1e-3f);
}

// Only the slot of the weapon in hand is marked: the first player's one gun,
// and no slot once it is dropped.
TEST_F(TouchControlsInTheLevelTest, TheWeaponInHandsSlotIsMarked) {
    startScene("GamePlay");
    frames(2);
    // Joins the numbers of the marked slots: "13" would mean slots 1 and 3, and an empty string
    // none. Comparing with "1" therefore also proves the other three unmarked.
    const auto marked = [&] {
        std::string out;
        for (int i = 1; i <= 4; ++i)
            if (world().findByName("HUD")->find("GamePlayPanel/Slots/Slot" + std::to_string(i) + "/ActiveMark")->activeSelf())
                out += std::to_string(i);
        return out;
    };
    EXPECT_EQ(marked(), "1");
    const glm::vec3 drop = node("HUD/GamePlayPanel/Controls/GunDrop").position();
    engine_->input().queuePointer(PointerPhase::Down, {drop.x, drop.y});
    engine_->input().queuePointer(PointerPhase::Up, {drop.x, drop.y});
    frames(3);
    EXPECT_EQ(marked(), "");
}

}  // namespace
