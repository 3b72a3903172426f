/*
 * Looks up the HUD nodes by path and gathers them as plain pointers that own nothing. A lookup
 * either succeeds or throws, so a returned MissionHud has no null pointer in it.
 */
#include "content/MissionHud.h"

#include "platform/runtime/ComponentLinks.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <string>

using namespace engine;

namespace content {

namespace {

SceneNode& hudNode(SceneNode& from, const std::string& path) {
    SceneNode* n = from.find(path);
    if (!n) throw ContentError(fmt::format("the level's HUD has no \"{}/{}\"", from.name(), path));
    return *n;
}

// Goes through hudNode first, so a missing node and a node lacking the component give different
// messages.
template <class T>
T& onHudNode(SceneNode& from, const std::string& path) {
    SceneNode& n = hudNode(from, path);
    T* c = n.getComponent<T>();
    if (!c) throw ContentError(fmt::format("\"{}\" of the level's HUD has no {}", n.path(), className<T>()));
    return *c;
}

}  // namespace

MissionHud missionHudOf(SceneNode& hud, SceneNode& play) {
    MissionHud m;
    m.countdownPanel = &hudNode(play, "MissionTimer");
    m.countdown = &onHudNode<Text>(play, "MissionTimer/Time");
    // Steps count from 1 but the vector from 0: "Tutorial/Step1" lands at index 0 and Step9 at 8.
    for (int step = 1; step <= kTutorialSteps; ++step)
        m.tutorialPanels.push_back(&hudNode(play, fmt::format("Tutorial/Step{}", step)));
    // The touch controls themselves, so a mission that hides one takes it from the player.
    m.moveJoystick = &hudNode(play, "Controls/Movement");
    m.weaponButton = &hudNode(play, "Controls/GunChange");
    m.aimButton = &onHudNode<Button>(play, "Controls/Zoom");
    m.healthButton = &onHudNode<Button>(play, "HealthButton");
    // Searched from the canvas, unlike the others, which are found under the play panel.
    m.blood = &hudNode(hud, "BloodOverlay");
    return m;
}

}  // namespace content
