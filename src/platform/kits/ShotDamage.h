#pragma once
// Damage from a shot, shared by KitWeaponBehavior and the scripted runner's
// hit command. A collider often sits on a child of the enemy, so the target
// node and then its ancestors are searched; the nearest node carrying a
// KitNpc, KitEnemyDamage or KitPlayer (in that order of preference) gets the
// hit. A KitNpc takes the amount rounded to whole hit points.

namespace engine {

class SceneNode;

// amount in hit points. Returns whether a kit component was found and handed
// the hit (it may still ignore it: dead, switched off); false for scenery.
bool dealShotDamage(SceneNode& target, float amount);

// The whole hit points a KitNpc takes for `amount`: rounded, 0 for
// non-positive amounts.
int wholeHitPoints(float amount);

}  // namespace engine
