/*
 * Places the player icon and one dot per marker on a north-up map by turning world positions into
 * viewport points, then into clamped offsets from the map's centre. Each update first renews the
 * marker list if needed and moves the view's centre, since the placements that follow depend on
 * both.
 */
#include "platform/kits/KitMinimap.h"

#include "platform/core/World.h"

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

#include <algorithm>

namespace engine {

// With area at (0, 0) and areaSize 60, a point at x 15, z -30 gives (0.75, 1.0): right of the
// centre, on the top edge.
glm::vec3 KitMinimap::viewPointOf(const glm::vec3& w) const {
    // Looking down with north (-Z) at the top of the map.
    return {(w.x - area.x) / areaSize + 0.5f, (area.y - w.z) / areaSize + 0.5f, 0.0f};
}

void KitMinimap::place(SceneNode& icon, const glm::vec3& worldPosition, Placed& last) {
    const glm::vec3 anchored = toMapPosition(viewPointOf(worldPosition), *map);
    // Whatever lies beyond the mapped area stays on the map's edge, pointing its way.
    const glm::vec2 half = map->worldSize() * 0.5f;
    const glm::vec2 offset = glm::clamp(glm::vec2(anchored), -half, half);
    const glm::vec2 centre = map->centre();
    const glm::vec3 spot{centre.x + offset.x, centre.y + offset.y, 0.0f};
    const glm::mat4 parent = icon.parent() ? icon.parent()->localToWorld() : glm::mat4(1.0f);
    // The parent's transform is compared too: a moved parent carries the icon along, so the same
    // spot has to be set again.
    if (last.valid && last.world == spot && last.parent == parent) return;
    icon.setPosition(spot);
    last = {true, spot, parent};
}

void KitMinimap::refreshMarkers() {
    markers_.clear();
    for (MinimapMarker* m : world().findComponents<MinimapMarker>()) markers_.emplace_back(*m);
    // Dots are only added and then reused. The three lists grow together, so one index serves them
    // all.
    while (dots_.size() < markers_.size()) {
        SceneNode& dot = world().instantiate(*dotTemplate, &map->node());
        dots_.emplace_back(dot);
        dotsPlaced_.emplace_back();
        dotImages_.emplace_back(dot.getComponent<Image>());
    }
    nextRefresh_ = world().time().time + kRefreshSeconds;
}

void KitMinimap::update() {
    if (!toMapPosition || !target) return;
    const bool lost = std::any_of(markers_.begin(), markers_.end(), [](const Ref<MinimapMarker>& m) {
        return !m || !m->isActiveAndEnabled();
    });
    // A lost marker forces the refresh at once, because the loop below dereferences markers_[i]
    // unchecked.
    if (lost || world().time().time >= nextRefresh_) refreshMarkers();
    if (followTarget) area = {target->position().x, target->position().z};
    place(*playerIcon, target->position(), playerPlaced_);
    if (!playerImage_) playerImage_ = playerIcon->getComponent<Image>();
    if (Image* arrow = playerImage_.get()) {
        // Degrees clockwise from north (-Z); the picture turns anticlockwise.
        const glm::vec3 ahead = target->forward();
        // Heading east (+X) gives atan2(1, 0) = 90 degrees, so rotation -90. Looking straight up
        // or down has no heading, and the arrow keeps its last one.
        if (ahead.x != 0.0f || ahead.z != 0.0f) arrow->rotation = -glm::degrees(std::atan2(ahead.x, -ahead.z));
    }
    for (std::size_t i = 0; i < dots_.size(); ++i) {
        SceneNode* dot = dots_[i].get();
        if (!dot) continue;
        const bool shown = i < markers_.size();
        // Dots beyond the current marker count are hidden, not destroyed.
        dot->setActive(shown);
        if (!shown) continue;
        const MinimapMarker& marker = *markers_[i];
        place(*dot, marker.node().position(), dotsPlaced_[i]);
        if (Image* image = dotImages_[i].get()) image->color = marker.color;
    }
}

}  // namespace engine
