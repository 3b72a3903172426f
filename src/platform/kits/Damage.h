#pragma once
// The kits' one door for damage: shots, grenade blasts and enemies' blows all
// come through dealDamage, which finds what takes the hit and hands it over in
// the form that kit counts in. A collider often sits on a child of the body,
// so the target node and then its ancestors are searched; the nearest node
// carrying a taker of the asked kind gets the hit. On one node the bodies
// are preferred in the order KitNpc, KitEnemyDamage, KitPlayer. A KitNpc
// takes the amount rounded to whole hit points.
//
// Every hit a standing body counts (not scenery, breakables, ignored hits or
// hits on the fallen) is told
// to the hit listeners, after the taker has counted it: the HUD's hit marker
// and damage arc listen, and so may the sounds.

#include <glm/vec3.hpp>

#include <optional>

namespace engine {

class SceneNode;

// What a hit may land on.
enum class DamageTakers {
    Bodies,      // KitNpc, KitEnemyDamage, KitPlayer: the player's weapons, blasts
    Player,      // KitPlayer only: enemies' weapons and blows (no friendly fire)
    Breakables,  // KitHealth: barrels, crates
};

enum class HitSound { None, Play };  // the hit sound on the struck body when the hit lands

enum class HitCause { PlayerShot, EnemyShot, Blow, Blast, Other };

// Who dealt a hit and from where (world metres: the shooter's muzzle, the
// striker, the blast), when known.
struct HitOrigin {
    HitCause cause = HitCause::Other;
    std::optional<glm::vec3> position;
};

struct BodyHit {
    SceneNode& body;  // the node carrying the taker
    float amount;     // hit points, as dealt
    bool killed;      // this hit took its last hit points
    bool player;      // the body is the player's (KitPlayer)
    HitOrigin origin;
};

class HitListener {
public:
    virtual ~HitListener() = default;
    virtual void bodyHit(const BodyHit& hit) = 0;
};

// A listener stays until removed: remove it before it goes (onDisable).
void addHitListener(HitListener& listener);
void removeHitListener(HitListener& listener);

// amount in hit points. Returns whether a taker was found and handed the hit
// (it may still ignore it: dead, switched off); false for scenery.
bool dealDamage(SceneNode& target, float amount, DamageTakers takers, HitSound sound = HitSound::None,
                const HitOrigin& origin = {});

// A shot of the player's weapons (and the scripted runner's hit command):
// bodies, with the hit sound.
bool dealShotDamage(SceneNode& target, float amount, std::optional<glm::vec3> from = std::nullopt);

// An enemy (a KitNpc soldier or a KitEnemyDamage raider) not yet killed;
// a node that is neither counts as standing.
bool enemyStanding(const SceneNode& enemy);

// The whole hit points a KitNpc takes for `amount`: rounded, 0 for
// non-positive amounts.
int wholeHitPoints(float amount);

}  // namespace engine
