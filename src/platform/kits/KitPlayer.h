#pragma once
// KitPlayer: the player's hit points and the game's HUD fields.
//
// Callers: hits arrive through dealDamage (Damage.h); the level's
// health button calls useHealthKit. The game's hooks (KitHooks.h) read and
// write the plain fields below: playerStarted once at start, playerFrame
// every frame from update and after each hit that counts.
//
// Death: the first time hit points reach 0 the player is dead for good and
// takes no more damage or healing. Units: hit points.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine {

class KitPlayer : public Copyable<KitPlayer> {
public:
    float hitPoints = 100.0f;

    // Fields the game's hooks own.
    Ref<Image> HealthBar{"HealthBar"};
    float TemporaryHealth = 0.0f;
    float TotalHealthUse = 0.0f;
    Ref<Text> TotalHealth{"TotalHealth"};
    Ref<Text> TotalHealth1{"TotalHealth1"};
    Ref<Text> TotalHealth2{"TotalHealth2"};
    Ref<Text> TotalHealthLefts{"TotalHealthLefts"};

    bool isDead() const { return dead_; }
    // The hit points at start: the most heal() restores to.
    float fullHitPoints() const { return fullHitPoints_; }

    // Non-positive amounts, hits on a dead player and hits once the level
    // has ended (the fightOver hook) are ignored; floors at 0. Returns
    // whether the hit counted.
    bool applyDamage(float amount);
    // Up to fullHitPoints; ignored when dead or for non-positive amounts.
    void heal(float amount);
    // The level's health button: hands the request to the game's hook.
    void useHealthKit();

    void start() override;   // records full hit points, then playerStarted
    void update() override;  // playerFrame

private:
    void die();

    bool dead_ = false;
    bool started_ = false;  // playerStarted has run: the hooks' fields are set up
    float fullHitPoints_ = 100.0f;
};

}  // namespace engine
