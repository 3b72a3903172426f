#pragma once
// The kits' one door for damage: shots, grenade blasts and enemies' blows all
// come through dealDamage, which finds what takes the hit and hands it over in
// the form that kit counts in. A collider often sits on a child of the body,
// so the target node and then its ancestors are searched; the nearest node
// carrying a taker of the asked kind gets the hit. On one node the bodies
// are preferred in the order KitNpc, KitEnemyDamage, KitPlayer. A KitNpc
// takes the amount rounded to whole hit points.

namespace engine {

class SceneNode;

// What a hit may land on.
enum class DamageTakers {
    Bodies,      // KitNpc, KitEnemyDamage, KitPlayer: the player's weapons, blasts
    Player,      // KitPlayer only: enemies' weapons and blows (no friendly fire)
    Breakables,  // KitHealth: barrels, crates
};

enum class HitSound { None, Play };  // the hit sound on the struck body when the hit lands

// amount in hit points. Returns whether a taker was found and handed the hit
// (it may still ignore it: dead, switched off); false for scenery.
bool dealDamage(SceneNode& target, float amount, DamageTakers takers, HitSound sound = HitSound::None);

// A shot of the player's weapons (and the scripted runner's hit command):
// bodies, with the hit sound.
bool dealShotDamage(SceneNode& target, float amount);

// The whole hit points a KitNpc takes for `amount`: rounded, 0 for
// non-positive amounts.
int wholeHitPoints(float amount);

}  // namespace engine
