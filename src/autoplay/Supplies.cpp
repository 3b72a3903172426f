/*
 * Lists the pickups active under a level's Pickups node and chooses one to fetch. suppliesLying()
 * builds the list, and worthFetching() filters it by need and distance.
 */
#include "autoplay/Supplies.h"

#include "autoplay/Route.h"
#include "content/LevelPickups.h"
#include "platform/core/World.h"

#include <fmt/format.h>

#include <limits>

using namespace engine;

namespace autoplay {

namespace {

constexpr Supply kKinds[] = {Supply::Health, Supply::Ammo, Supply::Grenade};

bool needed(Supply kind, const Needs& needs) {
    switch (kind) {
        case Supply::Health: return needs.health;
        case Supply::Ammo: return needs.ammo;
        case Supply::Grenade: return needs.grenade;
    }
    return false;
}

}  // namespace

std::vector<SupplySpot> suppliesLying(World& world, int number) {
    std::vector<SupplySpot> lying;
    const SceneNode* group = world.findByPath(fmt::format("Levels/Level{}/Pickups", number));
    // A missing or inactive group yields an empty list, not an error.
    if (!group || !group->activeInHierarchy()) return lying;
    for (SceneNode* n : group->children()) {
        if (!n->activeInHierarchy() || n->destroyRequested()) continue;
        // Named by kind and counted: Health1, Ammo2, Grenade1 ...
        for (const Supply kind : kKinds)
            if (n->name().starts_with(content::pickupName(kind))) lying.push_back(SupplySpot{*n, kind});
    }
    return lying;
}

// The result points into `lying`, so that vector must outlive it unchanged. Null means nothing
// needed is near enough.
const SupplySpot* worthFetching(const std::vector<SupplySpot>& lying, const Needs& needs, const glm::vec3& feet,
                                float detour, const SceneNode* setOffFor) {
    const SupplySpot* best = nullptr;
    // Starting from the detour makes it the limit as well: a pickup at that distance or beyond is
    // never chosen.
    float nearest = detour;
    for (const SupplySpot& s : lying) {
        if (!s.node || !needed(s.kind, needs)) continue;
        const float d = engine::planeDistance(feet, s.node->position());
        // Wins at once, even over a nearer pickup, but only while its kind is still needed. With a
        // detour of 25 m it holds out to 40 m.
        if (s.node.get() == setOffFor && d < detour * kKeepDetour) return &s;
        if (d < nearest) {
            nearest = d;
            best = &s;
        }
    }
    return best;
}

}  // namespace autoplay
