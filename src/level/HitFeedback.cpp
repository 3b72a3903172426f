/*
 * Splits hit feedback into recording and drawing. bodyHit only notes times and the hit's origin in
 * marks_; update then works out from the world clock what each HUD piece shows, so no piece runs a
 * timer of its own. Listening follows enable and disable, so hits that land while the component is
 * off leave no mark.
 */
#include "level/HitFeedback.h"

#include "platform/core/SceneNode.h"
#include "platform/core/World.h"
#include "platform/kits/KitPlayer.h"
#include "platform/render/Camera.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {
// The crosshair's place on the reference screen: the arcs ring it.
constexpr glm::vec2 kCrosshair{640.0f, 360.0f};
}  // namespace

const Linkable<HitFeedback> HitFeedback::links{
    {field("hitMarker", &HitFeedback::hitMarker, Need::Required),
     field("killMarker", &HitFeedback::killMarker, Need::Required),
     field("killConfirm", &HitFeedback::killConfirm, Need::Required),
     field("damageArc", &HitFeedback::damageArc, Need::Required),
     field("lowHealthEdges", &HitFeedback::lowHealthEdges, Need::Required),
     field("lowHealthTint", &HitFeedback::lowHealthTint)},
    {}};

void HitFeedback::onEnable() { addHitListener(*this); }
void HitFeedback::onDisable() { removeHitListener(*this); }

void HitFeedback::start() {
    player_ = world().findComponent<KitPlayer>();
    view_ = world().findComponent<Camera>();
    // The authored alphas must be read before the update below, which overwrites some of them with
    // scaled values. The first edge's alpha stands for all edges.
    confirmAlpha_ = killConfirm->color.a;
    arcAlpha_ = damageArc->color.a;
    if (!lowHealthEdges.empty()) edgeAlpha_ = lowHealthEdges.front()->color.a;
    if (lowHealthTint) tintAlpha_ = lowHealthTint->color.a;
    update();
}

void HitFeedback::bodyHit(const BodyHit& hit) {
    const double now = world().time().time;
    if (hit.player) {
        // Without a position there is no side to point to, so no arc is lit.
        if (hit.origin.position) marks_.hurt(now, *hit.origin.position);
        return;
    }
    const bool mine = hit.origin.cause == HitCause::PlayerShot;
    // A blast counts only when it kills; one that merely hurts an enemy lights nothing.
    if (hit.killed && (mine || hit.origin.cause == HitCause::Blast)) marks_.kill(now);
    else if (mine) marks_.hit(now);
}

void HitFeedback::update() {
    const double now = world().time().time;
    showMarks(now);
    showArc(now);
    showLowHealth(now);
}

void HitFeedback::showMarks(double now) {
    const HitMark mark = marks_.mark(now);
    hitMarker->node().setActive(mark == HitMark::Hit);
    killMarker->node().setActive(mark == HitMark::Kill);
    const bool confirming = marks_.confirming(now);
    killConfirm->node().setActive(confirming);
    if (!confirming) return;
    // Fades over its last half.
    const double left = (marks_.confirmUntil() - now) / HitMarks::kConfirmSeconds;
    // left falls from 1 to 0: at 0.75 the cap keeps full alpha, at 0.25 it is halved.
    killConfirm->color.a = confirmAlpha_ * static_cast<float>(std::min(1.0, 2.0 * left));
}

void HitFeedback::showArc(double now) {
    const float strength = marks_.arcStrength(now);
    // arcStrength is 0 until a hit is recorded, so hurtFrom can be dereferenced below.
    const bool shown = strength > 0.0f && view_;
    damageArc->node().setActive(shown);
    if (!shown) return;
    const SceneNode& eyes = view_->node();
    const float bearing = groundBearing(eyes.position(), eyes.forward(), *marks_.hurtFrom());
    const float turn = glm::radians(bearing);
    // A hit from due right has bearing 90 and puts the arc at (790, 360); one from straight ahead,
    // at (640, 510).
    damageArc->node().setPosition(glm::vec3(kCrosshair + kArcRing * glm::vec2(std::sin(turn), std::cos(turn)), 0.0f));
    damageArc->rotation = -bearing;  // its bulge outwards, towards the hit
    damageArc->color.a = arcAlpha_ * strength;
}

void HitFeedback::showLowHealth(double now) {
    const float full = player_ ? player_->fullHitPoints() : 0.0f;
    // With no player or a full health of 0, strength is 0 and the division is skipped.
    const float strength = full > 0.0f ? lowHealthStrength(player_->hitPoints / full, now) : 0.0f;
    for (const Ref<Image>& edge : lowHealthEdges) {
        edge->node().setActive(strength > 0.0f);
        edge->color.a = edgeAlpha_ * strength;
    }
    if (lowHealthTint) {
        lowHealthTint->node().setActive(strength > 0.0f);
        lowHealthTint->color.a = tintAlpha_ * strength;
    }
}
