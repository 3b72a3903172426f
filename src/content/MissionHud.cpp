#include "content/MissionHud.h"

#include "content/ControlSpots.h"
#include "content/UiBuilder.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UiRect.h"

#include <fmt/format.h>

#include <array>
#include <initializer_list>
#include <string_view>

using namespace engine;

namespace content {

namespace {

// Low between the health and grenade buttons, clear of the view ahead.
constexpr glm::vec2 kTutorialPanelCentre{640.0f, 130.0f};

// What each tutorial panel asks of the player, in step order: the control
// that performs it (the desktop's key in brackets), or the blue marker whose
// trigger does.
constexpr std::array<const char*, 9> kTutorialTexts = {
    "Push the stick to walk (W A S D)",
    "Drag on the view to look around",
    "Look at a pickup, tap Use to take it",
    "Tap Aim to raise your gun",
    "Hold Fire to shoot",
    "Tap + to use a health kit (H)",
    "Your orders wait at the blue markers",
    "Walk on to the next blue marker",
    "The radar shows the enemies: last marker",
};

SceneNode& hudNode(SceneNode& play, std::initializer_list<std::string_view> path) {
    SceneNode* n = &play;
    for (std::string_view name : path)
        if (!(n = n->child(name))) throw ContentError(fmt::format("the play HUD has no \"{}\"", name));
    return *n;
}

Button& hudButton(SceneNode& play, std::initializer_list<std::string_view> path) {
    SceneNode* n = &hudNode(play, path);
    Button* b = n->getComponent<Button>();
    if (!b) throw ContentError(fmt::format("\"{}\" of the play HUD is not a button", n->name()));
    return *b;
}

// In the top row, right of the kill count; moves with the row under a banner.
constexpr glm::vec2 kTimerCentre{880.0f, 684.0f};
constexpr glm::vec2 kTimerSize{140.0f, 52.0f};

}  // namespace

MissionHud buildMissionHud(World& world, SceneNode& hud, SceneNode& play) {
    MissionHud m;
    m.countdownPanel = &panel(world, play, "MissionTimer", kTimerCentre, kTimerSize);
    m.countdownPanel->addComponent<SafeAreaAnchor>(SafeAreaAnchor::Edge::Top);
    m.countdownPanel->setActive(false);
    SceneNode& time = label(world, *m.countdownPanel, "Time", "", kTimerCentre, kTimerSize, 40);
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
    // The touch controls themselves, so a mission that hides one takes it from the player.
    m.moveJoystick = &hudNode(play, {"Controls", kControlSpots[kMovement].name});
    m.weaponButton = &hudNode(play, {"Controls", kControlSpots[kGunChange].name});
    m.aimButton = &hudButton(play, {"Controls", "Zoom"});
    m.healthButton = &hudButton(play, {"HealthButton"});
    m.blood = &fullScreenPanel(world, hud, "BloodOverlay", {0.6f, 0.0f, 0.0f, 0.6f});
    m.blood->getComponent<UiRect>()->raycastTarget = false;  // the panels under it stay pressable
    m.blood->setActive(false);
    return m;
}

}  // namespace content
