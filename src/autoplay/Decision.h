#pragma once
// Decision: what the bot does this moment, from what it knows. Plain data
// in, plain data out; the bot carries it out with its fingers.
//
//   heal     health below kHealBelow with a kit left
//   grenade  two or more enemies seen within kGroupRadius of each other,
//            where a throw lands (kThrowNear..kThrowFar), grenades left
//   reload   the magazine empty, or low with nobody in sight
//   aim      along the sights (the aim button's narrow cone) at an enemy
//            beyond kAimBeyond, from the hip nearer or with nobody in sight
//   fight    the nearest seen enemy (a marked target first when it is in
//            reach too) is aimed at and shot when the crosshair is on it
//            and it is within kFireRange (kAnswerRange under fire,
//            kRootedFireRange when it cannot move); with no rounds left at
//            all it goes for a pickup of them;
//            a mission with a place to be keeps going there while it
//            shoots; a hunt closes in to kEngageDistance, then stands;
//            reloading in a fight it goes into cover from the enemy when
//            there is some near, else backs away from it
//   fetch    with nobody in sight, a pickup worth the detour comes first
//   travel   the mission's place, when it has one
//   hunt     the last spot an enemy was seen, else the exploring tour's next spot

#include "autoplay/Perception.h"

#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace autoplay {

inline constexpr float kHealBelow = 45.0f;        // hit points
inline constexpr float kGroupRadius = 4.0f;       // metres: a grenade's blast takes both
inline constexpr float kThrowNear = 5.0f;         // metres: the blast stays clear of the thrower
inline constexpr float kThrowFar = 11.0f;         // metres: a throw comes down about 8 m ahead, blast 5 m
inline constexpr float kEngageDistance = 14.0f;   // metres: a hunt closes in no nearer
inline constexpr float kFireRange = 40.0f;        // metres: rounds are not spent farther off...
inline constexpr float kAnswerRange = 60.0f;      // ...unless it is being shot at...
inline constexpr float kRootedFireRange = 80.0f;  // ...unless the stick is out of reach: then it is that or nothing
inline constexpr float kLowMagazine = 0.35f;      // of a magazine: reload while it is quiet
inline constexpr float kBackOff = 5.0f;           // metres away from the enemy while reloading
inline constexpr float kAimBeyond = 10.0f;        // metres: a farther enemy is shot along the sights

struct Situation {
    float health = 100.0f;
    int healthKits = 0;
    int grenades = 0;
    int magazine = 0;
    int magazineSize = 1;
    int reserve = 0;  // rounds in the pockets for the weapon in hand
    bool reloading = false;
    bool aiming = false;  // the gun along the sights
    bool canMove = true;
    bool underFire = false;  // hit lately
    glm::vec3 eyes{0.0f};
    std::vector<Sighting> seen;                // nearest first
    std::optional<glm::vec3> missionPlace;     // where the mission wants the player
    std::optional<glm::vec3> lead;             // where an enemy is thought to be
    std::optional<glm::vec3> supply;           // a pickup worth fetching
    std::optional<glm::vec3> cover;            // near, out of the fought enemy's line of fire
};

struct Plan {
    std::optional<glm::vec3> goTo;    // feet on the level, metres
    std::optional<glm::vec3> aimAt;   // a body point to put the crosshair on
    float aimDistance = 0.0f;         // metres to aimAt
    bool fire = false;                // once the crosshair is on it
    bool heal = false;
    bool grenade = false;
    bool reload = false;
    bool aim = false;  // the weapon should be along the sights
};

Plan decide(const Situation& s);

// The enemy a fight is about, or null when none is seen.
const Sighting* chooseFoe(const Situation& s);

}  // namespace autoplay
