#pragma once
// Supplies: the pickups lying about the level (the health kits' white cases,
// the ammunition crates, the grenades), as a player walking by sees them,
// and which one is worth a detour now. One is taken by looking down at it
// from a step away and tapping Use, which the HUD shows while the view is
// on it.

#include "content/levels/LevelData.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneNode.h"

#include <glm/vec3.hpp>

#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace autoplay {

inline constexpr std::string_view kUsePath = "HUD/GamePlayPanel/UseButton";
inline constexpr float kSupplyDetour = 25.0f;     // metres: farther ones are not worth it...
inline constexpr float kEmptyDetour = 150.0f;     // ...unless the gun is empty with nothing in the pockets
inline constexpr float kFetchHealthBelow = 80.0f;  // hit points, with no kit left
inline constexpr int kFetchAmmoBelow = 60;         // rounds, magazine and pockets together
inline constexpr float kTakeReach = 1.2f;          // metres on the level plane: close enough to look down and take
// The way to a pickup may first lead away from it, round a wall: one set off
// for stays worth it this much farther, or the bot turns back and forth at
// the detour's edge between it and the mission.
inline constexpr float kKeepDetour = 1.6f;  // times the detour

using Supply = content::PickupKind;

struct SupplySpot {
    engine::Ref<engine::SceneNode> node;
    Supply kind = Supply::Health;
};

// The pickups still lying in level `number`.
std::vector<SupplySpot> suppliesLying(engine::World& world, int number);

struct Needs {
    bool health = false;
    bool ammo = false;
    bool grenade = false;
};

// The nearest lying pickup of a kind needed, within `detour` metres of
// `feet`; `setOffFor`, the one already being fetched, within kKeepDetour
// times that and then first.
const SupplySpot* worthFetching(const std::vector<SupplySpot>& lying, const Needs& needs, const glm::vec3& feet,
                                float detour = kSupplyDetour, const engine::SceneNode* setOffFor = nullptr);

}  // namespace autoplay
