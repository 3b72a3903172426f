#include "content/MissionHud.h"

#include "content/UiBuilder.h"
#include "platform/ui/UiRect.h"

#include <array>

using namespace engine;

namespace content {

namespace {

// Low between the health and grenade buttons, clear of the view ahead.
constexpr glm::vec2 kTutorialPanelCentre{640.0f, 130.0f};

// What each tutorial panel asks of the player, in step order.
constexpr std::array<const char*, 9> kTutorialTexts = {
    "Walk to the marker with the stick",
    "Turn to look around",
    "Go over to the jeep",
    "Raise your gun at the range",
    "Fire at the targets",
    "Pick up the health kit",
    "Read your orders at the board",
    "Take the key from the hut",
    "Check the radar post",
};

// Nothing to see or press: a stand-in only gives the missions a node to hide.
SceneNode& existingOr(World& world, SceneNode& parent, const char* name) {
    if (SceneNode* found = parent.child(name)) return *found;
    return world.createNode(name, &parent);
}

// Beside the kill count, clear of the minimap on its left.
constexpr glm::vec2 kTimerCentre{790.0f, 630.0f};

}  // namespace

MissionHud buildMissionHud(World& world, SceneNode& hud, SceneNode& play) {
    MissionHud m;
    m.countdownPanel = &panel(world, play, "MissionTimer", kTimerCentre, {200.0f, 60.0f});
    m.countdownPanel->setActive(false);
    SceneNode& time = label(world, *m.countdownPanel, "Time", "", kTimerCentre, {200.0f, 60.0f}, 40);
    m.countdown = time.getComponent<Text>();
    m.countdownPanel->getComponent<UiRect>()->raycastTarget = false;
    time.getComponent<UiRect>()->raycastTarget = false;
    SceneNode& tutorial = world.createNode("Tutorial", &play);
    for (std::size_t k = 0; k < kTutorialTexts.size(); ++k) {
        SceneNode& p = panel(world, tutorial, "Step" + std::to_string(k + 1), kTutorialPanelCentre, {700.0f, 70.0f});
        SceneNode& text = label(world, p, "Text", kTutorialTexts[k], kTutorialPanelCentre, {680.0f, 60.0f}, 30);
        // Read, never pressed: a press on them still reaches the view and fires.
        p.getComponent<UiRect>()->raycastTarget = false;
        text.getComponent<UiRect>()->raycastTarget = false;
        p.setActive(false);
        m.tutorialPanels.push_back(&p);
    }
    // The touch controls' own nodes when the HUD has them; stand-ins otherwise.
    m.moveJoystick = &existingOr(world, play, "MoveJoystick");
    m.weaponButton = &existingOr(world, play, "WeaponButton");
    m.blood = &fullScreenPanel(world, hud, "BloodOverlay", {0.6f, 0.0f, 0.0f, 0.6f});
    m.blood->getComponent<UiRect>()->raycastTarget = false;  // the panels under it stay pressable
    m.blood->setActive(false);
    return m;
}

}  // namespace content
