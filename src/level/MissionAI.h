#pragma once
// MissionAI: the level's mission objective, one of six kinds.
//
//   Mission1  MissionDone completes the level.
//   Mission2  hides btnWeapon, 30 s countdown, "Action" to the car's collider;
//             MissionDone completes; the countdown at 0 is game over.
//   Mission3  MissionDone per soldier ("Soldier"-tagged nodes active at
//             start); the last completes. Hides moveJoystick.
//   Mission4  120 s countdown; MissionDone completes; 0 is game over.
//   Mission5  hides btnWeapon; MissionDone plants the bomb (placingBomb):
//             the blast decides, by the player's distance from it.
//   Mission6  as Mission3 with the joystick left alone.
//
// Lifecycle: set-up at start (when the level root is switched on). The
// countdown ticks first kCountdownFirstTick after start, then every second,
// and stops for good once the level has ended, whichever way it ended.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <optional>

enum class LossCause;  // level/GameManager.h

enum class Mission { Mission1, Mission2, Mission3, Mission4, Mission5, Mission6 };

class MissionAI : public engine::Component {
public:
    static constexpr double kCountdownFirstTick = 2.0;  // scaled seconds after start
    static constexpr double kCountdownInterval = 1.0;   // scaled seconds
    static constexpr std::int32_t kCarCountdown = 30;   // seconds, Mission2
    static constexpr std::int32_t kLongCountdown = 120;  // seconds, Mission4
    static constexpr double kAssignWait = 0.5;          // scaled seconds
    static constexpr double kBombFuse = 15.0;           // scaled seconds from planting to the blast
    static constexpr double kBlastSettle = 4.0;         // scaled seconds from the blast to the verdict
    static constexpr float kBlastSafeDistance = 8.0f;   // metres: at this or more the player lives
    static constexpr float kThrownDrag = 1.0f;          // drag of the bodies the blast throws
    static constexpr std::string_view kSoldierTag = "Soldier";
    static constexpr std::string_view kCarriedBombName = "_Time_Bomb";
    static constexpr std::string_view kBombPlaceName = "_bombPlacingPosition";

    Mission mission = Mission::Mission1;
    std::int32_t enemiesToKill = 0;
    engine::Ref<engine::SceneNode> btnWeapon{"btnWeapon"};
    engine::Ref<engine::Collider> carSpecialCollider{"carSpecialCollider"};
    engine::Ref<engine::Text> txtTimer{"txtTimer"};
    std::int32_t timer = 0;  // seconds left
    engine::Ref<engine::SceneNode> moveJoystick{"moveJoystick"};
    engine::Ref<engine::SceneNode> timeBomb{"timeBomb"};
    engine::Ref<engine::SceneNode> explosion{"explosion"};
    engine::Ref<engine::SceneNode> explosionObjects{"explosionObjects"};
    engine::Ref<engine::SceneNode> pnBlood{"pnBlood"};
    bool once = false;

    void start() override;

    void MissionDone();
    void timeClock();

    engine::TimedSequence assignCarSpecial();
    engine::TimedSequence assignSniper();
    engine::TimedSequence assignBomb();
    engine::TimedSequence placingBomb();

    // The copy of timeBomb standing at the placing point, while it stands.
    engine::SceneNode* plantedBomb() const { return planted_.get(); }

private:
    void startCountdown(std::int32_t seconds);
    engine::TimedSequence countdown();
    bool levelEnded() const;
    void completeLevel();
    void gameOver(LossCause cause);
    std::int32_t activeSoldiers() const;

    engine::Ref<engine::SceneNode> planted_;
};
