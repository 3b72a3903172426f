/*
 * Each frame, finds the mission's place and the camera, then either hides the pointer and distance
 * or updates both from the camera's position and heading. The work is redone every frame because
 * the place can appear, vanish or count as planted during play.
 */
#include "level/ObjectiveMarker.h"

#include "level/HitMarks.h"
#include "level/MissionAI.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>

#include <cmath>

using namespace engine;

const Linkable<ObjectiveMarker> ObjectiveMarker::links{
    {field("pointer", &ObjectiveMarker::pointer, Need::Required),
     field("distance", &ObjectiveMarker::distance, Need::Required)},
    {}};

// Compares first, so setActive is called only when the state changes, not every frame.
void ObjectiveMarker::show(bool shown) {
    if (pointer->node().activeSelf() != shown) pointer->node().setActive(shown);
    if (distance->node().activeSelf() != shown) distance->node().setActive(shown);
}

void ObjectiveMarker::update() {
    if (!view_) view_ = world().findComponent<Camera>();
    const SceneNode* place = world().findByTag(kObjectiveTag);
    // Both tests are needed: a goal or car has no carried bomb either, and must keep its marker.
    const bool planted = place && place->name() == MissionAI::kBombPlaceName &&
                         !world().findByName(MissionAI::kCarriedBombName);
    if (!place || !view_ || planted) {
        show(false);
        return;
    }
    show(true);
    const SceneNode& eyes = view_->node();
    const glm::vec3 at = place->position();
    const glm::vec3 from = eyes.position();
    // Clockwise on the compass is a turn to the right; the picture turns anticlockwise.
    pointer->rotation = -groundBearing(from, eyes.forward(), at);
    // Height is left out: a place 3 m off in x and 4 m in z reads 5 m on any floor.
    const float metres = glm::length(glm::vec2(at.x - from.x, at.z - from.z));
    distance->text = fmt::format("{} m", static_cast<int>(std::lround(metres)));
}
