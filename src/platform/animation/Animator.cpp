/*
 * Moves a state machine through named poses once per frame. The tween step either takes one
 * transition or advances the clock, never both, then mixes the shown pose from the pose held at
 * entry towards the state's own. Without a rig that pose is written to the node relative to values
 * recorded in awake, so awake has to run before the first update. With a rig the state's clips are
 * sampled instead, cross-faded from the joints shown at entry, and turned into model-space and
 * skinning matrices. The IK pass follows, so its handlers see this frame's pose.
 */
#include "platform/animation/Animator.h"

#include "platform/core/SceneNode.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// currentState returns a reference, so the empty answer needs an object that outlives the call.
const std::string kNoState;

AnimatorPose mix(const AnimatorPose& a, const AnimatorPose& b, float t) {
    return {glm::mix(a.offset, b.offset, t), glm::mix(a.scale, b.scale, t), glm::mix(a.opacity, b.opacity, t)};
}
}  // namespace

void Animator::SetBool(std::string_view name, bool value) {
    // The maps compare with std::less<>, so a lookup builds no std::string; one is made only when
    // a name is first stored.
    auto it = bools_.find(name);
    if (it == bools_.end()) {
        bools_.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

bool Animator::GetBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::SetFloat(std::string_view name, float value) {
    auto it = floats_.find(name);
    if (it == floats_.end()) floats_.emplace(std::string(name), value);
    else it->second = value;
}

float Animator::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void Animator::SetTrigger(std::string_view name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end()) {
        triggers_.emplace(std::string(name), true);
    } else {
        it->second = true;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    // A name that is no trigger is ignored, which lets tween call this for bool parameters too.
    if (auto it = triggers_.find(name); it != triggers_.end()) it->second = false;
}

const std::string& Animator::currentState() const { return states.empty() ? kNoState : states[current_].name; }

float Animator::progress() const {
    if (states.empty()) return 1.0f;
    const double d = states[current_].duration;
    // A duration of zero counts as reached and avoids the division; otherwise 0.1 s into a 0.4 s
    // state gives 0.25.
    return d <= 0.0 ? 1.0f : static_cast<float>(std::min(1.0, elapsed_ / d));
}

void Animator::awake() {
    SceneNode& n = node();
    // apply works from these recorded values, not the node's current ones, so offsets and scales
    // do not pile up frame after frame.
    authoredPosition_ = n.localPosition();
    authoredScale_ = n.localScale();
    if (auto* image = n.getComponent<Image>()) authoredImageAlpha_ = image->color.a;
    if (auto* text = n.getComponent<Text>()) authoredTextAlpha_ = text->color.a;
    if (rig) {
        jointPose_ = rig->restPose();
        fromJoints_ = jointPose_;
    }
    if (states.empty()) {
        if (rig) poseRig(0.0);
        return;
    }
    current_ = 0;
    // Progress is therefore 1 at once, and a transition without a parameter may leave the entry
    // state in the first update.
    elapsed_ = states[0].duration;  // the entry pose holds from the first frame
    from_ = states[0].pose;
    shown_ = states[0].pose;
    apply();
    if (rig) poseRig(0.0);
}

const AnimatorMotion* Animator::motion() const {
    if (!rig || states.empty()) return nullptr;
    const std::string& here = states[current_].name;
    for (const AnimatorMotion& m : motions)
        if (m.state == here) return &m;
    return nullptr;
}

bool Animator::motionDone() const {
    const AnimatorMotion* m = motion();
    // A looping clip has no end to wait for; counting it as done keeps transitions without a
    // parameter from being blocked forever.
    if (!m || m->loop) return true;
    const SkeletalClip* clip = rig->findClip(m->clip);
    return !clip || clipTime_ >= clip->duration;
}

void Animator::poseRig(double seconds) {
    // A rig given after awake starts from its rest pose.
    if (jointPose_.size() != rig->joints.size()) jointPose_ = rig->restPose();
    // blendPoses cuts its result to the shorter input, so both poses must match the rig's joint
    // count before blending.
    if (fromJoints_.size() != rig->joints.size()) fromJoints_ = jointPose_;
    const auto dt = static_cast<float>(seconds);
    clipTime_ += dt;
    Pose& target = scratchA_;
    // sampleClip writes only the joints its clip animates; without this reset the others would
    // keep last frame's scratch values.
    rig->restPose(target);
    if (const AnimatorMotion* m = motion()) {
        const SkeletalClip* slow = rig->findClip(m->clip);
        if (!slow) throw ContentError("animator's rig has no clip named \"" + m->clip + "\"");
        const SkeletalClip* fast = m->fastClip.empty() ? nullptr : rig->findClip(m->fastClip);
        if (!m->fastClip.empty() && !fast) throw ContentError("animator's rig has no clip named \"" + m->fastClip + "\"");
        if (!fast) {
            const float d = slow->duration;
            // With a 2 s clip and clipTime_ at 5, a loop samples at 1 s and a single play holds at
            // 2 s.
            const float t = d <= 0.0f ? 0.0f : m->loop ? std::fmod(clipTime_, d) : std::min(clipTime_, d);
            sampleClip(*slow, t, target);
        } else {
            const float span = m->fastSpeed - m->slowSpeed;
            const float speed = GetFloat(m->speedParameter);
            // With slowSpeed 1 and fastSpeed 3, a speed of 2 gives 0.5. A span that is not
            // positive selects the fast clip alone.
            const float w = span > 0.0f ? std::clamp((speed - m->slowSpeed) / span, 0.0f, 1.0f) : 1.0f;
            // One cycle of the blend lasts between the two clips' lengths.
            const float cycle = glm::mix(slow->duration, fast->duration, w);
            // Clips of 1.0 s and 0.6 s at w 0.5 make a 0.8 s cycle, so a 0.02 s frame adds 0.025.
            // Keeping a phase, not seconds, avoids a jump when w changes.
            if (cycle > 0.0f) phase_ = std::fmod(phase_ + dt / cycle, 1.0f);
            sampleClip(*slow, phase_ * slow->duration, target);
            rig->restPose(scratchB_);
            sampleClip(*fast, phase_ * fast->duration, scratchB_);
            blendPoses(target, scratchB_, w, target);
        }
    }
    // On the entering frame progress is 0, unless the duration is zero, so the old joints still
    // show. The two calls below each need the result of the one before.
    blendPoses(fromJoints_, target, states.empty() ? 1.0f : progress(), jointPose_);
    modelSpace(*rig, jointPose_, jointsInModel_);
    skinMatrices(*rig, jointsInModel_, skin_);
}

const AnimatorTransition* Animator::firing() const {
    const std::string& here = currentState();
    for (const auto& t : transitions) {
        // An empty `from` skips the state it leads to, otherwise a held bool would re-enter that
        // state every frame.
        if (t.from.empty() ? t.to == here : t.from != here) continue;
        if (t.parameter.empty()) {
            if (progress() >= 1.0f && motionDone()) return &t;
            continue;
        }
        if (auto trig = triggers_.find(t.parameter); trig != triggers_.end() && trig->second) return &t;
        // The bool must have been set once: a name never stored does not fire even for value
        // false, though GetBool reads it as false.
        if (auto b = bools_.find(t.parameter); b != bools_.end() && b->second == t.value) return &t;
    }
    return nullptr;
}

void Animator::enter(std::size_t state) {
    // Starting from the shown pose, not the old state's target, keeps an interrupted tween from
    // jumping.
    from_ = shown_;
    current_ = state;
    elapsed_ = 0.0;
    fromJoints_ = jointPose_;
    clipTime_ = 0.0f;
    phase_ = 0.0f;
}

bool Animator::isTriggerSet(std::string_view name) const {
    const auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}

bool Animator::consumeTrigger(std::string_view name) {
    const auto it = triggers_.find(name);
    if (it == triggers_.end() || !it->second) return false;
    it->second = false;
    return true;
}

void Animator::update() {
    tween();
    passIK();
}

void Animator::passIK() {
    SceneNode& n = node();
    // By index: a handler may add components to the node.
    for (std::size_t i = 0; i < n.components().size(); ++i) {
        Component& c = *n.components()[i];
        if (&c == this || !c.isActiveAndEnabled()) continue;
        world().guard(&c, "onAnimatorIK", [&] { c.onAnimatorIK(0); });
    }
}

void Animator::tween() {
    if (states.empty()) {
        if (rig) poseRig(world().deltaTime());
        return;
    }
    double advanced = 0.0;
    if (const AnimatorTransition* t = firing()) {
        // Cleared before entering, so one SetTrigger causes one transition at most.
        if (!t->parameter.empty()) ResetTrigger(t->parameter);
        auto target = std::find_if(states.begin(), states.end(), [&](const AnimatorState& s) { return s.name == t->to; });
        if (target == states.end()) throw ContentError("animator has no state named \"" + t->to + "\"");
        enter(static_cast<std::size_t>(target - states.begin()));
    } else {
        advanced = world().deltaTime();
        elapsed_ += advanced;
    }
    // A transition leaves `advanced` at 0, so a state with a duration first shows the pose it came
    // from, while one with zero duration shows its own at once.
    shown_ = mix(from_, states[current_].pose, progress());
    if (rig) poseRig(advanced);
    else apply();
}

void Animator::apply() {
    if (rig) return;  // the joints are posed, never the node
    SceneNode& n = node();
    n.setLocalPosition(authoredPosition_ + glm::vec3(shown_.offset, 0.0f));
    n.setLocalScale(authoredScale_ * shown_.scale);
    // Opacity multiplies the recorded alpha: 0.8 authored at opacity 0.5 gives 0.4.
    if (auto* image = n.getComponent<Image>()) image->color.a = authoredImageAlpha_ * shown_.opacity;
    if (auto* text = n.getComponent<Text>()) text->color.a = authoredTextAlpha_ * shown_.opacity;
}

}  // namespace engine
