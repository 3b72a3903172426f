#pragma once
// HitFeedback: the HUD's answer to the fight, on the level's play panel.
// It hears every hit through the kits' hit listeners (Damage.h) while the
// panel is up:
//   - a shot of the player's that hits an enemy lights hitMarker round the
//     crosshair; one that kills lights killMarker (stronger, red) and
//     killConfirm (the "+1" by the tally); a grenade's kill confirms too;
//   - a hit on the player lights damageArc on a ring round the crosshair,
//     on the side the hit came from (turning with the view), fading out;
//   - below kLowHealthShare of full health the lowHealthEdges (strips at the
//     screen's edges) and lowHealthTint (a faint full-screen wash, which the
//     renderer folds into the colours under it at no cost) pulse red.
// Times and pictures: HitMarks.h.

#include "level/HitMarks.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/kits/Damage.h"
#include "platform/runtime/ComponentLinks.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <vector>

namespace engine {
class KitPlayer;
class Camera;
}  // namespace engine

class HitFeedback : public engine::Component, public engine::HitListener {
public:
    static constexpr float kArcRing = 150.0f;  // reference pixels from the crosshair to the arc

    engine::Ref<engine::Image> hitMarker{"hitMarker"};
    engine::Ref<engine::Image> killMarker{"killMarker"};
    engine::Ref<engine::Text> killConfirm{"killConfirm"};
    engine::Ref<engine::Image> damageArc{"damageArc"};
    std::vector<engine::Ref<engine::Image>> lowHealthEdges;
    engine::Ref<engine::Image> lowHealthTint{"lowHealthTint"};

    static const engine::Linkable<HitFeedback> links;

    const HitMarks& marks() const { return marks_; }

    void bodyHit(const engine::BodyHit& hit) override;

    void onEnable() override;
    void start() override;  // finds the player and the view, notes where the pieces stand
    void update() override;
    void onDisable() override;

private:
    void showMarks(double now);
    void showArc(double now);
    void showLowHealth(double now);

    HitMarks marks_;
    engine::Ref<engine::KitPlayer> player_;
    engine::Ref<engine::Camera> view_;
    float confirmAlpha_ = 1.0f, arcAlpha_ = 1.0f, edgeAlpha_ = 1.0f, tintAlpha_ = 1.0f;  // as authored
};
